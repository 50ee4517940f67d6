#include "scenes/InGameHud.h"

#include <string>

#include "frontend/kit/NeonUi.h"
#include "frontend/kit/RightToLeftLayout.h"
#include "level/CustomNumber.h"
#include "level/ScoreControl.h"
#include "level/TapToStart.h"
#include "level/visual/AnimationScale.h"
#include "level/visual/ProceduralArt.h"
#include "level/visual/RotateObj.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "scenes/RunProgressBar.h"

namespace Tonvale {

using Engine::Color;
using Engine::UiSprite;
namespace Ui = NeonUi;

namespace {

constexpr int kHudOrder = 10;
constexpr int kOverlayOrder = 20;
constexpr float kHandSwing = 180;          // canvas units each side of the centre
constexpr float kHandSwingSeconds = 0.8f;  // one way
constexpr Color kScoreColor{1, 1, 1, 1};
constexpr Color kBannerColor{1.0f, 0.92f, 0.55f, 1};
constexpr Color kComboColor{1.0f, 0.35f, 0.8f, 1};

UiSprite Dots(std::string_view text, int dot) { return UiSprite::FromTexture(ProceduralArt::DotText(text, dot)); }

void BuildScore(Engine::Canvas& canvas, ScoreControl& score) {
    Engine::RectTransform& scoreBox = Ui::Box("Score", canvas.transform(), {0.5f, 1.0f}, {700, 170}, {0, -230});
    Engine::Text& scoreText = Ui::Label(scoreBox, "0", 130, kScoreColor);
    scoreText.bold = true;
    scoreText.liveText = true;  // a new number on every landing
    scoreText.bestFit = false;  // one size, so the warmed digits are the ones drawn
    scoreText.overflow = Engine::TextOverflow::Overflow;
    scoreText.liveCharacters = "0123456789";
    score.scoreText = &scoreText;

    // The banner: a dot-matrix word on a soft ribbon, sliding in from the side. It sits under the
    // score, above the ball's highest hop; the ribbon is thin, as it widens fourfold over the ball.
    Engine::RectTransform& bannerBox = Ui::Box("Banner", canvas.transform(), {0.5f, 0.78f}, {640, 150});
    Engine::RectTransform& flashBox = Ui::Fill("Flash", bannerBox.transform(), -40, 50, -40, 50);
    Engine::Image& flash = flashBox.gameObject().AddComponent<Engine::Image>();
    flash.sprite = UiSprite::FromTexture(ProceduralArt::Ribbon());
    flash.SetColor(kComboColor.WithAlpha(0));
    flash.raycastTarget = false;
    Engine::Image& banner = bannerBox.gameObject().AddComponent<Engine::Image>();
    banner.sprite = Dots("PERFECT", 10);
    banner.preserveAspect = true;
    banner.raycastTarget = false;
    banner.SetColor(kBannerColor.WithAlpha(0));
    score.banner = &banner;
    score.flash = &flash;
    score.perfectSprite = banner.sprite;
    score.goodSprite = Dots("GOOD", 10);

    Engine::RectTransform& comboBox = Ui::Box("Combo", bannerBox.transform(), {0.5f, 0.0f}, {300, 90}, {-50, -40});
    auto& combo = comboBox.gameObject().AddComponent<CustomNumber>();
    for (int d = 0; d < 10; ++d) combo.digitSprites[static_cast<size_t>(d)] = Dots(std::to_string(d), 8);
    combo.SetColor(kComboColor);
    score.comboNumber = &combo;

    Engine::RectTransform& messageBox = Ui::Box("Message", canvas.transform(), {0.5f, 0.55f}, {900, 120});
    Engine::Text& message = Ui::Label(messageBox, "", 64, Color::White());
    score.messageText = &message;
}

void BuildProgress(Engine::Canvas& canvas) {
    Engine::RectTransform& track = Ui::Box("Progress", canvas.transform(), {0.5f, 1.0f}, {860, 14}, {0, -110});
    Ui::Panel(track, Color(1, 1, 1, 0.14f), 7);
    Engine::RectTransform& fillBox = Ui::Fill("Fill", track.transform());
    Engine::Image& fill = Ui::Panel(fillBox, Ui::kCyan, 7);
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    for (int k = 1; k <= 3; ++k) {
        Engine::RectTransform& mark = Ui::Box("Star " + std::to_string(k), track.transform(), {k / 3.0f, 0.5f},
                                              {44, 44});
        if (k == 3) mark.SetAnchoredPosition({-10, 0});
        Ui::Icon(mark, Ui::kIconStar, 36, Ui::kGold);
    }
    canvas.gameObject().AddComponent<RunProgressBar>().fill = &fill;
    track.gameObject().AddComponent<RightToLeftLayout>();  // fills from the reading side
}

void BuildTapToStart(TapToStart& tap) {
    tap.heldBehaviour = [](Engine::GameObject& o) -> Engine::Behaviour* { return o.GetComponent<RotateObj>(); };
    Engine::GameObject& overlay = tap.gameObject();
    auto& canvas = overlay.AddComponent<Engine::Canvas>();
    canvas.sortOrder = kOverlayOrder;
    canvas.fitSafeArea = true;  // its settings button keeps clear of a notch, the hand of a home bar
    Engine::RectTransform& dim = Ui::Fill("Dim", overlay.transform());
    dim.fillsScreen = true;
    Ui::Panel(dim, Color(0.02f, 0.0f, 0.08f, 0.35f), 0).raycastTarget = false;

    // Title and hint above the resting ball, the hand below it: none of them covers the ball.
    Engine::RectTransform& titleBox = Ui::Box("Tap To Start", overlay.transform(), {0.5f, 0.47f}, {900, 140});
    Engine::Text& title = Ui::Localised(titleBox, 2, 86, Color::White());
    title.bold = true;
    auto& pulse = titleBox.gameObject().AddComponent<AnimationScale>();
    pulse.targetScale = {1.08f, 1.08f, 1.0f};
    pulse.duration = 0.6f;
    pulse.ease = Engine::Ease::InOutSine;

    Engine::RectTransform& handBox = Ui::Box("Hand", overlay.transform(), {0.5f, 0.12f}, {160, 160}, {-kHandSwing, 0});
    Ui::Icon(handBox, "\xef\x89\x96", 110, Ui::kCyan);  // U+F256 hand
    // The hand shows the move: a slide left and right, as the hint above it says.
    Engine::RectTransform* hand = &handBox;
    Engine::Tween::To(
        handBox, [hand] { return hand->anchoredPosition(); },
        [hand](Engine::Vector2 p) { hand->SetAnchoredPosition(p); }, Engine::Vector2{kHandSwing, 0}, kHandSwingSeconds)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::InOutSine)
        .SetUpdate(true);
    Engine::RectTransform& hintBox = Ui::Box("Hint", overlay.transform(), {0.5f, 0.41f}, {900, 90});
    Ui::Localised(hintBox, 95, 44, Ui::kMuted);

