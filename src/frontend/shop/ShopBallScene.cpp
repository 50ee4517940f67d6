// The "ShopBall" scene and its templates: the ball item of the scene ("Prefabs/ItemBallShop") and
// the ball shop popup ("Prefabs/PopupShopBall"). Pages of nine balls (three by three) side by side
// in a snapping scroll view, one page container and one indicator dot per page of the catalogue.
#include <algorithm>

#include "frontend/FrontendScenes.h"
#include "frontend/kit/FixTopIphoneX.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/kit/ScrollRectSnap.h"
#include "frontend/menu/CurencyController.h"
#include "frontend/shop/BallPreviewPool.h"
#include "frontend/shop/BallShopController.h"
#include "frontend/shop/ItemBallShop.h"
#include "frontend/shop/PopupShopBall.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiShapes.h"
#include "player/BallData.h"
#include "player/GameResources.h"
#include "player/Localization.h"

namespace Tonvale {

using namespace NeonUi;

namespace {

constexpr Engine::Vector2 kPageSize{1000, 1290};
constexpr Engine::Vector2 kCellSize{310, 410};
constexpr Engine::Vector2 kCellSpacing{35, 30};
constexpr float kPreviewSize = 250;
constexpr int kTextBalls = 31, kTextSelected = 33, kTextCoins = 23, kTextGems = 24;
constexpr float kReferenceHeight = 1920;
constexpr float kTopBarHeight = 150, kTitleY = 220, kTitleHeight = 100;
constexpr float kTogglesY = 250, kShortTogglesY = 70, kToggleHeight = 60, kShortGap = 20;
constexpr float kViewY = -30, kDebugY = 120, kDebugHeight = 100;

// In a room shorter than the reference (a notch and a home bar on a landscape window) the grid
// would run into its page toggles: they move down to the bottom edge and the grid stands between
// them and the title (above the debug panel while it shows). Where even then it does not fit, the
// title gives way, and only a room shorter still scales the grid down, so the texts keep their
// size as long as they can.
class ShortRoomLayout final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::RectTransform> room, view, toggles, title, debug;

    void Update() override {
        Engine::RectTransform *r = room.Get(), *v = view.Get(), *t = toggles.Get(), *heading = title.Get();
        if (!r || !v || !t || !heading) return;
        const float height = r->rect().height;
        const Engine::RectTransform* panel = debug.Get();
        const bool debugShown = panel && panel->gameObject().activeSelf();
        if (height == laidFor_ && debugShown == debugShown_) return;
        laidFor_ = height;
        debugShown_ = debugShown;
        if (height >= kReferenceHeight - 0.5f) {
            Place(*v, *t, *heading, kViewY, kTogglesY, 1, true);
            return;
        }
        const float togglesY = debugShown ? kDebugY + (kDebugHeight + kToggleHeight) * 0.5f + kShortGap
                                          : kShortTogglesY;
        const float bottom = togglesY + kToggleHeight * 0.5f + kShortGap;
        const bool titled = height - (kTitleY + kTitleHeight * 0.5f) - kShortGap - bottom >= kPageSize.y;
        const float top = height - (titled ? kTitleY + kTitleHeight * 0.5f : kTopBarHeight) - kShortGap;
        const float scale = std::min(1.0f, (top - bottom) / kPageSize.y);
        Place(*v, *t, *heading, (top + bottom - height) * 0.5f, togglesY, scale, titled);
    }

private:
    static void Place(Engine::RectTransform& v, Engine::RectTransform& t, Engine::RectTransform& heading, float viewY,
                      float togglesY, float scale, bool titled) {
        v.SetAnchoredPosition({0, viewY});
        v.transform().SetLocalScale({scale, scale, 1});
        t.SetAnchoredPosition({0, togglesY});
        heading.gameObject().SetActive(titled);
    }

    float laidFor_ = -1;
    bool debugShown_ = false;
};

// A coin or gem amount that follows the store.
Engine::Text& Amount(Engine::Transform& parent, Engine::Vector2 offset, const char* glyph, Engine::Color tint) {
    Engine::RectTransform& pill = Box("Pill", parent, {0, 0.5f}, {260, 84}, offset);
    Panel(pill, Engine::Color::Hex(0x120a2e, 0.9f), 42);
    NeonEdge(Fill("Edge", pill.transform()), tint.WithAlpha(0.8f), 42, 3);
    Icon(Box("Icon", pill.transform(), {0, 0.5f}, {64, 64}, {44, 0}), glyph, 40, tint);
    Engine::Text& amount = Label(Box("Amount", pill.transform(), {0.5f, 0.5f}, {160, 64}, {25, 0}), "0", 38,
                                 Engine::Color::White());
    amount.bold = true;
    return amount;
}

Engine::Button& DebugButton(Engine::Transform& parent, Engine::Vector2 offset, int row, Engine::Color tint) {
    Engine::RectTransform& rect = Box("Debug Add", parent, {0.5f, 0.5f}, {300, 80}, offset);
    Engine::Button& button = MakeButton(rect, kPanel, tint, 40);
    Engine::Text& label = Label(Fill("Label", rect.transform(), 10, 0, 10, 0), "+1000 ", 32, tint);
    label.SetText("+1000 " + Localization::Text(row));
    return button;
}

}  // namespace

