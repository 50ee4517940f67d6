// Templates of the small popups: the quit question, the rating prompt, the in-game settings and
// the settings menu. Each is a full-screen layer: a dimmed backdrop and a neon panel.
#include "frontend/popups/PopupPrefabs.h"

#include <array>

#include "frontend/kit/NeonUi.h"
#include "frontend/kit/RightToLeftLayout.h"
#include "frontend/popups/PopupAskQuit.h"
#include "frontend/popups/PopupAskRate.h"
#include "frontend/settings/PopupSetting.h"
#include "frontend/settings/PopupSettingMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "player/PopupSelectLanguage.h"

namespace Tonvale {

using namespace NeonUi;

namespace {

Engine::RectTransform& Layer(Engine::GameObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.Stretch();
    return rect;
}

// The builders call this before NeonPanel, so the panel is a later child and is drawn over the
// dimming. The two settings builders also store the result as the popup's overlay.
Engine::RectTransform& Backdrop(Engine::GameObject& root) {
    Engine::RectTransform& dim = Fill("Overlay", root.transform());
    dim.fillsScreen = true;
    Panel(dim, kDim, 0);
    return dim;
}

// Callers put their content into the returned panel after the three layers made here, so it is
// drawn above halo, body and outline.
Engine::RectTransform& NeonPanel(Engine::GameObject& root, Engine::Vector2 size, Engine::Color glow) {
    // The panel scales as one piece: the halo is its first child, the body drawn over it.
    Engine::RectTransform& panel = Box("Panel", root.transform(), {0.5f, 0.5f}, size);
    // The halo is 70 larger in width and height, 35 beyond each edge: a 900 by 640 panel gets one
    // of 970 by 710.
    Glow(Box("Glow", panel.transform(), {0.5f, 0.5f}, {size.x + 70, size.y + 70}), glow.WithAlpha(0.6f), 56);
    Panel(Fill("Body", panel.transform()), kPanel, 48);
    Engine::Image& edge = Fill("Edge", panel.transform()).gameObject().AddComponent<Engine::Image>();
    // The 48 matches the value given to the body, so the outline follows the same corners.
    edge.sprite = Engine::UiShapes::RoundedOutline(48, 4);
    // Slicing keeps the corners and the line width unstretched, so the same sprite settings fit
    // panels of different sizes.
    edge.type = Engine::Image::Type::Sliced;
    // The outline is decoration spanning the whole panel, so it must not catch presses itself.
    edge.raycastTarget = false;
    edge.SetColor(glow);
    return panel;
}

// A captioned button from the text table.
Engine::Button& TextButton(Engine::Transform& parent, const char* name, Engine::Vector2 at, Engine::Vector2 size,
                           int row, Engine::Color fill, Engine::Color outline,
                           Engine::RectTransform** rectOut = nullptr) {
    Engine::RectTransform& rect = Box(name, parent, at, size);
    Engine::Button& button = MakeButton(rect, fill, outline, static_cast<int>(size.y / 2));
    Localised(Fill("Label", rect.transform(), 16, 0, 16, 0), row, 40, Engine::Color::White()).bold = true;
    if (rectOut) *rectOut = &rect;
    return button;
}

}  // namespace

void BuildPopupAskToQuit(Engine::GameObject& root) {
    Layer(root);
    // The group sits on the root so that one alpha fades backdrop and panel together; PopupFade
    // drives it through popup.canvasGroup.
    Engine::CanvasGroup& group = root.AddComponent<Engine::CanvasGroup>();
    Backdrop(root);
    Engine::RectTransform& panel = NeonPanel(root, {900, 640}, kPink);
    Icon(Box("Icon", panel.transform(), {0.5f, 1}, {140, 140}, {0, -110}), kIconMusic, 90, kCyan);
    Engine::Text& question = Localised(Box("Question", panel.transform(), {0.5f, 1}, {780, 150}, {0, -260}), 62, 50,
                                       Engine::Color::White());
    question.wrap = true;
    PopupAskQuit& popup = root.AddComponent<PopupAskQuit>();
    popup.canvasGroup = &group;
    // Awake in PopupAskQuit skips an empty handle, so a button not assigned here would have no
    // action.
    popup.quitButton = &TextButton(panel.transform(), "Quit", {0.5f, 0}, {360, 110}, 59, kPinkFill,
                                   Engine::Color::White());
    popup.cancelButton = &TextButton(panel.transform(), "Cancel", {0.5f, 0}, {360, 110}, 46, kVioletFill, kCyan);
    popup.rateButton = &TextButton(panel.transform(), "Rate", {0.5f, 0}, {500, 90}, 54, Engine::Color::Clear(), kGold);
    // All three buttons were made at the panel's bottom centre and are moved apart here. Quit and
    // Cancel are 360 wide and placed 390 apart, which leaves 30 between them; Rate sits 140 lower.
    Engine::RectTransform::Of(popup.quitButton->gameObject())->SetAnchoredPosition({-195, 240});
    Engine::RectTransform::Of(popup.cancelButton->gameObject())->SetAnchoredPosition({195, 240});
    Engine::RectTransform::Of(popup.rateButton->gameObject())->SetAnchoredPosition({0, 100});
    // The template is left switched off; PopupFade::In turns it on when Show is called.
    root.SetActive(false);
}

void BuildPopupAskToRate(Engine::GameObject& root) {
    Layer(root);
    Engine::CanvasGroup& group = root.AddComponent<Engine::CanvasGroup>();
    Backdrop(root);
    Engine::RectTransform& panel = NeonPanel(root, {940, 760}, kGold);
    PopupAskRate& popup = root.AddComponent<PopupAskRate>();
    popup.canvasGroup = &group;

    // Only the title and the hint live in this group. Stars and buttons are children of the panel
    // itself, so they stay in view when Rate swaps the question for the thanks.
    Engine::RectTransform& ask = Fill("Ask", panel.transform());
    Localised(Box("Title", ask.transform(), {0.5f, 1}, {820, 110}, {0, -110}), 63, 54, Engine::Color::White()).bold =
        true;
    Localised(Box("Hint", ask.transform(), {0.5f, 1}, {820, 80}, {0, -210}), 64, 38, kMuted);
    popup.askPanel = &ask.gameObject();
    for (int k = 0; k < 5; ++k) {
        // Positions run -320, -160, 0, 160, 320, so the row is centred and stars 150 wide have 10
        // between them.
        Engine::RectTransform& star = Box("Star", panel.transform(), {0.5f, 0.5f}, {150, 150}, {-320.0f + 160 * k, 10});
        Engine::Image& hit = star.gameObject().AddComponent<Engine::Image>();
        // The clear image draws nothing but gives the button its full 150 by 150 area to press,
        // also outside the icon.
        hit.SetColor(Engine::Color::Clear());
        Icon(Fill("Empty", star.transform()), kIconStar, 110, Engine::Color::White().WithAlpha(0.2f));
        // Filled lies over the empty star, so switching it on covers the faint one, which can stay
        // on.
        Engine::RectTransform& filled = Fill("Filled", star.transform());
        Icon(filled, kIconStar, 110, kGold);
        filled.gameObject().SetActive(false);
        // Index k here is rating k + 1 in PopupAskRate, and button and image must share it: index
        // 2 is the third star.
        popup.starButtons[k] = &star.gameObject().AddComponent<Engine::Button>();
        popup.starImages[k] = &filled.gameObject();
    }
    Engine::RectTransform& thanks = Fill("Thanks", panel.transform());
    Engine::Text& thanksText = Localised(Box("Text", thanks.transform(), {0.5f, 1}, {820, 160}, {0, -160}), 66, 50,
                                         kGold);
    thanksText.wrap = true;
    popup.thanksPanel = &thanks.gameObject();
    thanks.gameObject().SetActive(false);

    // Closes the prompt from the question and from the thanks alike, since it is a child of the
    // panel.
    popup.laterButton = &TextButton(panel.transform(), "Later", {0.5f, 0}, {380, 110}, 65, kVioletFill, kCyan);
    Engine::RectTransform::Of(popup.laterButton->gameObject())->SetAnchoredPosition({0, 120});
    Engine::RectTransform& close = Box("Close", panel.transform(), {1, 1}, {100, 100}, {-60, -60});
    Engine::Image& closeHit = close.gameObject().AddComponent<Engine::Image>();
    closeHit.SetColor(Engine::Color::Clear());
    Icon(Fill("X", close.transform()), kIconClose, 60, kMuted);
    popup.closeButton = &close.gameObject().AddComponent<Engine::Button>();
    root.SetActive(false);
}

// A settings line: caption on the leading side, a switch or action button at the far end.
Engine::Text& SettingLine(Engine::Transform& panel, float y, int caption, Engine::Handle<Engine::Button>& button,
                          int buttonText = -1) {
    // y is measured from the panel's top edge, so lines further down have larger negative values.
    Engine::RectTransform& line = Box("Row", panel, {0.5f, 1}, {840, 140}, {0, y});
    Panel(line, Engine::Color::Hex(0x2a1b5c, 0.8f), 30);
    Localised(Box("Caption", line.transform(), {0, 0.5f}, {420, 90}, {250, 0}), caption, 40, Engine::Color::White(),
              false);
    // Anchored to the line's right edge while the caption is anchored to its left, so both keep to
    // their ends.
    Engine::RectTransform& buttonRect = Box("Button", line.transform(), {1, 0.5f}, {300, 100}, {-170, 0});
    // Written through the reference, so the popup's own handle is set and the caller gets only the
    // label back.
    button = &MakeButton(buttonRect, kViolet.WithAlpha(0.5f), kCyan, 50);
    Engine::RectTransform& labelRect = Fill("Label", buttonRect.transform(), 12, 0, 12, 0);
    // Without a text row the label starts empty, and the caller keeps the returned reference so
    // that the popup can fill it in.
    return buttonText >= 0 ? Localised(labelRect, buttonText, 34, kCyan) : Label(labelRect, "", 36, kCyan);
}

void BuildPopupSetting(Engine::GameObject& root) {
    Layer(root);
    root.AddComponent<Engine::Canvas>().sortOrder = 500;
    Engine::RectTransform& overlay = Backdrop(root);
    Engine::RectTransform& panel = NeonPanel(root, {920, 1100}, kCyan);
    Localised(Box("Title", panel.transform(), {0.5f, 1}, {820, 100}, {0, -90}), 56, 48, Engine::Color::White()).bold =
        true;
    Engine::Text& value = Label(Box("Value", panel.transform(), {0.5f, 1}, {300, 90}, {0, -200}), "0", 60, kCyan);
    Engine::RectTransform& bar = Box("Slider", panel.transform(), {0.5f, 1}, {700, 40}, {0, -300});
    Panel(bar, Engine::Color::Hex(0x2a1b5c), 20);
    Engine::RectTransform& fill = Fill("Fill", Fill("Fill Area", bar.transform()).transform());
    Panel(fill, kCyan, 20);
    Engine::RectTransform& handle = Box("Handle", Fill("Handle Area", bar.transform()).transform(), {0, 0.5f},
                                        {80, 80});
    Engine::Image& knob = handle.gameObject().AddComponent<Engine::Image>();
    knob.sprite = Engine::UiShapes::Disc(80);
    knob.SetColor(Engine::Color::White());
    Engine::Slider& slider = bar.gameObject().AddComponent<Engine::Slider>();
    // Whole numbers from 0 to 10 give eleven positions on the bar.
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    PopupSetting& popup = root.AddComponent<PopupSetting>();
    popup.overlay = &overlay;
    popup.panel = &panel;
    popup.sensitivitySlider = &slider;
    popup.sensitivityLabel = &value;
    // Lines are 140 high and placed 160 apart, so 20 stays free between them.
    popup.soundLabel = &SettingLine(panel.transform(), -440, 48, popup.soundButton);
    popup.musicLabel = &SettingLine(panel.transform(), -600, 6, popup.musicButton);
    SettingLine(panel.transform(), -760, 7, popup.menuButton, 50);
    Engine::Button& close = TextButton(panel.transform(), "Close", {0.5f, 0}, {360, 110}, 47, kVioletFill, kCyan);
    Engine::RectTransform::Of(close.gameObject())->SetAnchoredPosition({0, 100});
    // The subscription holds a handle rather than the popup's address, so a press after the popup
    // is gone does nothing.
    Engine::Handle<PopupSetting> handlePopup(&popup);
    close.onClick.Subscribe([handlePopup] {
        if (PopupSetting* p = handlePopup.Get()) p->Hide();
    });
    // The settings menu sits beside this popup, so hiding this one keeps it up.
    Engine::Transform* besides = root.transform().parent() ? root.transform().parent() : &root.transform();
    // When the template cannot be made, menuPopup stays unset and the rest of the popup is still
    // built.
    if (Engine::GameObject* menu = Engine::Resources::Instantiate("Prefabs/PopupSettingMenu", besides))
        popup.menuPopup = menu->GetComponent<Popup>();
    root.AddComponent<RightToLeftLayout>();
}

void BuildPopupSettingMenu(Engine::GameObject& root) {
    Layer(root);
    root.AddComponent<Engine::Canvas>().sortOrder = 500;
    Engine::RectTransform& overlay = Backdrop(root);
    Engine::RectTransform& panel = NeonPanel(root, {940, 1240}, kViolet);
    Localised(Box("Title", panel.transform(), {0.5f, 1}, {820, 110}, {0, -90}), 7, 56, Engine::Color::White()).bold =
        true;
    PopupSettingMenu& popup = root.AddComponent<PopupSettingMenu>();
    popup.overlay = &overlay;
    popup.panel = &panel;

    // Rows: caption on the left, a switch or action button on the right.
    struct Row {
        int caption;
        int buttonText;  // -1: the value label is set by the popup
        // Points at the popup's own handle, which SettingLine fills.
        Engine::Handle<Engine::Button>* button;
        Engine::Handle<Engine::Text>* value;
    };
    // The order here is the order on screen, top first. The pointers lead into the popup
    // component, so it has to be added before this table is made.
    const std::array<Row, 6> rows{{
        {48, -1, &popup.soundButton, &popup.soundLabel},
        {6, -1, &popup.musicButton, &popup.musicLabel},
        {50, -1, &popup.languageButton, &popup.languageLabel},
        {54, 54, &popup.rateButton, nullptr},
        {55, 55, &popup.tutorialButton, nullptr},
        {53, 53, &popup.policyButton, nullptr},
    }};
    // The six lines land at -250, -410, -570, -730, -890 and -1050, with 20 free between them.
    float y = -250;
    for (const Row& row : rows) {
        Engine::Text& label = SettingLine(panel.transform(), y, row.caption, *row.button, row.buttonText);
        if (row.value) *row.value = &label;
        y -= 160;
    }
    Engine::Button& close = TextButton(panel.transform(), "Close", {0.5f, 0}, {360, 110}, 47, kPinkFill,
                                       Engine::Color::White());
    Engine::RectTransform::Of(close.gameObject())->SetAnchoredPosition({0, 100});
    Engine::Handle<PopupSettingMenu> handlePopup(&popup);
    close.onClick.Subscribe([handlePopup] {
        if (PopupSettingMenu* p = handlePopup.Get()) p->Hide();
    });

    // Unlike the tutorial, the language list is a child of this root, so it goes out of view when
    // the root is switched off.
    Engine::GameObject& languages = Engine::GameObject::Create("Select Language", &root.transform());
    Engine::RectTransform::Ensure(languages).Place({0.5f, 0.5f}, {940, 1920});
    languages.AddComponent<Engine::CanvasGroup>();
    popup.languagePopup = &languages.AddComponent<PopupSelectLanguage>();
    // Starts off, so bringing the menu up does not bring the language list up with it.
    languages.SetActive(false);

    // The how-to-play popup sits beside this one (not inside it), so hiding the settings keeps it up.
    // Found by template path: the end-of-run library registers it when it is part of the game.
    Engine::Transform* besides = root.transform().parent() ? root.transform().parent() : &root.transform();
    if (Engine::GameObject* tutorial = Engine::Resources::Instantiate("Prefabs/PopupTutorial", besides))
        popup.tutorialPopup = tutorial->GetComponent<Popup>();
}

}  // namespace Tonvale
