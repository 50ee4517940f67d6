// The daily gift views in the neon look: seven day cells in rows of four and three, the seventh
// (the chain's big gift) as wide as two.
#include "daily/DailyGiftPrefabs.h"

#include <vector>

#include "daily/DailyPopupShell.h"
#include "daily/DailyRewards.h"
#include "daily/DailyRewardsInterface.h"
#include "daily/DailyTexts.h"
#include "daily/ItemDailyReward.h"
#include "daily/ItemDailyRewardsUI.h"
#include "daily/Menu_TabDailyGift.h"
#include "daily/PopupDailyGift.h"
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

constexpr int kTextDailyGift = 36, kTextClaim = 37;
constexpr Engine::Vector2 kCellSize{190, 250};
constexpr float kCellGap = 16;

// Builds one day cell and hands its parts to the ItemDailyReward on the cell's root. The texts
// start empty and the reward image has no sprite yet; only the layout and the fixed art are
// settled here.
ItemDailyReward& DayCell(Engine::Transform& parent, Engine::Vector2 at, Engine::Vector2 size) {
    Engine::RectTransform& rect = Box("Day", parent, {0.5f, 0.5f}, size, at);
    // 50 larger than the cell each way, so the glow shows 25 beyond every edge: 240 by 300 around
    // a normal cell. It is added first, to lie beneath the body.
    Engine::RectTransform& glow = Box("Glow", rect.transform(), {0.5f, 0.5f}, {size.x + 50, size.y + 50});
    Glow(glow, kGold.WithAlpha(0.8f), 40);
    Engine::Image& background = Panel(Fill("Background", rect.transform()), kCell, 28);
    NeonEdge(Fill("Edge", rect.transform()), kViolet.WithAlpha(0.8f), 28, 3);
    ItemDailyReward& cell = rect.gameObject().AddComponent<ItemDailyReward>();
    cell.glow = &glow.gameObject();
    cell.imageBackground = &background;
    cell.spriteAvailable = Engine::UiShapes::RoundedRect(28);  // a brighter body, tinted below
    cell.textDay = &Label(Box("Day Text", rect.transform(), {0.5f, 1}, {size.x - 10, 50}, {0, -34}), "", 30, kMuted);
    Engine::RectTransform& icon = Box("Icon", rect.transform(), {0.5f, 0.5f}, {110, 110}, {0, 4});
    Engine::Image& image = icon.gameObject().AddComponent<Engine::Image>();
    image.preserveAspect = true;
    // The icon is decoration; as a raycast target it would be what a finger lands on instead of
    // the cell's body.
    image.raycastTarget = false;
    cell.imageReward = &image;
    Engine::Text& amount = Label(Box("Reward", rect.transform(), {0.5f, 0}, {size.x - 10, 50}, {0, 36}), "", 34,
                                 Engine::Color::White());
    amount.bold = true;
    cell.textReward = &amount;
    // Beside the icon, clear of the day caption (long in some languages).
    Engine::RectTransform& mark = Box("Claimed", rect.transform(), {1, 1}, {64, 64}, {-34, -100});
    Engine::Image& disc = mark.gameObject().AddComponent<Engine::Image>();
    disc.sprite = Engine::UiShapes::Disc(64);
    disc.SetColor(kCyan);
    disc.raycastTarget = false;
    Icon(Fill("Tick", mark.transform()), kIconCheck, 36, Engine::Color::Hex(0x10082a));
    cell.claimedMark = &mark.gameObject();
    // Same size and place as the claimed mark, so the two are alternatives: with both active, one
    // would hide the other.
    Engine::RectTransform& missed = Box("Missed", rect.transform(), {1, 1}, {64, 64}, {-34, -100});
    Engine::Image& missedDisc = missed.gameObject().AddComponent<Engine::Image>();
    missedDisc.sprite = Engine::UiShapes::Disc(64);
    missedDisc.SetColor(kPink);
    missedDisc.raycastTarget = false;
    Icon(Fill("Video", missed.transform()), kIconPlay, 30, Engine::Color::White());
    cell.missedMark = &missed.gameObject();
    // The button sits on the root, next to ItemDailyReward and not on a child, so the press
    // belongs to the whole cell.
    cell.button = &rect.gameObject().AddComponent<Engine::Button>();
    return cell;
}

