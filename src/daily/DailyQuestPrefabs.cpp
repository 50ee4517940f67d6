// The daily quest views in the neon look: a tall panel with three quest cells, each with the
// kind's mark, title and task, difficulty stars, a progress bar and the reward on the far side.
#include "daily/DailyQuestPrefabs.h"

#include <array>

#include "daily/DailyPopupShell.h"
#include "daily/DailyQuestInterface.h"
#include "daily/DailyTexts.h"
#include "daily/ItemDailyQuestUI.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/kit/RightToLeftLayout.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"

namespace Tonvale {

using namespace NeonUi;

namespace {

constexpr Engine::Vector2 kCellSize{840, 230};
constexpr Engine::Vector2 kPanelSize{920, 1420};  // three cells, the buttons and the debug row

Engine::Image& Decor(Engine::Image& image) {
    image.raycastTarget = false;
    return image;
}

}  // namespace

void BuildItemDailyQuestUI(Engine::GameObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 1});  // placed by its top edge, one under another
    rect.SetSizeDelta(kCellSize);
    ItemDailyQuestUI& cell = root.AddComponent<ItemDailyQuestUI>();
    Engine::Image& background = Panel(Fill("Background", rect.transform()), kCell, 28);
    cell.imgBG = &background;
    NeonEdge(Fill("Edge", rect.transform()), kViolet.WithAlpha(0.8f), 28, 3);

    Engine::RectTransform& mark = Box("Kind", rect.transform(), {0, 0.5f}, {104, 104}, {84, 24});
    Engine::Image& disc = Decor(mark.gameObject().AddComponent<Engine::Image>());
    disc.sprite = Engine::UiShapes::Disc(104);
    disc.SetColor(kViolet.WithAlpha(0.35f));
    cell.txtKind = &Icon(Fill("Glyph", mark.transform()), kIconCheck, 52, kCyan);
    for (size_t i = 0; i < cell.imgStars.size(); ++i)
        cell.imgStars[i] = &Icon(
            Box("Star", rect.transform(), {0, 0}, {24, 24}, {36 + 24.0f * static_cast<float>(i), 40}), kIconStar, 22,
            kGold);
    cell.starOn = kGold;
    cell.StarOff = kMuted.WithAlpha(0.35f);

    Engine::Text& title = Label(Box("Title", rect.transform(), {0, 1}, {500, 56}, {420, -44}), "", 38,
                                Engine::Color::White(), false);
    title.bold = true;
    cell.txtNameQuest = &title;
    cell.txtDesQuest = &Label(Box("Task", rect.transform(), {0, 1}, {500, 44}, {420, -96}), "", 30, kMuted, false);

    // The count stands over the bar's end, on the cell's own colour: over the bar it would lie half
    // on the cyan fill and half on the dark track, unreadable on one of them.
    Engine::RectTransform& track = Box("Progress", rect.transform(), {0, 0}, {500, 24}, {420, 42});
    Decor(Panel(track, Engine::Color::Hex(0x0c0624, 0.9f), 12));
    Engine::Image& fill = Decor(Panel(Fill("Fill", track.transform()), kCyan, 12));
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = IsRightToLeft() ? 1 : 0;
    cell.imgProgress = &fill;
    Engine::Text& count = Label(Box("Count", rect.transform(), {0, 0}, {500, 36}, {420, 80}), "", 26,
                                Engine::Color::White(), false);
    count.alignment = Engine::HorizontalAlignment::End;
    count.bold = true;
    cell.txtProgress = &count;

    Engine::RectTransform& icon = Box("Reward Icon", rect.transform(), {1, 0.5f}, {92, 92}, {-96, 16});
    Engine::Image& image = Decor(icon.gameObject().AddComponent<Engine::Image>());
    image.preserveAspect = true;
    cell.imageReward = &image;
    Engine::Text& reward = Label(Box("Reward", rect.transform(), {1, 0.5f}, {170, 46}, {-96, -56}), "", 34, kGold);
    reward.bold = true;
    cell.textReward = &reward;
    // A lighter pink than the theme's: it must read on the selected cell's violet as well.
    cell.txtState = &Label(Box("State", rect.transform(), {1, 1}, {170, 34}, {-96, -24}), "", 24,
                           Engine::Color::Hex(0xff8fe6));

    Engine::RectTransform& lock = Fill("Lock", rect.transform());
    Decor(Panel(lock, Engine::Color::Hex(0x07031a, 0.55f), 28));
    Icon(Box("Padlock", lock.transform(), {0, 0.5f}, {104, 104}, {84, 24}), kIconLock, 48, kMuted);
    cell.imgLock = &lock.gameObject();

    // Authored, not read back when the cell wakes: a cell made while its popup is hidden is refreshed
    // (its background painted) before it wakes, and would take that paint for its own colour.
    cell.colorNormal = kCell;
    cell.colorClaim = Engine::Color::Hex(0x3a1a6e, 0.98f);
    cell.colorSelected = Engine::Color::Hex(0x4a2a8e, 0.98f);
    cell.btnItem = &root.AddComponent<Engine::Button>();
    root.AddComponent<RightToLeftLayout>();
}

void BuildDailyQuestInterface(Engine::GameObject& root) {
    const DailyPopupParts parts = BuildDailyPopupShell(root, kPanelSize, kCyan, kIconCheck, "Badge",
                                                       DailyTexts::kDailyQuests);
    Engine::RectTransform& panel = *parts.panel;
    DailyQuestInterface& quests = root.AddComponent<DailyQuestInterface>();
    quests.overlay = parts.overlay;
    quests.panel = &panel;
    quests.flightLayer = parts.layer;
    quests.btnCloseWindow = parts.close;
    quests.txtTimeRemain = &Label(Box("Countdown", panel.transform(), {0.5f, 1}, {820, 70}, {0, -262}), "", 38, kCyan);
    quests.dailyQuestsGroup = &Box("Quests", panel.transform(), {0.5f, 1}, {kCellSize.x, 0}, {0, -305});
    quests.cellStep = kCellSize.y + 22;
    quests.buttonClaim = &WideButton(panel.transform(), "Claim", {0, -440}, kPinkFill, DailyTexts::kClaim);
    quests.buttonClose = &WideButton(panel.transform(), "Done", {0, -440}, kVioletFill, DailyTexts::kClose);
    // Debug builds: move the quest clock and the selected quest (DebugButton order).
    constexpr std::array<std::string_view, DailyQuestInterface::kDebugCount> kDebug{"+24h",   "+1h",  "Reset",
                                                                                    "Reload", "Done", "+1"};
    Engine::GameObject* debug = nullptr;
    quests.debugButtons = DailyDebugRow(panel.transform(), {0, -600}, kDebug, debug);
    quests.panelDebug = debug;
    root.SetActive(false);
}

}  // namespace Tonvale
