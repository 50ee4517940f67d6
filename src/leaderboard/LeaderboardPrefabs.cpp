// The leaderboard views in the neon look: a tall panel with the title, up to eleven rows, the
// status line over the list and the change-name button; the name panel covers it all with its
// shade and a small dialog.
#include "leaderboard/LeaderboardPrefabs.h"

#include "frontend/kit/NeonUi.h"
#include "frontend/kit/RightToLeftLayout.h"
#include "frontend/kit/ScrollsWhenTall.h"
#include "leaderboard/ItemLeaderboard.h"
#include "leaderboard/PopupLeaderboard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Tonvale::Systems::Leaderboard {

using namespace NeonUi;

namespace {

constexpr int kTextLeaderboard = 42, kTextChangeName = 43, kTextEnterName = 44, kTextConfirm = 45;
// The height is the step from one row to the next; BuildItemLeaderboard makes the row itself 12
// shorter, 88, which leaves the gap between rows.
constexpr float kRowWidth = 860, kRowHeight = 100;
constexpr int kMaxNameCharacters = 24;  // what the board accepts

// The clear image fills the whole 100 by 100 box while the icon is 60, so the area to tap is
// larger than what is seen. The box is centred 60 in from the top right corner, which leaves a
// margin of 10.
Engine::Button& CloseButton(Engine::Transform& parent, Engine::Color color) {
    Engine::RectTransform& close = Box("Close", parent, {1, 1}, {100, 100}, {-60, -60});
    close.gameObject().AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    Icon(Fill("X", close.transform()), kIconClose, 60, color);
    return close.gameObject().AddComponent<Engine::Button>();
}

// The offset counts from the anchor given in at: {0.5, 0} with {0, 110} centres the button 110
// above the parent's bottom edge. The caption is a row of the text table, not the text itself.
Engine::Button& WideButton(Engine::Transform& parent, const char* name, Engine::Vector2 at, Engine::Vector2 offset,
                           int caption) {
    Engine::RectTransform& rect = Box(name, parent, at, {520, 120}, offset);
    // The deeper pink: white reads on it (on the bright one it does not).
    Engine::Button& button = MakeButton(rect, kPinkFill, Engine::Color::White(), 60);
    Localised(Fill("Label", rect.transform(), 20, 0, 20, 0), caption, 44, Engine::Color::White()).bold = true;
    return button;
}

// The name panel: a shade over the whole popup and the dialog with the name field.
void BuildNamePanel(PopupLeaderboard& popup, Engine::Transform& root) {
    // A child of the root and not of the main panel, so the shade spans the whole popup.
    Engine::RectTransform& panel = Fill("Name Panel", root);
    Engine::RectTransform& shade = Fill("Shade", panel.transform());
    Engine::Image& shadeImage = shade.gameObject().AddComponent<Engine::Image>();
    // Starts fully transparent; the popup receives this image as namePanelShade and can darken it
    // from there.
    shadeImage.SetColor(Engine::Color(0, 0, 0, 0));
    Engine::RectTransform& dialog = Box("Dialog", panel.transform(), {0.5f, 0.5f}, {880, 600}, {0, 120});
    // Reaches 35 past the dialog on each side (950 against 880, 670 against 600), so a new dialog
    // size needs a new glow size too. The glow comes first, so the body and the edge lie over it.
    Glow(Box("Glow", dialog.transform(), {0.5f, 0.5f}, {950, 670}), kCyan.WithAlpha(0.5f), 56);
    Panel(Fill("Body", dialog.transform()), kPanel, 48);
    NeonEdge(Fill("Edge", dialog.transform()), kCyan, 48, 4);
    Localised(Box("Title", dialog.transform(), {0.5f, 1}, {700, 90}, {0, -80}), kTextChangeName, 50,
              Engine::Color::White())
        .bold = true;
    popup.buttonCloseName = &CloseButton(dialog.transform(), kMuted);

    Engine::RectTransform& input = Box("Name Input", dialog.transform(), {0.5f, 0.5f}, {760, 100}, {0, 10});
    Panel(input, Engine::Color::Hex(0x120a2e, 0.95f), 30);
    NeonEdge(Fill("Edge", input.transform()), kViolet, 30, 3);
    Engine::Text& text = Label(Fill("Text", input.transform(), 30, 0, 30, 0), "", 42, Engine::Color::White(), false);
    // Has the same insets as the typed text, so the hint stands where the name will appear.
    Engine::Text& placeholder = Localised(Fill("Placeholder", input.transform(), 30, 0, 30, 0), kTextEnterName, 42,
                                          kMuted, false);
    Engine::InputField& field = input.gameObject().AddComponent<Engine::InputField>();
    field.textComponent = &text;
    field.placeholder = &placeholder;
    field.characterLimit = kMaxNameCharacters;
    popup.inputName = &field;
    popup.buttonConfirmName = &WideButton(dialog.transform(), "Confirm", {0.5f, 0}, {0, 110}, kTextConfirm);

    // The popup works the name panel through these three; they must be set before it is opened.
    popup.namePanel = &panel.gameObject();
    popup.namePanelShade = &shadeImage;
    popup.nameDialog = &dialog;
    // Hidden at first, so the popup opens on the list and not on the dialog.
    panel.gameObject().SetActive(false);
}

}  // namespace