// The seven cells around the origin of parent: four on top, three below (the last one wide).
std::vector<Engine::Handle<ItemDailyReward>> DayCells(Engine::Transform& parent, float top, int days) {
    std::vector<Engine::Handle<ItemDailyReward>> cells;
    // Distance between neighbouring centres: 190 + 16 = 206 across and 250 + 16 = 266 down.
    const float stepX = kCellSize.x + kCellGap, stepY = kCellSize.y + kCellGap;
    for (int i = 0; i < days; ++i) {
        const int row = i / 4, column = i % 4;
        // The final cell is widened only when it starts a free pair of columns, below the first
        // row. With 7 days it is index 6, row 1, column 2, and qualifies; with 8 days it is in
        // column 3 and keeps the normal size, as it does when there are 4 days or fewer.
        const bool last = i == days - 1 && column < 3 && row > 0;
        Engine::Vector2 size = kCellSize;
        // Starting one and a half steps left centres a row of four on the parent: -309, -103, 103,
        // 309.
        float x = -1.5f * stepX + stepX * static_cast<float>(column);
        if (last) {
            size.x = kCellSize.x * 2 + kCellGap;
            // Half a step right puts the wide cell over columns 2 and 3: it is 396 wide and
            // centred at 206, so it spans 8 to 404, and 404 is also the right edge of the fourth
            // cell above.
            x += stepX * 0.5f;
        }
        cells.emplace_back(&DayCell(parent, {x, top - stepY * static_cast<float>(row)}, size));
        cells.back()->showRewardName = last;
    }
    return cells;
}

Engine::Button& ClaimButton(Engine::Transform& parent, Engine::Vector2 at) {
    return WideButton(parent, "Claim", at, kPinkFill, kTextClaim);
}

// The number of cells follows the packaged chain, so the views grow or shrink with it; if the
// chain loads empty, seven cells are built anyway.
int ChainDays() {
    const auto chain = LoadPackagedDailyRewards();
    return chain.empty() ? 7 : static_cast<int>(chain.size());
}

// Debug builds: the chain's clock moved, the chain reset, the scene loaded again.
DailyGiftViews::DebugControls MakeDebugControls(Engine::Transform& parent, Engine::Vector2 at) {
    Engine::GameObject* panel = nullptr;
    auto buttons = DailyDebugRow(parent, at, DailyGiftViews::kDebugCaptions, panel);
    // Filled by position: the order of kDebugCaptions and the member order of DebugControls must
    // change together, or a button ends up wired to another's action. At least four captions are
    // needed.
    return {panel, buttons[0], buttons[1], buttons[2], buttons[3]};
}

}  // namespace

void BuildPopupDailyGift(Engine::GameObject& root) {
    // The shell comes first because the panel, overlay, close button and flight layer used below
    // are its parts.
    const DailyPopupParts parts = BuildDailyPopupShell(root, {900, 1080}, kGold, kIconGift, "Gift", kTextDailyGift);
    Engine::RectTransform& panel = *parts.panel;
    PopupDailyGift& popup = root.AddComponent<PopupDailyGift>();
    popup.overlay = parts.overlay;
    popup.panel = &panel;
    popup.flightLayer = parts.layer;
    popup.buttonClose = parts.close;
    // The rows are centred at 170 and -96, so the lower one ends at -221, well clear of the claim
    // button at -420.
    popup.items = DayCells(panel.transform(), 170, ChainDays());
    popup.buttonClaim = &ClaimButton(panel.transform(), {0, -420}).gameObject();
    // Shares its place with the claim button, so only one of the two can be active without
    // overlapping.
    popup.textCountdown = &Label(Box("Countdown", panel.transform(), {0.5f, 0.5f}, {820, 80}, {0, -420}), "", 40,
                                 kCyan);
    popup.debug = MakeDebugControls(panel.transform(), {0, -600});  // under the panel, over the dimmed menu
    root.SetActive(false);
}

void BuildItemDailyRewardsUI(Engine::GameObject& root) {
    constexpr Engine::Vector2 kSize{800, 104};
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 1});  // placed by its top edge, one under another
    rect.SetSizeDelta(kSize);
    ItemDailyRewardsUI& cell = root.AddComponent<ItemDailyRewardsUI>();
    Engine::Image& background = Panel(Fill("Background", rect.transform()), kCell, 26);
    cell.imageBackground = &background;
    NeonEdge(Fill("Edge", rect.transform()), kViolet.WithAlpha(0.7f), 26, 3);
    // The columns are laid out by their centres within the 800 width: day 20 to 210, icon 230 to
    // 310, reward 330 to 570, and the state, measured from the right edge, 585 to 785. Widening
    // one means moving its neighbours.
    cell.textDay = &Label(Box("Day", rect.transform(), {0, 0.5f}, {190, 60}, {115, 0}), "", 34, kMuted, false);
    Engine::RectTransform& icon = Box("Icon", rect.transform(), {0, 0.5f}, {80, 80}, {270, 0});
    Engine::Image& image = icon.gameObject().AddComponent<Engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    cell.imageReward = &image;
    Engine::Text& reward = Label(Box("Reward", rect.transform(), {0, 0.5f}, {240, 60}, {450, 0}), "", 34,
                                 Engine::Color::White(), false);
    reward.bold = true;
    cell.textReward = &reward;
    cell.textState = &Label(Box("State", rect.transform(), {1, 0.5f}, {200, 56}, {-115, 0}), "", 32, kGold);
    cell.colorClaim = Engine::Color::Hex(0x3a1a6e, 0.98f);
    cell.colorMissed = Engine::Color::Hex(0x150d33, 0.95f);
    cell.colorSelected = Engine::Color::Hex(0x4a2a8e, 0.98f);
    cell.button = &root.AddComponent<Engine::Button>();
    root.AddComponent<RightToLeftLayout>();
}