void BuildItemBallShop(Engine::GameObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta(kCellSize);
    ItemBallShop& item = root.AddComponent<ItemBallShop>();

    Engine::RectTransform& frame = Box("Selected Frame", root.transform(), {0.5f, 0.5f},
                                       kCellSize + Engine::Vector2{36, 36});
    Glow(frame, kPink.WithAlpha(0.75f), 40);
    NeonEdge(Box("Edge", frame.transform(), {0.5f, 0.5f}, kCellSize + Engine::Vector2{8, 8}), kPink, 34, 5);
    item.selectedFrame = &frame.gameObject();

    Engine::RectTransform& body = Fill("Body", root.transform());
    item.button = &MakeButton(body, kCell, kViolet.WithAlpha(0.7f), 30);
    // A soft stage light under the ball.
    Engine::Image& halo = Box("Halo", body.transform(), {0.5f, 1}, {kPreviewSize + 20, kPreviewSize + 20}, {0, -160})
                              .gameObject()
                              .AddComponent<Engine::Image>();
    halo.sprite = Engine::UiShapes::Disc(128);
    halo.SetColor(kViolet.WithAlpha(0.16f));
    halo.raycastTarget = false;
    Engine::Image& preview = Box("Icon", body.transform(), {0.5f, 1}, {kPreviewSize, kPreviewSize}, {0, -160})
                                 .gameObject()
                                 .AddComponent<Engine::Image>();
    preview.preserveAspect = true;
    preview.raycastTarget = false;
    item.icon = &preview;
    Engine::Text& name = Label(Box("Name", body.transform(), {0.5f, 0}, {290, 56}, {0, 92}), "", 34,
                               Engine::Color::White());
    name.bold = true;
    item.nameText = &name;

    Engine::RectTransform& lock = Box("Lock", body.transform(), {1, 1}, {60, 60}, {-40, -40});
    Icon(lock, kIconStar, 34, kMuted);
    item.lockMark = &lock.gameObject();

    // The ball in use: a lit pill with the word and a check-like dot.
    Engine::RectTransform& inUse = Box("In Use", body.transform(), {0.5f, 0}, {250, 56}, {0, 40});
    Panel(inUse, kCyan.WithAlpha(0.9f), 28);
    Localised(Fill("Label", inUse.transform(), 10, 0, 10, 0), kTextSelected, 30, Engine::Color::Hex(0x120a2e)).bold =
        true;
    item.inUseMark = &inUse.gameObject();
}

void BuildPopupShopBall(Engine::GameObject& root) {
    root.AddComponent<Engine::RectTransform>().Stretch();
    PopupShopBall& popup = root.AddComponent<PopupShopBall>();
    Engine::RectTransform& dim = Fill("Overlay", root.transform());
    dim.fillsScreen = true;
    Panel(dim, kDim, 0);
    Engine::RectTransform& panel = Box("Panel", root.transform(), {0.5f, 0.5f}, {860, 560});
    Glow(Box("Glow", panel.transform(), {0.5f, 0.5f}, {930, 630}), kPink.WithAlpha(0.6f), 56);
    Panel(Fill("Body", panel.transform()), kPanel, 48);
    Localised(Box("Title", panel.transform(), {0.5f, 1}, {760, 90}, {0, -80}), kTextBalls, 52, kPink).bold = true;
    popup.overlay = &dim;
    popup.panel = &panel;
    root.SetActive(false);
}

