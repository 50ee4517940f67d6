#pragma once
// A clean world, profile and clocks per test, and a play rig built from an in-memory beat map.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/CharacterController.h"
#include "level/DefaultEndRunPopups.h"
#include "level/GameController.h"
#include "level/GenMap.h"
#include "level/Jumpable.h"
#include "level/LandingEvents.h"
#include "level/LevelRig.h"
#include "level/PlatformController.h"
#include "level/Pool.h"
#include "level/ScoreControl.h"
#include "level/TapToStart.h"
#include "music/Song.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/LoadMusicData.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Trigger.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Screen.h"
#include "player/PlayerStore.h"

namespace LevelTesting {

using Tonvale::BeatAudio::GameInterface::Node;
using Tonvale::BeatAudio::GameInterface::Song;

inline Song MakeSong(const std::vector<float>& appears, int id = 7) {
    Song song;
    song.Id = id;
    song.Name = "Test Song";
    for (size_t i = 0; i < appears.size(); ++i) song.nodes.emplace_back(static_cast<int>(i), appears[i], 0.1f, 60);
    return song;
}

// Beats `gap` seconds apart.
inline Song EvenSong(int beats, float gap, int id = 7) {
    std::vector<float> appears;
    for (int i = 0; i < beats; ++i) appears.push_back(static_cast<float>(i) * gap);
    return MakeSong(appears, id);
}

// Gaps between 0.3 and 0.7 s in a fixed pattern, so tiles zigzag by different amounts.
inline Song ShortSong(int beats, int id = 7) {
    std::vector<float> appears{0.5f};
    const float gaps[] = {0.45f, 0.6f, 0.35f, 0.5f, 0.7f, 0.4f, 0.55f};
    for (int i = 1; i < beats; ++i) appears.push_back(appears.back() + gaps[i % 7]);
    return MakeSong(appears, id);
}

}  // namespace LevelTesting

class LevelTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        Clean();
        folder_ = std::filesystem::temp_directory_path() /
                  ("level_tests_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Engine::Files::SetWritableFolder(folder_);
        Engine::PlayerPrefs::Open(folder_ / "prefs.db");
        Engine::PlayerPrefs::DeleteAll();
        Tonvale::PlayerStore::ForgetCachedValues();
        Engine::Screen::SetSizeOverride(1080, 1920);
    }
    void TearDown() override {
        for (auto& unsubscribe : listening_) unsubscribe();
        listening_.clear();
        Engine::World::Reset();  // every behaviour unsubscribes as it goes
        ExpectNoSubscriptionsLeft();
        Clean();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
    }

    // Subscribes a test's handler to a class-wide event for this test only: the fixture takes it
    // off again at the end, before a later test could raise it into a gone frame.
    template <class Event, class Handler>
    void Listen(Event& event, Handler&& handler) {
        const Engine::EventToken token = event.Subscribe(std::forward<Handler>(handler));
        listening_.push_back([&event, token] { event.Unsubscribe(token); });
    }

    // A handler left on a class-wide event outlives its test and is called by the next one.
    static void ExpectNoSubscriptionsLeft() {
        struct Named {
            const char* name;
            size_t count;
        };
        const Named events[] = {
            {"LandingEvents", Tonvale::LandingEvents::ListenerCount()},
            {"GameController::runStatsChanged", Tonvale::GameController::runStatsChanged.SubscriberCount()},
            {"GameController::avDriftSampled", Tonvale::GameController::avDriftSampled.SubscriberCount()},
            {"GenMap::groundPhaseRequested", Tonvale::GenMap::groundPhaseRequested.SubscriberCount()},
            {"GenMap::levelReady", Tonvale::GenMap::levelReady.SubscriberCount()},
            {"GenMap::levelFailed", Tonvale::GenMap::levelFailed.SubscriberCount()},
            {"GenMap::buildProgress", Tonvale::GenMap::buildProgress.SubscriberCount()},
            {"DownloadTask::noticeRequested", Tonvale::BeatAudio::DownloadTask::noticeRequested.SubscriberCount()},
        };
        for (const Named& e : events) EXPECT_EQ(e.count, 0u) << e.name << " still has a handler after the test";
    }
    static void Clean() {
        Engine::World::Reset();
        Engine::TweenEngine::Reset();
        Engine::Resources::Clear();
        Engine::Time::Reset();
        Engine::Input::Reset();
        Tonvale::LandingEvents::Clear();
        Tonvale::GameController::runStatsChanged.Clear();
        Tonvale::GenMap::groundPhaseRequested.Clear();
        Tonvale::GenMap::levelReady.Clear();
        Tonvale::GenMap::levelFailed.Clear();
        Tonvale::GenMap::swayRight = true;
        Tonvale::GameController::ClearInstance();
        Tonvale::GenMap::ClearInstance();
        Tonvale::Pool::ClearInstance();
        Tonvale::CharacterController::ClearInstance();
    }

    // Builds the rig for the song and runs the first frame (Start lays the first tiles).
    Tonvale::LevelRig::Objects Build(const LevelTesting::Song& song,
                                     Tonvale::BeatAudio::Data::HardSong hard = Tonvale::BeatAudio::Data::HardSong::Easy,
                                     uint32_t seed = 1, Tonvale::LevelRig::Options options = {}) {
        Tonvale::LevelSong info;
        info.id = song.Id;
        info.name = song.Name;
        info.hard = hard;
        info.sourceAudio = sourceAudio;
        Engine::World::BeginConstruction();
        rig = Tonvale::LevelRig::Build(info, options);
        rig.map->loadAudio = false;
        rig.map->preloadedSong = std::make_shared<const LevelTesting::Song>(song);
        rig.map->randomSeed = seed;
        Engine::World::EndConstruction();
        driver.Step();
        return rig;
    }

    Tonvale::PlatformController* TileWithId(int id) const {
        for (auto& h : rig.map->liveTiles)
            if (Tonvale::Jumpable* j = h.Get(); j && j->node.Id == id)
                return j->gameObject().GetComponent<Tonvale::PlatformController>();
        return nullptr;
    }

    Engine::HeadlessDriver driver{kDt};
    std::string sourceAudio;  // the selected song's audio name; stored as the last played song when set
    Tonvale::LevelRig::Objects rig;
    std::filesystem::path folder_;
    std::vector<std::function<void()>> listening_;  // takes the test's handlers off again
};
