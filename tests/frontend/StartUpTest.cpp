// The first scene's start-up order: the language before any text, the music events through the
// event recorder.
#include <string>

#include "frontend/FrontendFixture.h"
#include "music/engine/MusicEventLog.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdNetworkStartup.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"
#include "services/Base.h"

namespace FrontendTest {
namespace {

using Tonvale::Localization;

TEST_F(FrontendTest, TheSplashIsBuiltInTheStoredLanguageWithoutATextLookedUpTooEarly) {
    Localization::SetLanguage("English");  // what an earlier start of this process left
    Engine::PlayerPrefs::SetString(Localization::DEFAULT_LANGUAGE, "Vietnamese");
    Engine::LogCapture log;
    Engine::SceneManager::LoadScene("SplashScreen");
    driver.Step();
    Engine::GameObject* loading = Engine::GameObject::Find("Loading");
    ASSERT_NE(loading, nullptr);
    Engine::Text* label = loading->GetComponent<Engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Đang tải...");
    EXPECT_EQ(Localization::CurrentLanguage(), "Vietnamese");
    EXPECT_EQ(log.Count("Out of key localization"), 0);
}

// Release builds keep the music events off the console; debug builds show them as recorded events.
TEST_F(FrontendTest, MusicEventsGoThroughTheEventRecorder) {
    struct Case {
        bool debugBuild;
        int eventLines;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        Tonvale::Base::SetDebugOverride(c.debugBuild);
        Engine::SceneManager::LoadScene("SplashScreen");
        driver.Step();
        Engine::LogCapture log;
        Tonvale::BeatAudio::LogMusicEvent("Play music");
        EXPECT_EQ(log.Count("Play music"), 0) << "not a plain console line";
        EXPECT_EQ(log.Count("<color=violet>[Nox]</color><color=blue>[Log Event]</color>: Play_music"), c.eventLines)
            << c.debugBuild;
    }
    Tonvale::BeatAudio::SetMusicEventSink(nullptr);
}

// The desktop ad stand-in speaks the player's language: its title, countdown and close button.
TEST_F(FrontendTest, TheAdStandInSpeaksThePlayersLanguage) {
    Engine::PlayerPrefs::SetString(Localization::DEFAULT_LANGUAGE, "German");
    Engine::AdNetwork::SetRewardedAvailability(Engine::AdAvailability::After(0));
    Engine::SceneManager::LoadScene("SplashScreen");  // starts the ad network
    driver.Step(2);
    ASSERT_EQ(Localization::CurrentLanguage(), "German");
    ASSERT_TRUE(Engine::AdNetwork::IsRewardedVideoAvailable());
    Engine::AdNetwork::ShowRewardedVideo();
    driver.Step();
    Engine::GameObject* overlay = Engine::GameObject::Find("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    auto text = [overlay](const char* path) {
        Engine::Transform* part = overlay->transform().Find(path);
        Engine::Text* label = part ? part->gameObject().GetComponent<Engine::Text>() : nullptr;
        return label ? label->text() : std::string("<none>");
    };
    EXPECT_EQ(text("Title"), "Video mit Belohnung");
    EXPECT_EQ(text("Countdown").rfind("Werbung endet in ", 0), 0u) << text("Countdown");
    EXPECT_EQ(text("CloseButton/Label"), Localization::Text(47));
    EXPECT_NE(text("CloseButton/Label"), "Close");
    Engine::AdOverlay::localisedTexts = {};
    Localization::SetLanguage("English");
}

// The ad network hears of every pause and resume of the app, after the splash has gone too.
TEST_F(FrontendTest, PauseAndResumeReachTheAdNetworkAfterTheSplashScene) {
    Engine::SceneManager::Register("After Splash", [](Engine::Scene&) { Engine::GameObject::Create("Menu"); });
    Engine::SceneManager::LoadScene("SplashScreen");
    driver.Step();
    Engine::SceneManager::LoadScene("After Splash");
    driver.Step(2);
    ASSERT_EQ(Engine::GameObject::Find("Splash"), nullptr) << "the splash scene is gone";
    for (const bool paused : {true, false, true}) {
        Engine::World::SendApplicationPause(paused);
        EXPECT_EQ(Engine::AdNetwork::IsPaused(), paused);
    }
    Engine::World::SendApplicationPause(false);
    // A second splash (the scene loaded again) keeps one forwarder.
    Engine::SceneManager::LoadScene("SplashScreen");
    driver.Step();
    int forwarders = 0;
    Engine::World::ForEachObject([&forwarders](Engine::GameObject& object) {
        forwarders += object.GetComponent<Engine::AdNetworkStartup>() && !object.IsDestroying() ? 1 : 0;
    });
    EXPECT_EQ(forwarders, 1);
}

}  // namespace
}  // namespace FrontendTest