void BuildShopBall() {
    BuildPersistentServices();
    Engine::RenderSettings::Reset();
    Engine::GameObject& shopObject = MakeScreen("Shop Canvas", "Ball Shop");
    BallShopController& shop = shopObject.AddComponent<BallShopController>();
    BallPreviewPool& pool = shopObject.AddComponent<BallPreviewPool>();
    shop.previews = &pool;

    // Title bar: the amounts, the title and the close button.
    Engine::RectTransform& top = Box("Top Bar", shopObject.transform(), {0.5f, 1}, {1080, kTopBarHeight},
                                     {0, -kTopBarHeight * 0.5f});
    CurencyController& currency = top.gameObject().AddComponent<CurencyController>();
    currency.coinText = &Amount(top.transform(), {170, 0}, kIconCoin, kGold);
    currency.gemText = &Amount(top.transform(), {460, 0}, kIconDiamond, kCyan);
    Engine::RectTransform& close = Box("Close", top.transform(), {1, 0.5f}, {110, 110}, {-80, 0});
    shop.closeButton = &MakeButton(close, kPanel, kPink, 55);
    Icon(Fill("Icon", close.transform()), kIconClose, 56, kPink);
    Engine::Text& title = Localised(Box("Title", shopObject.transform(), {0.5f, 1}, {900, kTitleHeight}, {0, -kTitleY}),
                                    kTextBalls, 72, kPink);
    title.bold = true;

    // The pages: containers side by side in the snapping view.
    // The objects of a scene wake once it is built, so the catalogue is read here if the game
    // resources have not read theirs yet (a start straight in this scene).
    const GameResources* resources = GameResources::Exists() ? GameResources::Instance() : nullptr;
    shop.ballData = resources && resources->ballData ? resources->ballData : BallData::LoadPackaged();
    const int balls = shop.ballData ? static_cast<int>(shop.ballData->balls.size()) : 0;
    const int pages = BallShopController::PageCount(balls);
    Engine::RectTransform& view = Box("Scroll View", shopObject.transform(), {0.5f, 0.5f}, kPageSize, {0, kViewY});
    view.gameObject().AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    view.gameObject().AddComponent<Engine::RectMask>();
    ScrollRectSnap& snap = view.gameObject().AddComponent<ScrollRectSnap>();
    snap.horizontal = true;
    snap.vertical = false;
    snap.horizontalPages = pages;
    snap.verticalPages = 1;
    snap.inertia = false;
    Engine::RectTransform& content = Box("Content", view.transform(), {0, 0.5f}, {kPageSize.x * pages, kPageSize.y});
    content.SetPivot({0, 0.5f});
    content.SetAnchoredPosition({0, 0});
    snap.content = &content;
    pool.viewport = &view;
    for (int p = 0; p < pages; ++p) {
        Engine::RectTransform& page = Box("Page", content.transform(), {0, 0.5f}, kPageSize,
                                          {kPageSize.x * (static_cast<float>(p) + 0.5f), 0});
        auto& grid = page.gameObject().AddComponent<Engine::GridLayoutGroup>();
        grid.cellSize = kCellSize;
        grid.spacing = kCellSpacing;
        grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 3;
        shop.pageContainers.emplace_back(&page.gameObject());
    }

    // The page indicator under the view.
    Engine::RectTransform& dots = Box("Page Toggles", shopObject.transform(), {0.5f, 0}, {80.0f * pages, kToggleHeight},
                                      {0, kTogglesY});
    for (int p = 0; p < pages; ++p) {
        Engine::RectTransform& dot = Box("Page Toggle", dots.transform(), {0, 0.5f}, {44, 44}, {40.0f + 80 * p, 0});
        Engine::Image& off = dot.gameObject().AddComponent<Engine::Image>();
        off.sprite = Engine::UiShapes::Ring(44, 4);
        off.SetColor(kMuted);
        off.raycastTarget = false;
        Engine::Image& on = Fill("On", dot.transform(), 6, 6, 6, 6).gameObject().AddComponent<Engine::Image>();
        on.sprite = Engine::UiShapes::Disc(32);
        on.SetColor(kPink);
        on.raycastTarget = false;
        Engine::Toggle& toggle = dot.gameObject().AddComponent<Engine::Toggle>();
        toggle.checkmark = &on;
        // It shows the page (the view is swiped): nothing to tap, so its images catch no touch.
        shop.pageToggles.emplace_back(&toggle);
    }

    // Debug builds: a panel that fills the purse.
    Engine::RectTransform& debug = Box("Debug Panel", shopObject.transform(), {0.5f, 0}, {700, kDebugHeight},
                                       {0, kDebugY});
    shop.debugCoinButton = &DebugButton(debug.transform(), {-175, 0}, kTextCoins, kGold);
    shop.debugGemButton = &DebugButton(debug.transform(), {175, 0}, kTextGems, kCyan);
    shop.debugPanel = &debug.gameObject();

    ShortRoomLayout& fit = shopObject.AddComponent<ShortRoomLayout>();
    fit.room = Engine::RectTransform::Of(shopObject);
    fit.view = &view;
    fit.toggles = &dots;
    fit.title = &title.rectTransform();
    fit.debug = &debug;
}

}  // namespace Tonvale
