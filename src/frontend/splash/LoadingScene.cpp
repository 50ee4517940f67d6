// The transition overlay: the neon backdrop, a spinning ring, the progress bar and its percentage.
#include "frontend/FrontendScenes.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/splash/LoadingScreen.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"

namespace Tonvale {

using namespace NeonUi;

void BuildLoadingScreen() {
    Engine::Canvas& canvas = MakeCanvas("Loading Screen", 1000);
    Engine::GameObject& root = canvas.gameObject();
    // The group sits on the same object as LoadingScreen, whose Start looks for it there because
    // no handle is set here. Without it the overlay would come and go with no fade.
    root.AddComponent<Engine::CanvasGroup>();
    Engine::RectTransform& back = Fill("Backdrop", root.transform());
    back.fillsScreen = true;
    Engine::Image& gradient = back.gameObject().AddComponent<Engine::Image>();
    gradient.sprite = Engine::UiShapes::VerticalGradient(kBackdropBottom, kBackdropTop);

    Engine::RectTransform& ring = Box("Ring", root.transform(), {0.5f, 0.56f}, {360, 360});
    Engine::Image& ringImage = ring.gameObject().AddComponent<Engine::Image>();
    ringImage.sprite = Engine::UiShapes::Ring(360, 12);
    ringImage.SetColor(kCyan);
    // Parented to the ring, so the 0.5, 0.5 anchor keeps the headphones centred in it wherever the
    // ring is placed.
    Icon(Box("Note", ring.transform(), {0.5f, 0.5f}, {260, 260}), kIconHeadphones, 170, kPink);
    Label(Box("Title", root.transform(), {0.5f, 0.4f}, {900, 140}), "BEATBOUND", 96, Engine::Color::White()).bold =
        true;
    Localised(Box("Loading", root.transform(), {0.5f, 0.22f}, {800, 70}), 67, 40, kMuted);

    Engine::RectTransform& bar = Box("Progress Bar", root.transform(), {0.5f, 0.16f}, {800, 36});
    Panel(bar, Engine::Color::Hex(0x2a1b5c), 18);
    Engine::RectTransform& area = Fill("Fill Area", bar.transform());
    Engine::RectTransform& fill = Fill("Fill", area.transform());
    Panel(fill, kPink, 18);
    Engine::Slider& slider = bar.gameObject().AddComponent<Engine::Slider>();
    // The bar only displays: ShowProgress writes its value, and a touch must not move it.
    slider.interactable = false;
    slider.fillRect = &fill;
    // Stands until the first ShowProgress, which Start reaches through the progress routine.
    Engine::Text& percent = Label(Box("Percent", root.transform(), {0.5f, 0.12f}, {400, 70}), "0%", 44, kCyan);

    // Added last, when the slider and the label exist to be wired. Both handles are tested before
    // each use, so an overlay without a bar or a label would still load its scene.
    LoadingScreen& screen = root.AddComponent<LoadingScreen>();
    screen.progressBar = &slider;
    screen.progressLabel = &percent;
}

}  // namespace Tonvale
