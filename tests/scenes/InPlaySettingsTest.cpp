// The play scene's settings: the tap-to-start cog opens the in-play settings popup, taps on the
// popup do not start the run, and the sensitivity set there steers the ball of the next start.
#include "frontend/popups/PopupPrefabs.h"
#include "frontend/settings/PopupSetting.h"
#include "level/LevelFixture.h"
#include "level/TapToStart.h"
#include "platform/core/Resources.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/InPlaySettings.h"

namespace {

using namespace Tonvale;
using Engine::GameObject;

class InPlaySettingsTest : public LevelTest {};

TEST_F(InPlaySettingsTest, CogOpensThePopupWhoseSensitivitySteersTheNextStart) {
    Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
    Engine::Resources::RegisterPrefab("Prefabs/PopupSetting", BuildPopupSetting);
    Engine::Resources::RegisterPrefab("Prefabs/PopupSettingMenu", BuildPopupSettingMenu);
    Build(LevelTesting::EvenSong(20, 0.5f));
    Engine::GameObject& holder = Engine::GameObject::Create("In-Play Settings");
    InPlaySettings& settings = holder.AddComponent<InPlaySettings>();
    settings.tapToStart = rig.tapToStart;
    driver.Step();

    rig.tapToStart->OnClick_Setting();
    driver.StepSeconds(0.5f);
    PopupSetting* popup = settings.popup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOpen);
    ASSERT_TRUE(popup->sensitivitySlider.IsValid());
    driver.Tap({540, 500});  // on the popup: the run waits
    driver.Step(2);
    EXPECT_FALSE(rig.game->isPlaying);

    popup->sensitivitySlider->SetValue(10);
    EXPECT_EQ(PlayerStore::GetSensitivity(), 10);
    EXPECT_EQ(popup->sensitivityLabel->text(), "10");
    popup->Hide();
    driver.StepSeconds(0.5f);
    EXPECT_FALSE(settings.AnyPopupUp());

    driver.Tap({540, 500});
    driver.Step(2);
    ASSERT_TRUE(rig.game->isPlaying);
    EXPECT_FLOAT_EQ(rig.ball->sensitivity, 1.6f + 0.1f * 10);
    const float x0 = rig.ball->transform().position().x;
    driver.TouchDown({300, 500});
    driver.Step();
    driver.TouchMove({354, 500});
    driver.Step();
    EXPECT_NEAR(rig.ball->transform().position().x - x0, 54 * (3.1f / 540.0f) * 2.6f, 1e-4f);
}

}  // namespace
