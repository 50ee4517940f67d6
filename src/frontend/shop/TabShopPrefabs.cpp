// The shop tab's templates: the tab itself ("Prefabs/Tab_Shop": page buttons over a sliding
// indicator, the ball page and the currencies shelf) and its ball item ("Prefabs/ItemBall").
#include "frontend/shop/TabShopPrefabs.h"

#include <array>

#include "frontend/kit/NeonUi.h"
#include "frontend/shop/BallPreviewPool.h"
#include "frontend/shop/ItemBall.h"
#include "frontend/shop/Menu_TabShop.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"

namespace Tonvale {

using namespace NeonUi;

namespace {

// Size of one ball item, used by both the grid and the item template. Three columns and two gaps
// of 20 make 1000 units, which must stay within the 1020 of the "Balls" content.
constexpr Engine::Vector2 kBallCell{320, 400};
constexpr int kTextBalls = 31, kTextSelect = 32, kTextSelected = 33, kTextGems = 24, kTextFreeGems = 28,
              kTextWatchVideo = 27, kTextExchange = 30;

// A shelf card: a lit panel with a neon edge.
Engine::RectTransform& Card(const char* name, Engine::Transform& parent, Engine::Vector2 size, Engine::Vector2 offset,
                            Engine::Color edge) {
    // The anchor is the middle of the parent's top edge and the offset goes to the card's centre,
    // so y is negative: height 300 at y -170 covers 20 to 320 units below the top. The glow
    // reaches 20 units past the card on each side.
    Engine::RectTransform& card = Box(name, parent, {0.5f, 1}, size, offset);
    Glow(Box("Glow", card.transform(), {0.5f, 0.5f}, size + Engine::Vector2{40, 40}), edge.WithAlpha(0.28f), 40);
    Panel(Fill("Body", card.transform()), kCell, 32);
    NeonEdge(Fill("Edge", card.transform()), edge.WithAlpha(0.85f), 32, 3);
    return card;
}

// An amount with its currency glyph: "x20" beside a gem.
Engine::Text& Price(Engine::Transform& parent, Engine::Vector2 at, Engine::Vector2 offset, const char* glyph,
                    Engine::Color tint, int size) {
    // The glyph takes the box's first 80 units and the amount starts at 85, so a longer number
    // grows to the right and never moves the glyph. "x0" is a placeholder; the returned text is
    // what the tab keeps to write the real amount.
    Engine::RectTransform& box = Box("Price", parent, at, {260, 90}, offset);
    Icon(Box("Icon", box.transform(), {0, 0.5f}, {80, 80}, {40, 0}), glyph, size + 8, tint);
    Engine::Text& amount = Label(Box("Amount", box.transform(), {0, 0.5f}, {180, 80}, {175, 0}), "x0", size, tint,
                                 false);
    amount.bold = true;
    return amount;
}

// Builds the scrolling grid but puts no balls in it: the tab receives the container and the
// preview pool.
void BuildItemPage(Engine::RectTransform& page, Menu_TabShop& tab) {
    Engine::RectTransform& view = Fill("Scroll View", page.transform(), 0, 0, 0, 20);
    // Fully transparent: it draws nothing but gives the view a surface that can catch a drag in
    // the gaps between items.
    view.gameObject().AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    view.gameObject().AddComponent<Engine::RectMask>();
    Engine::ScrollRect& scroll = view.gameObject().AddComponent<Engine::ScrollRect>();
    // The height of 10 is only a start value, as the fitter below replaces it with what the grid
    // needs. Seven balls make three rows: 3 × 400 + 2 × 24 = 1248 units, plus the padding.
    Engine::RectTransform& content = Box("Balls", view.transform(), {0.5f, 1}, {1020, 10});
    // With the pivot on the top edge, the content grows downwards as rows are added and the first
    // row stays in place.
    content.SetPivot({0.5f, 1});
    auto& grid = content.gameObject().AddComponent<Engine::GridLayoutGroup>();
    grid.cellSize = kBallCell;
    grid.spacing = {20, 24};
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.padding = {0, 0, 16, 40};
    content.gameObject().AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::Fit::PreferredSize;
    scroll.content = &content;
    tab.ballContainer = &content.gameObject();
    BallPreviewPool& pool = page.gameObject().AddComponent<BallPreviewPool>();
    pool.viewport = &view;
    // Rows repeat every 424 units (cell 400, gap 24). A smaller cell or gap lets more rows into
    // view, so this count has to follow.
    pool.poolSize = 15;  // five rows of three are on screen at most
    tab.previews = &pool;
}

// Places everything at fixed distances from the page's top, without scrolling: the offer at 20 to
// 320, the exchange heading at 340 to 420, then cards from 425, 685 and 945, the last ending at
// 1175. Making one block taller means moving those below it by hand.
void BuildCurrencyPage(Engine::RectTransform& page, Menu_TabShop& tab) {
    // The gem video offer.
    Engine::RectTransform& offer = Card("Free Gem", page.transform(), {1000, 300}, {0, -170}, kCyan);
    // Title, gem amount and videos-left line have different widths, so their x offsets differ to
    // give one left edge: 320 - 560 / 2 = 40, and 170 - 260 / 2 = 40 for the amount.
    Localised(Box("Title", offer.transform(), {0, 1}, {560, 70}, {320, -55}), kTextFreeGems, 46, kCyan, false).bold =
        true;
    tab.freeGemText = &Price(offer.transform(), {0, 0.5f}, {170, -20}, kIconDiamond, kCyan, 64);
    Engine::Text& left = Label(Box("Left Today", offer.transform(), {0, 0}, {560, 56}, {320, 45}), "", 32, kMuted,
                               false);
    tab.freeGemLeftText = &left;
    Engine::RectTransform& watch = Box("Watch", offer.transform(), {1, 0.5f}, {340, 120}, {-210, -10});
    tab.freeGemButton = &MakeButton(watch, kPinkFill, Engine::Color::White().WithAlpha(0.7f), 60);
    Icon(Box("Play", watch.transform(), {0, 0.5f}, {70, 70}, {55, 0}), kIconPlay, 40, Engine::Color::White());
    Localised(Fill("Label", watch.transform(), 90, 0, 16, 0), kTextWatchVideo, 34, Engine::Color::White()).bold = true;
    // The handle is the whole card, so switching it off hides the title, amount and button
    // together. The exchange cards keep their places, since their offsets don't depend on it.
    tab.freeGemItem = &offer.gameObject();

    // The exchange shelf: pay gems, receive coins.
    Localised(Box("Exchange", page.transform(), {0.5f, 1}, {1000, 80}, {0, -380}), kTextExchange, 48, kGold).bold =
        true;
    // One index ties a card's gem text, coin text and button together across the three arrays. It
    // runs from 0 here, while the tab's Convert counts from 1.
    for (int k = 0; k < 3; ++k) {
        Engine::RectTransform& card = Card("Conversion", page.transform(), {1000, 230},
                                           {0, -540.0f - 260.0f * static_cast<float>(k)}, kGold);
        // Across the 1000 units of the card: gems from 30, the arrow centred at 350, coins from
        // 390, and the button from 730 to 970.
        tab.convertGemTexts[k] = &Price(card.transform(), {0, 0.5f}, {160, 0}, kIconDiamond, kCyan, 52);
        Icon(Box("Arrow", card.transform(), {0.5f, 0.5f}, {90, 90}, {-150, 0}), kIconPlay, 44, kMuted);
        tab.convertCoinTexts[k] = &Price(card.transform(), {0.5f, 0.5f}, {20, 0}, kIconCoin, kGold, 52);
        Engine::RectTransform& go = Box("Convert", card.transform(), {1, 0.5f}, {240, 110}, {-150, 0});
        tab.convertButtons[k] = &MakeButton(go, kVioletFill, kGold, 55);
        Localised(Fill("Label", go.transform(), 12, 0, 12, 0), kTextExchange, 36, Engine::Color::White()).bold = true;
    }

    // Debug builds: fill the purse.
    Engine::RectTransform& debug = Box("Debug Panel", page.transform(), {0.5f, 0}, {700, 90}, {0, 60});
    const std::array<Engine::Color, 2> tints{kGold, kCyan};
    const std::array<const char*, 2> glyphs{kIconCoin, kIconDiamond};
    // The first button is for coins and the second for gems, at x -170 and 170, which leaves 20
    // units between them. The "+1000" caption is fixed text, so a change of the tab's kDebugAmount
    // needs a change here too.
    for (int i = 0; i < 2; ++i) {
        Engine::RectTransform& rect = Box("Debug Add", debug.transform(), {0.5f, 0.5f}, {320, 80},
                                          {-170.0f + 340 * i, 0});
        Engine::Button& button = MakeButton(rect, kPanel, tints[i], 40);
        Label(Fill("Label", rect.transform(), 10, 0, 90, 0), "+1000", 32, tints[i]).bold = true;
        Icon(Box("Icon", rect.transform(), {1, 0.5f}, {60, 60}, {-70, 0}), glyphs[i], 34, tints[i]);
        (i == 0 ? tab.debugCoinButton : tab.debugGemButton) = &button;
    }
    tab.debugPanel = &debug.gameObject();
}

}  // namespace

// The tab component is added before the pages because both page builders write their handles into
// it. Both pages are left active here; which one shows is the tab's matter.
void BuildTabShop(Engine::GameObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.Stretch();
    Menu_TabShop& tab = root.AddComponent<Menu_TabShop>();

    // Page buttons: the indicator's x is page × 360 − 360 in the row, whose middle is between them.
    Engine::RectTransform& row = Box("Page Buttons", root.transform(), {0.5f, 1}, {720, 110}, {180, -75});
    // Created before the buttons so that it lies under them, and placed at x -360, the position of
    // page 0.
    Engine::RectTransform& indicator = Box("Tab Indicator", row.transform(), {0.5f, 0.5f}, {340, 96}, {-360, 0});
    Glow(Box("Glow", indicator.transform(), {0.5f, 0.5f}, {370, 126}), kPink.WithAlpha(0.5f), 48);
    Panel(Fill("Fill", indicator.transform()), kPink.WithAlpha(0.35f), 48);
    tab.tabIndicator = &indicator;
    const std::array<int, 2> captions{kTextBalls, kTextGems};
    for (int page = 0; page < 2; ++page) {
        // The row itself is shifted 180 to the right, so x -360 and 0 land at -180 and 180, evenly
        // about the tab's middle. The step of 360 must equal the tab's kIndicatorStep, or the
        // highlight would stop beside its button.
        Engine::RectTransform& button = Box("Page Button", row.transform(), {0.5f, 0.5f}, {340, 96},
                                            {-360.0f + 360 * page, 0});
        // The clear fill lets the indicator show through; an opaque button would cover it.
        Engine::Button& b = MakeButton(button, Engine::Color::Clear(), kViolet.WithAlpha(0.8f), 48);
        Localised(Fill("Label", button.transform(), 10, 0, 10, 0), captions[page], 40, Engine::Color::White()).bold =
            true;
        (page == 0 ? tab.itemTabButton : tab.currencyTabButton) = &b;
    }

    // The top inset of 150 keeps the page below the page buttons, which end 130 units down. The
    // currency page uses the same inset.
    Engine::RectTransform& items = Fill("Item Page", root.transform(), 0, 0, 0, 150);
    BuildItemPage(items, tab);
    tab.itemPage = &items.gameObject();
    Engine::RectTransform& currencies = Fill("Currency Page", root.transform(), 0, 0, 0, 150);
    BuildCurrencyPage(currencies, tab);
    tab.currencyPage = &currencies.gameObject();
}

void BuildItemBall(Engine::GameObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta(kBallCell);
    ItemBall& item = root.AddComponent<ItemBall>();
    Engine::Image& background = Panel(Fill("Background", root.transform()), kCell, 30);
    item.background = &background;
    // Both states share one sprite, so the ball in use stands out by its background colour, frame
    // and label.
    item.normalSprite = item.inUseSprite = background.sprite;
    item.normalColor = kCell;
    item.inUseColor = Engine::Color::Hex(0x3a1f7a, 0.98f);
    NeonEdge(Fill("Edge", root.transform()), kViolet.WithAlpha(0.6f), 30, 3);
    // Follows the same outline as the plain edge above but is twice as thick, 6 against 3, so it
    // covers that edge while shown.
    item.inUseFrame = &NeonEdge(Fill("In Use Frame", root.transform()), kCyan, 30, 6).gameObject();

    Engine::Image& icon =
        Box("Icon", root.transform(), {0.5f, 1}, {220, 220}, {0, -130}).gameObject().AddComponent<Engine::Image>();
    icon.preserveAspect = true;
    // The picture is no touch target, so it doesn't take touches meant for what lies beneath it.
    icon.raycastTarget = false;
    item.icon = &icon;
    Engine::RectTransform& price = Box("Price Icon", root.transform(), {0, 0}, {50, 50}, {40, 40});
    Icon(price, kIconCoin, 30, kGold);
    item.priceIcon = &price.gameObject();
    item.priceText = &Label(Box("Price", root.transform(), {0, 0}, {150, 50}, {130, 40}), "", 30, kGold);

    // This button, the "In Use" label and the three unlock buttons share one rectangle at the
    // bottom of the item, so only one of them can sensibly show at a time.
    Engine::RectTransform& select = Box("Select", root.transform(), {0.5f, 0}, {250, 84}, {0, 62});
    item.selectButton = &MakeButton(select, kVioletFill, kCyan, 42);
    Localised(Fill("Label", select.transform(), 10, 0, 10, 0), kTextSelect, 34, Engine::Color::White()).bold = true;
    Engine::RectTransform& inUse = Box("In Use", root.transform(), {0.5f, 0}, {250, 84}, {0, 62});
    Engine::Text& label = Localised(inUse, kTextSelected, 36, kCyan);
    label.bold = true;
    item.inUseLabel = &label;

    // The unlock buttons exist for the record's unlock types; every ball is available, so they stay hidden.
    const std::array<Engine::Handle<Engine::Button>*, 3> locked{&item.buyButton, &item.videoButton,
                                                                &item.missionButton};
    // Goes through pointers to the item's handles, so one body builds all three buttons and stores
    // each in its own member.
    for (auto* slot : locked) {
        Engine::RectTransform& b = Box("Unlock", root.transform(), {0.5f, 0}, {250, 84}, {0, 62});
        *slot = &MakeButton(b, kPanel, kGold, 42);
        // Hidden at once because it lies exactly over the select button and would cover it.
        b.gameObject().SetActive(false);
    }
}

}  // namespace Tonvale