    Engine::RectTransform& settingsBox = Ui::Box("Settings", overlay.transform(), {1.0f, 1.0f}, {130, 130},
                                                 {-90, -330});
    Engine::Button& settings = Ui::MakeButton(settingsBox, Ui::kPanel, Ui::kViolet, 65);
    Ui::Icon(Ui::Fill("Icon", settingsBox.transform()), Ui::kIconCog, 70, Color::White());
    Engine::Handle<TapToStart> handle(tap);
    settings.onClick.Subscribe([handle] {
        if (TapToStart* t = handle.Get()) t->OnClick_Setting();
    });
    tap.settingsButton = settingsBox.gameObject();
}

}  // namespace

void InGameHud::Build(const LevelRig::Objects& level) {
    Engine::Canvas& canvas = Ui::MakeCanvas("HUD", kHudOrder);
    canvas.fitSafeArea = true;  // the score and the progress bar keep clear of a notch
    // Nothing on the HUD is pressed: a finger on the score or the progress bar still steers.
    canvas.gameObject().AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
    if (ScoreControl* score = level.score.Get()) BuildScore(canvas, *score);
    BuildProgress(canvas);
    if (TapToStart* tap = level.tapToStart.Get()) BuildTapToStart(*tap);
}

}  // namespace Tonvale
