/*
 * Builds the common frame of the daily popups in code, along with the wide and debug buttons
 * placed on it. The objects belong to the tree under the given root or parent; what is returned
 * are plain pointers and handles into that tree. No tap is wired here, so the caller subscribes to
 * the close cross and the buttons itself.
 */
#include "daily/DailyPopupShell.h"

#include "frontend/kit/NeonUi.h"
#include "frontend/kit/ScrollsWhenTall.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Tonvale {

using namespace NeonUi;

DailyPopupParts BuildDailyPopupShell(Engine::GameObject& root, Engine::Vector2 size, Engine::Color tint,
                                     const char* mark, const char* markName, int titleRow) {
    DailyPopupParts parts;
    Engine::RectTransform& layer = root.AddComponent<Engine::RectTransform>();
    layer.Stretch();
    parts.layer = &layer;
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.sortOrder = 450;
    // Inside the safe area at its own size: a room too short for the panel scrolls it.
    canvas.fitSafeArea = true;
    canvas.scaleToSafeArea = false;
    Engine::RectTransform& dim = Fill("Overlay", root.transform());
    // The canvas keeps to the safe area, so the dimming has to be told to reach the screen edges
    // beyond it.
    dim.fillsScreen = true;
    Panel(dim, kDim, 0);
    parts.overlay = &dim;
    Engine::RectTransform& panel = Box("Panel", root.transform(), {0.5f, 0.5f}, size);
    // The glow is 70 units larger than the panel in both directions and centred on it, so it
    // stands out 35 on each side: a panel of 900 by 1200 gets a glow of 970 by 1270.
    Glow(Box("Glow", panel.transform(), {0.5f, 0.5f}, {size.x + 70, size.y + 70}), tint.WithAlpha(0.5f), 56);
    Panel(Fill("Body", panel.transform()), kPanel, 48);
    NeonEdge(Fill("Edge", panel.transform()), tint, 48, 4);
    // Mark and title hang from the panel's top edge, 80 and 180 units down, so they keep their
    // place whatever height the caller asks for.
    Icon(Box(markName, panel.transform(), {0.5f, 1}, {120, 120}, {0, -80}), mark, 76, tint);
    Localised(Box("Title", panel.transform(), {0.5f, 1}, {800, 90}, {0, -180}), titleRow, 54, Engine::Color::White())
        .bold = true;
    parts.panel = &panel;
    ScrollsWhenTall::Install(panel);
    Engine::RectTransform& close = Box("Close", panel.transform(), {1, 1}, {100, 100}, {-60, -60});
    Engine::Image& hit = close.gameObject().AddComponent<Engine::Image>();
    // The clear image gives the button a tap area of 100 by 100 units, larger than the cross drawn
    // at size 60.
    hit.SetColor(Engine::Color::Clear());
    Icon(Fill("X", close.transform()), kIconClose, 60, kMuted);
    parts.close = &close.gameObject().AddComponent<Engine::Button>();
    return parts;
}

// The position is measured from the parent's centre. The caption is a row number of the text
// table, not a text.
Engine::Button& WideButton(Engine::Transform& parent, const char* name, Engine::Vector2 at, Engine::Color fill,
                           int caption) {
    Engine::RectTransform& rect = Box(name, parent, {0.5f, 0.5f}, {420, 120}, at);
    Engine::Button& button = MakeButton(rect, fill, Engine::Color::White(), 60);
    Localised(Fill("Label", rect.transform(), 16, 0, 16, 0), caption, 46, Engine::Color::White()).bold = true;
    return button;
}

std::vector<Engine::Handle<Engine::Button>> DailyDebugRow(Engine::Transform& parent, Engine::Vector2 at,
                                                          std::span<const std::string_view> captions,
                                                          Engine::GameObject*& panel) {
    constexpr float kStep = 145;
    Engine::RectTransform& row = Box("Debug Panel", parent, {0.5f, 0.5f}, {860, 80}, at);
    std::vector<Engine::Handle<Engine::Button>> buttons;
    // Centres the row on its middle. Four captions start at -217.5 and go on at -72.5, 72.5 and
    // 217.5; buttons 130 wide at steps of 145 leave gaps of 15. The row's 860 units hold six such
    // buttons (855).
    const float first = -kStep * 0.5f * static_cast<float>(captions.size() - 1);
    for (size_t i = 0; i < captions.size(); ++i) {
        Engine::RectTransform& rect = Box("Debug Button", row.transform(), {0.5f, 0.5f}, {130, 70},
                                          {first + kStep * static_cast<float>(i), 0});
        // Handles are kept in caption order, so a caller can match button and caption by index.
        buttons.emplace_back(&MakeButton(rect, kPanel, kViolet, 30));
        Label(Fill("Label", rect.transform(), 6, 0, 6, 0), captions[i], 28, kMuted);
    }
    panel = &row.gameObject();
    return buttons;
}

}  // namespace Tonvale
