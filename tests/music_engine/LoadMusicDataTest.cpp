// The play scene's music player on the virtual audio device.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MusicEngineFixture.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/IMusicRun.h"
#include "music/engine/LoadMusicData.h"
#include "music/engine/NoticeRows.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace MusicEngineTest {
namespace {

using Tonvale::BeatAudio::LoadMusicData;

// Stands in for the run controller of the play scene.
class FakeRun final : public Engine::Behaviour, public Tonvale::BeatAudio::IMusicRun {
public:
    // A test sets this by hand; the player's Play is expected to clear it through
    // ClearPausedByFocusLoss.
    bool pausedByFocusLoss = false;
    bool endlessMode = false;
    float speedFactor = 1.0f;
    int loopsCompleted = 0;

    bool PausedByFocusLoss() const override { return pausedByFocusLoss; }
    void ClearPausedByFocusLoss() override { pausedByFocusLoss = false; }
    bool EndlessMode() const override { return endlessMode; }
    // Each finished loop speeds the run up by 0.2, so the factor goes 1.0, 1.2, 1.4 and stays at
    // 2.0 from the fifth loop on. loopsCompleted goes on counting past that cap.
    void CompleteLoop() override {
        ++loopsCompleted;
        speedFactor = std::min(speedFactor + 0.2f, 2.0f);
    }
    float SpeedFactor() const override { return speedFactor; }
};

class LoadMusicDataTest : public MusicEngineTest {
protected:
    // A player with its run controller and the song's clip loaded from the writable folder.
    LoadMusicData& LoadedPlayer() {
        WriteWav(writable_ / "play.wav", 4.0);
        WriteAll(writable_ / "play.json", BeatMapJson("Play"));
        auto& object = Engine::GameObject::Create("Music");
        run = &object.AddComponent<FakeRun>();
        auto& player = object.AddComponent<LoadMusicData>();
        // The same object goes in twice, as a behaviour handle and as the IMusicRun interface it
        // also implements.
        player.SetRunController(Engine::Handle<Engine::Behaviour>(run), *run);
        std::shared_ptr<Engine::AudioClip> loaded;
        player.LoadSongAudio("play.wav", "play.json", [&](std::shared_ptr<Engine::AudioClip> clip) { loaded = clip; });
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value. After a timeout the player is still returned, without a loaded clip.
        EXPECT_TRUE(RunUntil([&] { return loaded != nullptr; }));
        return player;
    }
    // Null until LoadedPlayer has run. The game object made there holds the component; this
    // pointer is just for the tests to set flags and read counts.
    FakeRun* run = nullptr;
};

TEST_F(LoadMusicDataTest, TheClipGoesOnBothSourcesAndThePositionFollowsTheVirtualClock) {
    WriteWav(writable_ / "play.wav", 4.0);
    // This player gets no run controller: loading, playing, pausing and seeking have to work
    // without one.
    auto& player = Engine::GameObject::Create("Music").AddComponent<LoadMusicData>();
    int raised = 0;
    player.AddAudioLoaded([&](std::shared_ptr<Engine::AudioClip>) { ++raised; });
    std::shared_ptr<Engine::AudioClip> loaded;
    player.LoadSongAudio("play.wav", "play.json", [&](std::shared_ptr<Engine::AudioClip> clip) { loaded = clip; });
    ASSERT_TRUE(RunUntil([&] { return loaded != nullptr; }));
    // The subscribers of AddAudioLoaded hear of the clip in addition to the callback given to
    // LoadSongAudio, and exactly once per load.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(player.musicSourceA.Clip(), loaded);
    // The second source holds the clip from the start, so NextLoop can switch to it without
    // loading anything.
    EXPECT_EQ(player.musicSourceB.Clip(), loaded);
    EXPECT_EQ(player.currentSource, &player.musicSourceA);

    Engine::LogCapture log;
    player.Play();
    EXPECT_TRUE(log.Contains("Play music"));
    RunFrames(60);  // one virtual second
    EXPECT_NEAR(player.currentSource->Time(), 1.0, 0.05);
    player.Pause();
    // Half a virtual second passes while paused, and the position must not move with it.
    RunFrames(30);
    EXPECT_NEAR(player.currentSource->Time(), 1.0, 0.05);
    // Seeking while paused has to survive the following Play: 3.0 plus 30 frames of 1/60 s gives
    // 3.5.
    player.SetTime(3.0);
    player.Play();
    RunFrames(30);
    EXPECT_NEAR(player.currentSource->Time(), 3.5, 0.05);
}

TEST_F(LoadMusicDataTest, PlayAfterAFocusLossPauseResumesFromThePausedPosition) {
    LoadMusicData& player = LoadedPlayer();
    player.Play();
    RunFrames(30);
    player.Pause();
    // Set after Pause, as if the window had lost focus; Play must use the flag up so that it does
    // not affect a later Play.
    run->pausedByFocusLoss = true;
    player.Play();
    EXPECT_FALSE(run->pausedByFocusLoss);
    RunFrames(30);
    // 30 frames before the pause and 30 after it make 60, so 1.0 s. A restart from the beginning
    // would read 0.5.
    EXPECT_NEAR(player.currentSource->Time(), 1.0, 0.05);
}

TEST_F(LoadMusicDataTest, FadeVolumeMovesLinearlyAndEndsOnTheTarget) {
    LoadMusicData& player = LoadedPlayer();
    int done = 0;
    player.FadeVolume(0.0f, 1.0f, 0.5f, [&] { ++done; });
    // No frame has run yet: the start volume is applied by the FadeVolume call itself, so no frame
    // is heard at the old volume.
    EXPECT_FLOAT_EQ(player.currentSource->Volume(), 0.0f);
    RunFrames(15);  // a quarter second of the half
    EXPECT_NEAR(player.currentSource->Volume(), 0.5f, 0.05f);
    EXPECT_EQ(done, 0);
    // 35 frames are now 0.58 s, past the 0.5 s fade. The volume must be exactly the target, with
    // no overshoot, and the callback must not fire again in the extra frames.
    RunFrames(20);
    EXPECT_FLOAT_EQ(player.currentSource->Volume(), 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(LoadMusicDataTest, NextLoopCrossFadesIntoTheOtherSourceOnlyInEndlessMode) {
    LoadMusicData& player = LoadedPlayer();
    player.Play();
    RunFrames(30);

    Engine::LogCapture log;
    // Outside endless mode the end of a round is just logged: the source stays the same and the
    // run controller is not told of a loop.
    player.NextLoop();
    EXPECT_TRUE(log.Contains("Finnish 1 round!"));
    EXPECT_EQ(player.currentSource, &player.musicSourceA);
    EXPECT_EQ(run->loopsCompleted, 0);

    run->endlessMode = true;
    player.NextLoop();
    EXPECT_EQ(player.currentSource, &player.musicSourceB);
    EXPECT_EQ(run->loopsCompleted, 1);
    // 1.0 + 0.2. The pitch already has the new factor, so the loop must be completed on the run
    // controller before SpeedFactor is read for the next source.
    EXPECT_FLOAT_EQ(player.musicSourceB.Pitch(), 1.2f);
    EXPECT_TRUE(player.musicSourceB.IsPlaying());
    RunFrames(40);  // past the half-second cross-fade
    EXPECT_FLOAT_EQ(player.musicSourceA.Volume(), 0.0f);
    EXPECT_FLOAT_EQ(player.musicSourceB.Volume(), 1.0f);
    EXPECT_NEAR(player.musicSourceB.Time(), 40.0 / 60.0 * 1.2, 0.06);  // from 0, at pitch 1.2

    // The two sources take turns, so the second loop returns to A. It has to start again at full
    // use although the last fade left it at volume 0, now with pitch 1.2 + 0.2 = 1.4.
    player.NextLoop();
    EXPECT_EQ(player.currentSource, &player.musicSourceA);
    EXPECT_FLOAT_EQ(player.musicSourceA.Pitch(), 1.4f);
}

TEST_F(LoadMusicDataTest, TheMusicSettingOffMutesBothSourcesFromTheStart) {
    // Stored before the player is made, because the setting has to take effect without a call to
    // ApplyMusicSetting.
    Engine::PlayerPrefs::SetString("User_Setting_Music", "False");
    LoadMusicData& player = LoadedPlayer();
    EXPECT_TRUE(player.musicSourceA.IsMuted());
    EXPECT_TRUE(player.musicSourceB.IsMuted());
    // Written in another case than "False" above: the capital spelling must count as on too. The
    // change reaches the existing player through ApplyMusicSetting, which reads the stored value
    // again.
    Engine::PlayerPrefs::SetString("User_Setting_Music", "TRUE");
    player.ApplyMusicSetting();
    EXPECT_FALSE(player.musicSourceA.IsMuted());
}

TEST_F(LoadMusicDataTest, ASongNotStoredOrNotReadableIsDownloadedFirst) {
    struct Case {
        const char* name;
        std::string stored;  // "" : no stored copy; else what the stored copy holds
        double seconds;      // of the served song
        bool damaged;        // the stored copy is damaged: deleted and fetched again, with a notice
    };
    // A whole song of 3 s as stored, cut to a third: its header still promises 3 s.
    WriteWav(writable_ / "whole.wav", 3.0);
    const std::string whole = ReadAll(writable_ / "whole.wav");
    // Each case serves a song of a different length, and none lasts the 3 s of the damaged
    // original. The length check below therefore tells the freshly fetched song from the stored
    // copy and from the song of an earlier case.
    const Case cases[] = {{"not stored", "", 1.0, false},
                          {"stored but cannot be opened", "<html>a stored error page</html>", 2.0, true},
                          {"stored but cut short", whole.substr(0, whole.size() / 3), 2.5, true},
                          {"stored header only", whole.substr(0, 44), 1.5, true}};
    MakeBeatAudio();
    std::vector<int> rows;
    const Engine::EventToken token = Tonvale::BeatAudio::DownloadTask::noticeRequested.Subscribe(
        [&](int row, const std::string&) { rows.push_back(row); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.clear();
        // Without this the files fetched for the previous case would be found in the folder, and
        // nothing would be downloaded.
        fs::remove(writable_ / "remote.wav");
        fs::remove(writable_ / "remote.json");
        if (!c.stored.empty()) WriteAll(writable_ / "remote.wav", c.stored);
        WriteWav(served_ / "remote.wav", c.seconds);
        WriteAll(served_ / "remote.json", BeatMapJson("Remote"));
        auto& player = Engine::GameObject::Create("Music").AddComponent<LoadMusicData>();
        std::shared_ptr<Engine::AudioClip> loaded;
        bool failed = false;
        player.LoadSongAudio(
            "remote.wav", "remote.json", [&](std::shared_ptr<Engine::AudioClip> clip) { loaded = clip; },
            [&] { failed = true; });
        ASSERT_TRUE(RunUntil([&] { return loaded != nullptr; }));
        // A damaged copy that could be replaced is not a failure: the player gets the notice, but
        // the level must not be sent back to the menu.
        EXPECT_FALSE(failed);
        EXPECT_NEAR(loaded->Length(), c.seconds, 0.01);
        EXPECT_TRUE(fs::exists(writable_ / "remote.json"));
        // Compared inside EXPECT_TRUE, so a mismatch does not print two whole audio files.
        EXPECT_TRUE(ReadAll(writable_ / "remote.wav") == ReadAll(served_ / "remote.wav"));
        // Searched for rather than compared as a whole list, since the download may raise other
        // notices as well.
        const bool toldDamaged = std::find(rows.begin(), rows.end(), Tonvale::NoticeRows::kSongDamaged) != rows.end();
        EXPECT_EQ(toldDamaged, c.damaged) << "the player hears the stored copy was damaged";
    }
    Tonvale::BeatAudio::DownloadTask::noticeRequested.Unsubscribe(token);
}

// A song that cannot be had tells the player why, as the song list does, and the level hears of it
// (to go back to the menu) instead of a loading screen that never ends.
TEST_F(LoadMusicDataTest, ASongThatCannotBeFetchedTellsThePlayer) {
    struct Case {
        const char* name;
        std::string linkServer;  // "" : the test's content server
    };
    // The order matters: linkServer is set on the one shared manager and not put back between
    // cases, so the case that keeps the test's own server has to come first.
    const Case cases[] = {{"not on the server", ""}, {"server out of reach", "http://127.0.0.1:9/"}};
    Tonvale::BeatAudio::GameInterface::BeatAudio& beatAudio = MakeBeatAudio();
    std::vector<std::pair<int, std::string>> notices;
    const Engine::EventToken token = Tonvale::BeatAudio::DownloadTask::noticeRequested.Subscribe(
        [&](int row, const std::string& text) { notices.emplace_back(row, text); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.linkServer.empty()) beatAudio.linkServer = c.linkServer;
        notices.clear();
        auto& player = Engine::GameObject::Create("Music").AddComponent<LoadMusicData>();
        bool loaded = false;
        int failed = 0;
        player.LoadSongAudio(
            "missing.wav", "missing.json", [&](std::shared_ptr<Engine::AudioClip>) { loaded = true; },
            [&] { ++failed; });
        ASSERT_TRUE(RunUntil([&] { return !notices.empty(); }));
        // Ten more frames after the first notice give a second notice, a repeated failure call or
        // a late clip the time to show up in the checks below.
        RunFrames(10);
        EXPECT_EQ(failed, 1) << "the level hears of it once";
        // Stops the test here if the count is wrong, because the next lines index the first
        // notice.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].first, Tonvale::BeatAudio::DownloadTask::kNoticeFailed);
        EXPECT_FALSE(notices[0].second.empty());
        EXPECT_FALSE(loaded);
        // A failed download must leave nothing under the song's real name, or the next load would
        // take it for a stored copy.
        EXPECT_FALSE(fs::exists(writable_ / "missing.wav"));
    }
    Tonvale::BeatAudio::DownloadTask::noticeRequested.Unsubscribe(token);
}

}  // namespace
}  // namespace MusicEngineTest
