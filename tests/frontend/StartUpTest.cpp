// The first scene's start-up order: the language before any text, the music events through the
// event recorder.
#include <string>

#include "frontend/FrontendFixture.h"
#include "music/engine/MusicEventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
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

}  // namespace
}  // namespace FrontendTest