void BuildDailyRewardsInterface(Engine::GameObject& root) {
    constexpr Engine::Vector2 kSize{900, 1330};
    const DailyPopupParts parts = BuildDailyPopupShell(root, kSize, kGold, kIconClock, "Calendar", kTextDailyGift);
    // Needs a Canvas already on the root, so it has to follow the shell call.
    root.GetComponent<Engine::Canvas>()->sortOrder = 460;  // over the gift popup that opens it
    Engine::RectTransform& panel = *parts.panel;
    DailyRewardsInterface& days = root.AddComponent<DailyRewardsInterface>();
    days.overlay = parts.overlay;
    days.panel = &panel;
    days.flightLayer = parts.layer;
    days.btnCloseWindow = parts.close;
    days.grid = &Box("Days", panel.transform(), {0.5f, 1}, {800, 0}, {0, -290});
    // Cells are 104 tall, so this step leaves 10 between them. Seven take 6 * 114 + 104 = 788:
    // from the grid's 375 above the panel's centre down to -413, just short of the countdown,
    // whose top is at -420. An eighth would run into it.
    days.cellStep = 114;
    days.txtTimeRemain = &Label(Box("Countdown", panel.transform(), {0.5f, 0.5f}, {820, 70}, {0, -455}), "", 38, kCyan);
    // Claim, Watch Video and Done are stacked on one spot, so at most one of them should be active
    // at a time.
    days.buttonClaim = &WideButton(panel.transform(), "Claim", {0, -555}, kPinkFill, kTextClaim);
    days.buttonWatchVideo = &WideButton(panel.transform(), "Watch Video", {0, -555}, kVioletFill,
                                        DailyTexts::kWatchVideo);
    days.buttonClose = &WideButton(panel.transform(), "Done", {0, -555}, kVioletFill, DailyTexts::kClose);
    // The gift claimed, over the days.
    Engine::RectTransform& reward = Fill("Reward", panel.transform());
    // Fully opaque and as large as the panel, so the days and buttons beneath do not show through.
    Panel(reward, kPanel.WithAlpha(1.0f), 48);
    Engine::RectTransform& icon = Box("Icon", reward.transform(), {0.5f, 0.5f}, {220, 220}, {0, 140});
    Engine::Image& image = icon.gameObject().AddComponent<Engine::Image>();
    image.preserveAspect = true;
    days.imageReward = &image;
    days.textReward = &Label(Box("Text", reward.transform(), {0.5f, 0.5f}, {820, 80}, {0, -40}), "", 46, kGold);
    days.btnCloseReward = &WideButton(reward.transform(), "Close", {0, -220}, kPinkFill, DailyTexts::kClose);
    // The icon, text and close button are all children of this object, so switching it alone shows
    // or hides the whole reward view.
    days.panelReward = &reward.gameObject();
    days.debug = MakeDebugControls(panel.transform(), {0, -740});  // under the panel, over the dimmed menu
    root.SetActive(false);
}

Menu_TabDailyGift& BuildTabDailyGift(Engine::RectTransform& container, Engine::RectTransform& flightLayer) {
    Engine::RectTransform& page = Fill("Daily Gift", container.transform());
    // A box of no size serves as the origin for the cells. It lies 120 above the page's centre, so
    // the rows sit at 380 and 114 on the page and the lower one ends at -11.
    Engine::RectTransform& centre = Box("Cells", page.transform(), {0.5f, 0.5f}, {0, 0}, {0, 120});
    std::vector<Engine::Handle<ItemDailyReward>> cells = DayCells(centre.transform(), 260, ChainDays());
    Engine::Button& claim = ClaimButton(page.transform(), {0, -340});
    // Takes the claim button's place, so the two are meant to alternate. The group is handed over
    // as well as the text, so it can be switched as one object.
    Engine::RectTransform& countdown = Box("Countdown", page.transform(), {0.5f, 0.5f}, {820, 90}, {0, -340});
    Engine::Text& text = Label(countdown, "", 42, kCyan);
    page.gameObject().SetActive(false);  // wakes below, with its parts in place
    Menu_TabDailyGift& tab = page.gameObject().AddComponent<Menu_TabDailyGift>();
    tab.items = std::move(cells);
    tab.buttonClaim = &claim;
    tab.countdownGroup = &countdown.gameObject();
    tab.textCountdown = &text;
    tab.flightLayer = &flightLayer;
    tab.debug = MakeDebugControls(page.transform(), {0, -480});
    // This wakes the tab, so its fields have to be assigned above: one set after this line would
    // still be empty when the tab wakes.
    page.gameObject().SetActive(true);
    return tab;
}

}  // namespace Tonvale
