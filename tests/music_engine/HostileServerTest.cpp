// Downloads against a server that misbehaves on purpose: each fault is refused before the file
// takes its real name, the failure reaches the caller (and the player's notice), a good copy
// already stored stays, and the next attempt against a good server succeeds.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "HostileServer.h"
#include "MusicEngineFixture.h"
#include "music/engine/CatalogueStartup.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/NoticeRows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/Http.h"
#include "platform/storage/PlayerPrefs.h"

namespace MusicEngineTest {
namespace {

using Tonvale::BeatAudio::DownloadTask;
using BeatAudioManager = Tonvale::BeatAudio::GameInterface::BeatAudio;

constexpr const char* kCatalogue = "config_list_song_1.0.0.txt";

struct Attempt {
    std::optional<bool> done;
    std::vector<std::pair<int, std::string>> notices;
};

class HostileServerTest : public MusicEngineTest {
protected:
    void SetUp() override {
        MusicEngineTest::SetUp();
        hostile_ = std::make_unique<HostileServer>(served_);
        beatAudio_ = &MakeBeatAudio();
        task_ = &Engine::GameObject::Create("Download Task").AddComponent<DownloadTask>();
        token_ = DownloadTask::noticeRequested.Subscribe(
            [this](int id, std::string text) { notices_.emplace_back(id, text); });
        WriteWav(served_ / "song.wav", 3.0);
        WriteAll(served_ / "song.json", BeatMapJson("Good"));
    }
    void TearDown() override {
        DownloadTask::noticeRequested.Unsubscribe(token_);
        // Closes the client's kept-alive connections first, so the server stops at once.
        Engine::World::Reset();
        Engine::Http::Shutdown();
        hostile_.reset();
        MusicEngineTest::TearDown();
    }

    // The song list's play tap: both files through DownloadTask, from the given server address.
    Attempt Tap(const std::string& linkServer, int maxFrames = 5000) {
        beatAudio_->linkServer = linkServer;
        notices_.clear();
        Attempt attempt;
        task_->EnsureSongFiles("song.wav", "song.json", [&](bool ok) { attempt.done = ok; }, {});
        EXPECT_TRUE(RunUntil([&] { return attempt.done.has_value(); }, maxFrames));
        attempt.notices = notices_;
        return attempt;
    }
    // A failed tap: refused with text 87 naming the reason, nothing stored, and a tap against the
    // good server afterwards stores both files.
    void ExpectRefusedThenRepaired(const Attempt& attempt, const std::string& reason) {
        EXPECT_EQ(attempt.done, false);
        ASSERT_EQ(attempt.notices.size(), 2u);
        EXPECT_EQ(attempt.notices[1].first, DownloadTask::kNoticeFailed);
        EXPECT_NE(attempt.notices[1].second.find(reason), std::string::npos) << attempt.notices[1].second;
        EXPECT_TRUE(NoFileStartingWith(writable_, "song.wav"));
        beatAudio_->limits = {};
        Attempt again = Tap(ServerUrl());
        EXPECT_EQ(again.done, true);
        EXPECT_TRUE(ReadAll(writable_ / "song.wav") == ReadAll(served_ / "song.wav"));
        EXPECT_EQ(ReadAll(writable_ / "song.json"), ReadAll(served_ / "song.json"));
    }
    std::optional<bool> DownloadCatalogue(const std::string& address, std::string* message = nullptr) {
        std::optional<bool> done;
        beatAudio_->Download_Config_ListSong(address, [&](const Tonvale::BeatAudio::LoadResult& result) {
            done = result.ok();
            if (message) *message = result.message;
        });
        EXPECT_TRUE(RunUntil([&] { return done.has_value(); }));
        return done;
    }