void BuildItemLeaderboard(Engine::GameObject& root) {
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(root);
    // Anchor and pivot at the top centre make a row's position the distance of its top edge from
    // the top of the list. Rows 100 apart put the eleventh at 1000 to 1088, inside the list's
    // 1100.
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSize({kRowWidth, kRowHeight - 12});
    Panel(Fill("Background", root.transform()), kCell, 26);
    Engine::RectTransform& highlight = Fill("Highlight", root.transform());
    // Created before the texts, so the tint lies behind them; it is no raycast target and so takes
    // no taps.
    Panel(Fill("Tint", highlight.transform()), kPink.WithAlpha(0.28f), 26).raycastTarget = false;
    NeonEdge(Fill("Edge", highlight.transform()), kPink, 26, 4);
    highlight.gameObject().SetActive(false);
    ItemLeaderboard& item = root.AddComponent<ItemLeaderboard>();
    item.highlight = &highlight.gameObject();
    // The texts start empty and are filled by ItemLeaderboard::Set.
    Engine::Text& rank = Label(Box("Rank", root.transform(), {0, 0.5f}, {120, 80}, {75, 0}), "", 44, kGold);
    rank.bold = true;
    item.textRank = &rank;
    // The insets keep the name clear of its neighbours: the rank box spans 15 to 135 from the left
    // and the score box 20 to 240 from the right, so the name runs from 150 to 250 short of the
    // right edge. Widening either box needs a new inset here.
    item.textName = &Label(Fill("Name", root.transform(), 150, 0, 250, 0), "", 40, Engine::Color::White(), false);
    Engine::Text& score = Label(Box("Score", root.transform(), {1, 0.5f}, {220, 80}, {-130, 0}), "", 40, kCyan);
    score.alignment = Engine::HorizontalAlignment::End;
    score.bold = true;
    item.textScore = &score;
    root.AddComponent<RightToLeftLayout>();
}

void BuildPopupLeaderboard(Engine::GameObject& root) {
    Engine::RectTransform& layer = root.AddComponent<Engine::RectTransform>();
    layer.Stretch();
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.sortOrder = kPopupLeaderboardOrder;
    // Inside the safe area at its own size: a room too short for the panel scrolls it.
    canvas.fitSafeArea = true;
    canvas.scaleToSafeArea = false;
    Engine::RectTransform& dim = Fill("Overlay", root.transform());
    // The canvas keeps to the safe area, so the dim is marked to fill the screen; without that the
    // margins outside the area would stay bright.
    dim.fillsScreen = true;
    Panel(dim, kDim, 0);
    Engine::RectTransform& panel = Box("Panel", root.transform(), {0.5f, 0.5f}, {960, 1640});
    // The same 35 on each side as the dialog's glow, and likewise tied to the panel's size.
    Glow(Box("Glow", panel.transform(), {0.5f, 0.5f}, {1030, 1710}), kCyan.WithAlpha(0.5f), 56);
    Panel(Fill("Body", panel.transform()), kPanel, 48);
    NeonEdge(Fill("Edge", panel.transform()), kCyan, 48, 4);
    Icon(Box("Trophy", panel.transform(), {0.5f, 1}, {120, 120}, {0, -80}), kIconTrophy, 80, kGold);
    Localised(Box("Title", panel.transform(), {0.5f, 1}, {760, 90}, {0, -180}), kTextLeaderboard, 54,
              Engine::Color::White())
        .bold = true;

    PopupLeaderboard& popup = root.AddComponent<PopupLeaderboard>();
    popup.overlay = &dim;
    popup.panel = &panel;
    // The name of the row prefab, not a built row, so RegisterLeaderboardPrefabs must have
    // registered it before rows are made.
    popup.rowTemplate = kItemLeaderboardPrefab;
    popup.rowStep = kRowHeight;
    popup.buttonClose = &CloseButton(panel.transform(), kMuted);
    // Eleven rows at most: the top ten and the player's own below them.
    Engine::RectTransform& list = Box("List", panel.transform(), {0.5f, 1}, {kRowWidth, kRowHeight * 11}, {0, -800});
    popup.listRoot = &list;
    // Spans 460 to 660 below the panel's top, over the upper rows of the list; it wraps because a
    // message may be longer than one line.
    Engine::Text& status = Label(Box("Status", panel.transform(), {0.5f, 1}, {860, 200}, {0, -560}), "", 42, kMuted);
    status.wrap = true;
    popup.textStatus = &status;
    popup.buttonChangeName =
        &WideButton(panel.transform(), "Change Name", {0.5f, 0}, {0, 100}, kTextChangeName).gameObject();
    ScrollsWhenTall::Install(panel);
    // Added to the root after the main panel, so that it lies over the panel and stays outside
    // what ScrollsWhenTall was installed on.
    BuildNamePanel(popup, root.transform());
    root.AddComponent<RightToLeftLayout>();
    // Left inactive, so making the popup does not show it yet; LeaderboardHooks::Open calls Show
    // afterwards.
    root.SetActive(false);
}

// Ties the names to their builders. LeaderboardHooks::Register calls this before it subscribes to
// the buttons, so the first tap already finds the popup's prefab.
void RegisterLeaderboardPrefabs() {
    Engine::Resources::RegisterPrefab(kPopupLeaderboardPrefab, BuildPopupLeaderboard);
    Engine::Resources::RegisterPrefab(kItemLeaderboardPrefab, BuildItemLeaderboard);
}

}  // namespace Tonvale::Systems::Leaderboard
