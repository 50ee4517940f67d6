// The catalogue start-up sequence: stored or packaged catalogue, and the version check.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MusicEngineFixture.h"
#include "music/engine/BeatAudio.h"
#include "music/engine/CatalogueStartup.h"
#include "music/engine/ContentFetch.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/net/Http.h"
#include "platform/storage/PlayerPrefs.h"

namespace MusicEngineTest {
namespace {

using Engine::PlayerPrefs;
using Tonvale::BeatAudio::CatalogueStartup;
using Tonvale::BeatAudio::ContentFetch;
using Tonvale::BeatAudio::ListSong;

// Runs the catalogue start-up against real files, PlayerPrefs and the local test server, and
// checks which catalogue is applied and when a new one is downloaded. Most tests lay out a stored,
// packaged or served file, set the cloud and local versions, call Start of the fixture and read
// the Run it returns. The stored file and the recorded local version have to agree: the version
// may advance only with a downloaded file. The later tests call CheckVersion, ContentFetch::Run or
// LoadCatalogue directly, to hold a download back during play or to load on a worker thread.
constexpr const char* kFile = "config_list_song_1.0.0.txt";

class CatalogueStartupTest : public MusicEngineTest {
protected:
    struct Run {
        std::vector<std::string> applied;  // names of the applied catalogue; empty if none
        // Set by the call itself, so that an apply with an empty list can be told from no apply at
        // all; applied is empty in both cases.
        bool appliedAny = false;
        // A count and not a flag, so that a second call would show up as 2.
        int loadStarted = 0;
        // Empty until the version check answers; then true if a catalogue was downloaded and false
        // if not, which includes a start without network.
        std::optional<bool> checked;
    };
    // The handlers write into the local run by reference, so the method waits for the version
    // check before it returns. The load has reported by then, and the tests can compare the fields
    // without waiting again.
    Run Start() {
        Run run;
        CatalogueStartup::Handlers handlers;
        handlers.onLoadStarted = [&] { ++run.loadStarted; };
        handlers.apply = [&](ListSong list) {
            run.appliedAny = true;
            for (const auto& entry : list.listSong) run.applied.push_back(entry.Name);
        };
        handlers.onVersionChecked = [&](bool downloaded) { run.checked = downloaded; };
        CatalogueStartup::Start(MakeBeatAudio(), ServerUrl() + kFile, handlers);
        EXPECT_TRUE(RunUntil([&] { return run.checked.has_value(); }));
        return run;
    }
};

TEST_F(CatalogueStartupTest, TheStoredCatalogueIsAppliedElseThePackagedOne) {
    const std::vector<std::string> names = {"Bài hát Việt", "Ça plane", "夜に駆ける", "Звезда"};
    struct Case {
        const char* name;
        bool stored, packaged;
        std::vector<std::string> applied;
        bool fromStreaming, error;
    };
    const Case cases[] = {
        {"stored", true, true, {"Bài hát Việt", "Ça plane", "夜に駆ける", "Звезда"}, false, false},
        {"packaged only", false, true, {"Packaged"}, true, false},
        {"neither", false, false, {}, true, true},
    };
    // Equal versions give the version check no reason to download, so the cases differ only in
    // where the catalogue comes from.
    PlayerPrefs::SetString("cloud_remote_config_version", "1.2");
    PlayerPrefs::SetString("local_config_version", "1.2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World::Reset();
        // The packaged-only case leaves a copy of its catalogue in the writable folder. Without
        // this wipe the "neither" case would find that copy and apply it as a stored one.
        fs::remove_all(writable_);
        fs::create_directories(writable_);
        // Removing a file that does not exist is no error for fs::remove, so the first case needs
        // no test for it.
        fs::remove(packaged_ / kFile);
        if (c.stored) WriteAll(writable_ / kFile, CatalogueFile(names));
        if (c.packaged) WriteAll(packaged_ / kFile, CatalogueFile({"Packaged"}));
        Engine::LogCapture log;
        Run run = Start();
        EXPECT_EQ(run.loadStarted, 1);
        EXPECT_TRUE(log.Contains("Start load local config"));
        EXPECT_TRUE(log.Contains("Load file config: " + std::string(kFile)));
        EXPECT_EQ(run.applied, c.applied);
        // With no catalogue anywhere apply is not called at all, rather than called with an empty
        // list.
        EXPECT_EQ(run.appliedAny, !c.error);
        // The streaming line tells of the attempt, not of its success: "neither" expects both this
        // line and the error line.
        EXPECT_EQ(log.Contains("Start load local config from streaming"), c.fromStreaming);
        EXPECT_EQ(log.Contains("Lỗi~~~~~~~~~~~"), c.error);
        // Applying the packaged catalogue also copies it, byte for byte, into the writable folder.
        // The "stored" case is left out because its writable file holds other songs than the
        // packaged one.
        if (c.packaged && !c.stored) {
            EXPECT_EQ(ReadAll(writable_ / kFile), ReadAll(packaged_ / kFile));
        }
    }
}

TEST_F(CatalogueStartupTest, TheVersionCheckDownloadsOnlyANewerOrUnknownCatalogue) {
    struct Case {
        const char* name;
        std::string cloud, local;
        bool download;
        std::string line;
        std::string localAfter;
    };
    // The log lines are compared as the engine writes them, spelling included, so a change of
    // wording there has to be made here too.
    const Case cases[] = {
        {"same version", "1.2", "1.2", false, "Start Load file local config because cloud and local are the sames",
         "1.2"},
        {"newer version", "1.3", "1.2", true, "Start Load file config because cloud anh local have different version",
         "1.3"},
        {"no local version", "1.3", "", true, "Start Load file config because cloud or local version is null", "1.3"},
    };
    WriteAll(served_ / kFile, CatalogueFile({"New on the server"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World::Reset();
        // Written again for each case, because a case that downloads leaves the server's file
        // under this name.
        WriteAll(writable_ / kFile, CatalogueFile({"Stored"}));
        PlayerPrefs::SetString("cloud_remote_config_version", c.cloud);
        PlayerPrefs::SetString("local_config_version", c.local);
        Engine::LogCapture log;
        Run run = Start();
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(run.checked, c.download);
        // The request line in the log backs up the callback: with equal versions the server must
        // not be asked at all.
        EXPECT_EQ(log.Contains("GET /" + std::string(kFile) + " -> 200"), c.download);
        // The local version takes the cloud value only along with the file: 1.2 becomes 1.3 after
        // a download and stays 1.2 when both were 1.2.
        EXPECT_EQ(PlayerPrefs::GetString("local_config_version"), c.localAfter);
        // This run keeps the catalogue it applied; the new file is for the next start.
        EXPECT_EQ(run.applied, std::vector<std::string>{"Stored"});
        EXPECT_EQ(ReadAll(writable_ / kFile), c.download ? ReadAll(served_ / kFile) : CatalogueFile({"Stored"}));
    }
}

// Three starts share the same folders and PlayerPrefs. The first has no network, the second
// downloads but still applies the packaged songs, and the third applies what the second stored.
TEST_F(CatalogueStartupTest, AFirstStartOfflineUsesThePackagedCatalogueAndTriesAgainLater) {
    WriteAll(packaged_ / kFile, CatalogueFile({"Packaged"}));
    PlayerPrefs::SetString("cloud_remote_config_version", "1.0");
    Engine::Http::SetReachabilityOverride(Engine::NetworkReachability::NotReachable);
    Run offline = Start();
    EXPECT_EQ(offline.applied, std::vector<std::string>{"Packaged"});
    EXPECT_EQ(offline.checked, false);
    // The version must stay unrecorded here. If the offline start wrote 1.0, cloud and local would
    // be equal at the next start and the server's catalogue would not be fetched.
    EXPECT_EQ(PlayerPrefs::GetString("local_config_version"), "");

    // The next start with network fetches the catalogue once, and the one after applies it.
    Engine::Http::SetReachabilityOverride(std::nullopt);
    WriteAll(served_ / kFile, CatalogueFile({"From the server"}));
    // The reset stands for closing the game between two starts; the files and the recorded
    // versions outlive it, which the third start depends on.
    Engine::World::Reset();
    Run online = Start();
    EXPECT_EQ(online.applied, std::vector<std::string>{"Packaged"});
    EXPECT_EQ(online.checked, true);
    EXPECT_EQ(PlayerPrefs::GetString("local_config_version"), "1.0");
    Engine::World::Reset();
    Run next = Start();
    EXPECT_EQ(next.applied, std::vector<std::string>{"From the server"});
    // Cloud and local are both 1.0 by now, so the catalogue is not fetched a second time.
    EXPECT_EQ(next.checked, false);
}

TEST_F(CatalogueStartupTest, AStoredCatalogueThatCannotBeReadGivesWayToThePackagedOneAndIsFetchedAgain) {
    struct Case {
        const char* name;
        std::string stored;
    };
    // Three ways to be unusable: text that does not decode, the first 40 bytes of a good file, and
    // a well-formed catalogue with no songs, which counts as damaged too.
    const Case cases[] = {
        {"garbage", "\x01\x02 not base64 at all"},
        {"truncated", CatalogueFile({"One", "Two", "Three"}).substr(0, 40)},
        {"no songs", CatalogueFile({})},
    };
    WriteAll(packaged_ / kFile, CatalogueFile({"Packaged"}));
    WriteAll(served_ / kFile, CatalogueFile({"From the server"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World::Reset();
        WriteAll(writable_ / kFile, c.stored);
        // The damaged file was stored under the version the server announces now.
        PlayerPrefs::SetString("cloud_remote_config_version", "1.4");
        // Equal versions would normally mean no download. The fetch expected below can therefore
        // only come about if the load has dropped the local version along with the damaged file.
        PlayerPrefs::SetString("local_config_version", "1.4");
        Engine::LogCapture log;
        Run run = Start();
        EXPECT_EQ(run.applied, std::vector<std::string>{"Packaged"});
        EXPECT_TRUE(
            log.Contains("The stored catalogue cannot be read: the packaged one is used and a new one is fetched"));
        EXPECT_EQ(run.checked, true);
        EXPECT_EQ(PlayerPrefs::GetString("local_config_version"), "1.4");
        EXPECT_EQ(ReadAll(writable_ / kFile), ReadAll(served_ / kFile));
    }
}

// At namespace scope so that lambdas without a capture can read it as the hold condition. Two
// tests share it, and each sets it before its download starts.
bool runInPlay = false;

// A catalogue that arrives during a run waits, received but unchecked, until the ball stops: its
// checks, the move into place and the report (the version write to the store, the callbacks)
// would all land in frames of play.
TEST_F(CatalogueStartupTest, ADownloadEndingDuringARunReportsOnceTheRunStops) {
    WriteAll(served_ / kFile, CatalogueFile({"New on the server"}));
    WriteAll(writable_ / kFile, CatalogueFile({"Stored"}));
    PlayerPrefs::SetString("cloud_remote_config_version", "1.3");
    PlayerPrefs::SetString("local_config_version", "1.2");
    runInPlay = true;
    Tonvale::BeatAudio::GameInterface::BeatAudio::SetHoldCompletionsWhile([] { return runInPlay; });
    std::optional<bool> checked;
    Engine::LogCapture log;
    // Called without a load before it, so that the download and its report are the only work in
    // flight; 1.3 against 1.2 asks for the download.
    CatalogueStartup::CheckVersion(MakeBeatAudio(), ServerUrl() + kFile,
                                   [&](bool downloaded) { checked = downloaded; });
    const fs::path part = writable_ / (std::string(kFile) + ".part");
    // Equal bytes mean that the whole body has arrived. From here on it is the hold that keeps the
    // report back, not the network.
    ASSERT_TRUE(RunUntil([&] { return ReadAll(part) == ReadAll(served_ / kFile); }));
    // The condition is never met, so these rounds only pass time in which a report that came too
    // early would show.
    for (int frame = 0; frame < 30; ++frame) RunUntil([] { return false; }, 1);
    EXPECT_FALSE(checked.has_value());
    EXPECT_EQ(ReadAll(writable_ / kFile), CatalogueFile({"Stored"}));
    EXPECT_EQ(PlayerPrefs::GetString("local_config_version"), "1.2");
    EXPECT_FALSE(log.ContainsSubstring("Save file config: "));

    runInPlay = false;
    EXPECT_TRUE(RunUntil([&] { return checked.has_value(); }));
    EXPECT_EQ(checked, true);
    EXPECT_EQ(ReadAll(writable_ / kFile), ReadAll(served_ / kFile));
    EXPECT_FALSE(fs::exists(part));
    EXPECT_EQ(PlayerPrefs::GetString("local_config_version"), "1.3");
    // The condition was set on the class and not on one object, so it is taken off again for the
    // tests that follow.
    Tonvale::BeatAudio::GameInterface::BeatAudio::SetHoldCompletionsWhile(nullptr);
}

// The held answer is checked on a worker once the ball stops; a run that starts while the worker
// checks holds the move into place and the report too, or they would land in its frames.
TEST_F(CatalogueStartupTest, ARunStartingDuringTheCheckHoldsTheReport) {
    WriteAll(served_ / kFile, "the served file");
    runInPlay = false;
    // Atomic because the check runs on a worker thread while the test thread reads one flag and
    // sets the other.
    std::atomic<bool> checking = false, runStarted = false;
    // Tells the test that the check has begun, then stays in it until the run has started. The
    // limit of 5000 waits lets the worker end even if that never happens. The empty string it
    // returns means that the file is accepted.
    ContentFetch::Check check = [&](const fs::path&) {
        checking = true;
        for (int wait = 0; wait < 5000 && !runStarted; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::string();
    };
    std::optional<std::string> failure;
    ContentFetch::Done done = [&](const std::string& error, bool) { failure = error; };
    const fs::path target = writable_ / kFile;
    Engine::RoutineScheduler::Start(MakeBeatAudio(), ContentFetch::Run(ServerUrl() + kFile, target, 1000, {}, check,
                                                                       done, {}, [] { return runInPlay; }));
    ASSERT_TRUE(RunUntil([&] { return checking.load(); }));
    // The hold goes up before the worker is let go. The other way round the check could end while
    // no run is in play, and the report would rightly come at once.
    runInPlay = true;
    runStarted = true;
    for (int frame = 0; frame < 30; ++frame) RunUntil([] { return false; }, 1);
    EXPECT_FALSE(failure.has_value());
    EXPECT_FALSE(fs::exists(target));

    runInPlay = false;
    ASSERT_TRUE(RunUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(*failure, "");
    EXPECT_EQ(ReadAll(target), "the served file");
}

// Off the main thread the load leaves the store alone: the damaged file goes, and the handler is
// told, so that the main thread forgets the version.
TEST_F(CatalogueStartupTest, ALoadOnAWorkerHandsForgettingTheVersionBackToItsCaller) {
    WriteAll(packaged_ / kFile, CatalogueFile({"Packaged"}));
    WriteAll(writable_ / kFile, "\x01\x02 not base64 at all");
    PlayerPrefs::SetString("local_config_version", "1.4");
    // Copied out on the main thread, so that the worker needs only this string and not the
    // BeatAudio object.
    const std::string key = MakeBeatAudio().keyConfig;
    std::vector<std::string> applied;
    bool setAside = false;
    std::thread worker([&] {
        CatalogueStartup::Handlers handlers;
        handlers.apply = [&](ListSong list) {
            for (const auto& entry : list.listSong) applied.push_back(entry.Name);
        };
        handlers.onStoredSetAside = [&] { setAside = true; };
        CatalogueStartup::LoadCatalogue(key, kFile, handlers);
    });
    // The worker writes applied and setAside without a lock; the join is what makes it right to
    // read them below.
    worker.join();
    EXPECT_EQ(applied, std::vector<std::string>{"Packaged"});
    EXPECT_TRUE(setAside);
    EXPECT_EQ(PlayerPrefs::GetString("local_config_version"), "1.4");
    CatalogueStartup::ForgetStoredVersion();
    // Forgetting removes the key itself and does not just store an empty version.
    EXPECT_FALSE(PlayerPrefs::HasKey("local_config_version"));
}

}  // namespace
}  // namespace MusicEngineTest