    std::unique_ptr<HostileServer> hostile_;
    BeatAudioManager* beatAudio_ = nullptr;
    DownloadTask* task_ = nullptr;
    std::vector<std::pair<int, std::string>> notices_;
    Engine::EventToken token_ = 0;
};

TEST_F(HostileServerTest, ASongCutShortWithoutALengthIsRefused) {
    Engine::LogCapture log;
    Attempt attempt = Tap(hostile_->Url() + "cut/");
    EXPECT_TRUE(log.ContainsSubstring("Refused the downloaded file song.wav: the file is cut"));
    ExpectRefusedThenRepaired(attempt, "the file is cut");
}

TEST_F(HostileServerTest, AnHtmlPageSentWithSuccessIsNeitherSongNorBeatMap) {
    Attempt song = Tap(hostile_->Url() + "html/");
    ExpectRefusedThenRepaired(song, "web page");

    // The song stored, the beat map answered with a page: the beat map is refused, the song kept.
    fs::remove(writable_ / "song.json");
    Attempt beat = Tap(hostile_->Url() + "html/");
    EXPECT_EQ(beat.done, false);
    EXPECT_TRUE(fs::exists(writable_ / "song.wav"));
    EXPECT_TRUE(NoFileStartingWith(writable_, "song.json"));
}

TEST_F(HostileServerTest, AServerThatSendsNothingFailsWithinTheLowSpeedTimeAndTheTapWorksAgain) {
    beatAudio_->limits.lowSpeedBytesPerSecond = 1;
    beatAudio_->limits.lowSpeedSeconds = 1;
    Attempt attempt = Tap(hostile_->Url() + "stall/", 20000);
    ExpectRefusedThenRepaired(attempt, "");
}

TEST_F(HostileServerTest, BodiesOverTheSizeCapAreCutOffWithOrWithoutALength) {
    for (const char* route : {"huge/", "hugelength/"}) {
        SCOPED_TRACE(route);
        beatAudio_->limits.maxAudioBytes = 256 * 1024;
        Attempt attempt = Tap(hostile_->Url() + route);
        ExpectRefusedThenRepaired(attempt, "larger than the 262144 bytes allowed");
        fs::remove(writable_ / "song.wav");
        fs::remove(writable_ / "song.json");
    }
}

TEST_F(HostileServerTest, AGarbageCatalogueNeverReplacesTheStoredOne) {
    const std::string good = CatalogueFile({"Kept"});
    WriteAll(writable_ / kCatalogue, good);
    Engine::PlayerPrefs::SetString(Tonvale::BeatAudio::CatalogueStartup::kLocalVersionKey, "1.0");
    struct Case {
        const char* name;
        std::string served;  // "" : the hostile route below answers
        std::string route;
        std::string reason;
    };
    const Case cases[] = {
        {"garbage bytes", "", "garbage/", "does not decode"},
        {"an html page", "", "html/", "web page"},
        {"cut short", "", "cut/", "does not decode"},
        {"not base64", "this is not a catalogue", "", "does not decode"},
        {"no songs", CatalogueFile({}), "", "lists no songs"},
    };
    WriteAll(served_ / kCatalogue, CatalogueFile({"One", "Two", "Three", "Four", "Five"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.served.empty()) WriteAll(served_ / "bad" / kCatalogue, c.served);
        std::string address = c.route.empty() ? ServerUrl() + "bad/" + kCatalogue
                                              : hostile_->Url() + c.route + kCatalogue;
        std::string message;
        Engine::LogCapture log;
        notices_.clear();
        EXPECT_EQ(DownloadCatalogue(address, &message), false);
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_TRUE(log.ContainsSubstring("Refused the downloaded file " + std::string(kCatalogue)));
        EXPECT_EQ(ReadAll(writable_ / kCatalogue), good);
        EXPECT_TRUE(NoFileStartingWith(writable_, std::string(kCatalogue) + "."));
        // The player is told once that the update was refused.
        EXPECT_EQ(notices_, (std::vector<std::pair<int, std::string>>{{Tonvale::NoticeRows::kCatalogueRefused, ""}}));
    }
    // A server out of reach is only retried at the next start, and a good answer is not announced.
    notices_.clear();
    EXPECT_EQ(DownloadCatalogue("http://127.0.0.1:9/" + std::string(kCatalogue)), false);
    EXPECT_EQ(DownloadCatalogue(ServerUrl() + kCatalogue), true);
    EXPECT_EQ(ReadAll(writable_ / kCatalogue), ReadAll(served_ / kCatalogue));
    EXPECT_TRUE(notices_.empty());
}

}  // namespace
}  // namespace MusicEngineTest
