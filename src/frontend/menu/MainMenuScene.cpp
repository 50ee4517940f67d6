// The "Main Menu" scene: backdrop, the safe-area panel with the currency bar, the music tab (song
// list, filter bar, search) and the tab bar.
#include <array>

#include "frontend/FrontendScenes.h"
#include "frontend/kit/FixTopIphoneX.h"
#include "frontend/kit/MenuRows.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/kit/RightToLeftLayout.h"
#include "frontend/menu/CurencyController.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/music/FollowScrollviewGenrer.h"
#include "frontend/music/Menu_TabMusic.h"
#include "frontend/music/OwnSongPrefabs.h"
#include "frontend/music/SongListPrefabs.h"
#include "frontend/music/SongListTexts.h"
#include "frontend/music/UISongList.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"

namespace Tonvale {

using namespace NeonUi;

namespace {

constexpr float kTopBarHeight = 150;
constexpr float kTabBarHeight = 190;
// With 150 and 190 taken from 1920 the pages are left 1580 units. MenuRows::kTabHeight has to
// change together with either bar height, or the build stops here.
static_assert(MenuRows::kTabHeight == 1920 - kTopBarHeight - kTabBarHeight, "the pages' reference room");
constexpr float kGenreBarHeight = 180;
// The door is 120 high and centred 80 below the top bar, so it ends 140 below the tab's top;
// pinning at 150 leaves a gap of 10.
constexpr float kGenreBarPinnedTop = 150;  // below the music tab's top: clear of the ball-shop door
constexpr Engine::Color kBarBackdrop = Engine::Color::Hex(0x120a2e);

// One pill of the currency bar: icon, amount and an add button.
Engine::Text& CurrencyPill(Engine::Transform& parent, Engine::Vector2 offset, const char* glyph, Engine::Color tint,
                           Engine::Button*& add) {
    Engine::RectTransform& pill = Box("Pill", parent, {1, 0.5f}, {300, 90}, offset);
    Panel(pill, Engine::Color::Hex(0x120a2e, 0.9f), 45);
    Engine::Image& edge = Fill("Edge", pill.transform()).gameObject().AddComponent<Engine::Image>();
    edge.sprite = Engine::UiShapes::RoundedOutline(45, 3);
    edge.type = Engine::Image::Type::Sliced;
    edge.raycastTarget = false;
    edge.SetColor(tint.WithAlpha(0.8f));
    Icon(Box("Icon", pill.transform(), {0, 0.5f}, {70, 70}, {48, 0}), glyph, 44, tint);
    Engine::Text& amount = Label(Box("Amount", pill.transform(), {0.5f, 0.5f}, {150, 70}, {-5, 0}), "0", 40,
                                 Engine::Color::White());
    amount.bold = true;
    Engine::RectTransform& plus = Box("Add", pill.transform(), {1, 0.5f}, {70, 70}, {-42, 0});
    Engine::Image& disc = plus.gameObject().AddComponent<Engine::Image>();
    disc.sprite = Engine::UiShapes::Disc(70);
    disc.SetColor(tint);
    Icon(Fill("Plus", plus.transform()), kIconPlus, 36, Engine::Color::Hex(0x120a2e));
    // Handed back through the reference parameter, because the click belongs to the controller,
    // which BuildTopBar has and this function doesn't. Each call sets it, so the caller's null
    // pointers are filled before they are used.
    add = &plus.gameObject().AddComponent<Engine::Button>();
    return amount;
}

// Builds the logo, both currency pills and the two corner buttons. The corner buttons are children
// of safe, not of the bar, so the bar's mirroring doesn't reach them and each carries a
// RightToLeftLayout of its own that moves the button itself.
void BuildTopBar(Engine::Transform& safe, MainMenu& menu) {
    Engine::RectTransform& bar = Box("Top Bar", safe, {0.5f, 1}, {1080, kTopBarHeight}, {0, -kTopBarHeight / 2});
    bar.gameObject().AddComponent<RightToLeftLayout>();
    Label(Box("Logo", bar.transform(), {0, 0.5f}, {360, 90}, {210, 0}), "BEATBOUND", 52, kPink).bold = true;
    CurencyController& currency = bar.gameObject().AddComponent<CurencyController>();
    Engine::Button* addCoin = nullptr;
    Engine::Button* addGem = nullptr;
    // The offsets are pill centres measured from the bar's right edge. At 300 wide the coins cover
    // -670 to -370 and the gems -340 to -40, so 30 units part them; the coins start 20 to the
    // right of the logo's box, which ends at 390.
    currency.coinText = &CurrencyPill(bar.transform(), {-520, 0}, kIconCoin, kGold, addCoin);
    currency.gemText = &CurrencyPill(bar.transform(), {-190, 0}, kIconDiamond, kCyan, addGem);
    Engine::Handle<CurencyController> handle(&currency);
    addCoin->onClick.Subscribe([handle] {
        if (CurencyController* c = handle.Get()) c->OnAddCoin_Click();
    });
    addGem->onClick.Subscribe([handle] {
        if (CurencyController* c = handle.Get()) c->OnAddGem_Click();
    });
    // The ball shop door.
    Engine::RectTransform& shop = Box("Ball Shop", safe, {1, 1}, {120, 120}, {-80, -kTopBarHeight - 80});
    menu.ballShopButton = &MakeButton(shop, kPanel, kPink, 60);
    Icon(Fill("Icon", shop.transform()), kIconBall, 64, kPink);
    // The daily quests beside it, with their badge.
    Engine::RectTransform& quests = Box("Daily Quests", safe, {1, 1}, {120, 120}, {-220, -kTopBarHeight - 80});
    // MainMenu::SwitchTab uses this handle to keep the button active on the music tab alone. Its
    // centre is 140 left of the door's and both are 120 wide, so 20 units lie between them.
    menu.dailyQuestButton = &MakeButton(quests, kPanel, kCyan, 60);
    Icon(Fill("Icon", quests.transform()), kIconCheck, 60, kCyan);
    Engine::RectTransform& badge = Box("Badge", quests.transform(), {1, 1}, {44, 44}, {-12, -12});
    Engine::Image& dot = badge.gameObject().AddComponent<Engine::Image>();
    dot.sprite = Engine::UiShapes::Disc(44);
    dot.SetColor(kGold);
    dot.raycastTarget = false;
    menu.dailyQuestBadge = &badge.gameObject();
    // In Persian the header's disc stands on the right: the corner buttons go to the left corner.
    for (Engine::RectTransform* corner : {&shop, &quests}) corner->gameObject().AddComponent<RightToLeftLayout>(true);
}

// Builds the song list, then the filter bar that lies over it, then the shuffle indicator and
// loading text. The links are set in a last block, because the tab and the song list refer to each
// other and to parts made before them.
void BuildMusicTab(Engine::Transform& tabs, MainMenu& menu) {
    Engine::RectTransform& music = Fill("Tab Music", tabs);
    Menu_TabMusic& tab = music.gameObject().AddComponent<Menu_TabMusic>();
    menu.tabs[0].content = &music.gameObject();

    Engine::RectTransform& view = Fill("Scroll View", music.transform());
    Engine::Image& viewImage = view.gameObject().AddComponent<Engine::Image>();
    viewImage.SetColor(Engine::Color::Clear());
    view.gameObject().AddComponent<Engine::RectMask>();
    Engine::ScrollRect& scroll = view.gameObject().AddComponent<Engine::ScrollRect>();
    Engine::RectTransform& content = Box("Content", view.transform(), {0.5f, 1}, {1080, 10});
    content.SetPivot({0.5f, 1});
    scroll.content = &content;
    Engine::RecyclingListView& list = view.gameObject().AddComponent<Engine::RecyclingListView>();
    list.spacing = 14;
    list.paddingTop = 20;
    list.paddingBottom = 40;
    list.defaultItemHeight = kSongCellHeight;
    list.RegisterTemplate("Top_Music", BuildTopMusic);
    list.RegisterTemplate("UI_Song_Item", BuildSongCell);
    list.RegisterTemplate(kAddSongTemplate, BuildAddSongRow);
    list.RegisterTemplate(kImportRowTemplate, BuildImportRow);
    // The marker rides on the scrolling content while the anchor below stays fixed to the tab.
    // Both start from the same top edge, so the distance between them tells how far the list has
    // been pulled.
    Engine::RectTransform& marker = Box("Pull Marker", content.transform(), {0.5f, 1}, {1, 1});
    // Where the first cell would be: why there is none.
    Engine::Text& empty = Localised(
        Box("Empty Note", content.transform(), {0.5f, 1}, {900, 160}, {0, -(list.paddingTop + kTopMusicHeight + 100)}),
        SongListTexts::kNoSongsFound, 40, kMuted);
    empty.wrap = true;  // two lines before it shrinks (CJK breaks between characters)
    Engine::RectTransform& anchor = Box("Pull Anchor", music.transform(), {0.5f, 1}, {1, 1});

    // The filter bar: search box over a row of filter buttons, following the header up until it
    // meets its limit under the ball-shop door, where it stays while the songs scroll under it. It
    // is opaque, and the cells are clipped to below the limit, so no song shows over or around it.
    const float barY = -(20 + kGenreBarTop);
    // An invisible rectangle centred at 150 + 90 = 240, so it spans 150 to 330 below the tab's
    // top. The filter bar and the song list are both given it, which keeps the bar's stopping
    // place and the cells' clipping on one figure.
    Engine::RectTransform& limit = Box("Genre Limit", music.transform(), {0.5f, 1}, {1080, kGenreBarHeight},
                                       {0, -(kGenreBarPinnedTop + kGenreBarHeight / 2)});
    // The 20 in barY repeats list.paddingTop, where the header cell begins. Change one without the
    // other and the bar no longer starts in line with the header.
    Engine::RectTransform& bar = Box("Genre Bar", music.transform(), {0.5f, 1}, {1080, kGenreBarHeight}, {0, barY});
    Panel(bar, kBarBackdrop, 0);
    Engine::Image& barEdge =
        Box("Edge", bar.transform(), {0.5f, 0}, {1080, 3}, {0, 1.5f}).gameObject().AddComponent<Engine::Image>();
    barEdge.SetColor(kViolet.WithAlpha(0.6f));
    barEdge.raycastTarget = false;
    Engine::RectTransform& search = Box("Search", bar.transform(), {0.5f, 1}, {1000, 76}, {0, -40});
    Panel(search, Engine::Color::Hex(0x120a2e, 0.92f), 38);
    Icon(Box("Icon", search.transform(), {0, 0.5f}, {60, 60}, {45, 0}), kIconSearch, 34, kCyan);
    // The insets keep typed text off its neighbours: the icon ends 75 from the left and the text
    // starts at 90; the clear button covers 142 to 218 from the right and the text stops at 230.
    Engine::Text& searchText = Label(Fill("Text", search.transform(), 90, 0, 230, 0), "", 36, Engine::Color::White(),
                                     false);
    searchText.wrap = false;
    searchText.overflow = Engine::TextOverflow::Ellipsis;
    Engine::Text& placeholder = Localised(Fill("Placeholder", search.transform(), 90, 0, 230, 0), 10, 36, kMuted,
                                          false);
    Engine::InputField& field = search.gameObject().AddComponent<Engine::InputField>();
    field.textComponent = &searchText;
    field.placeholder = &placeholder;
    Engine::RectTransform& go = Box("Go", search.transform(), {1, 0.5f}, {120, 60}, {-70, 0});
    Engine::Button& searchButton = MakeButton(go, kPink, Engine::Color::White().WithAlpha(0.6f), 30);
    Icon(Fill("Icon", go.transform()), kIconSearch, 30, Engine::Color::White());
    Engine::RectTransform& clear = Box("Clear", search.transform(), {1, 0.5f}, {76, 76}, {-180, 0});
    Engine::Image& clearHit = clear.gameObject().AddComponent<Engine::Image>();
    clearHit.SetColor(Engine::Color::Clear());
    Engine::Button& clearButton = clear.gameObject().AddComponent<Engine::Button>();
    Icon(Fill("Icon", clear.transform()), kIconClose, 36, kMuted);

    // Centred 50 above the bar's lower edge and 90 high, the row covers 5 to 95. The search box
    // starts at 102, so both fit in the bar's 180 with 7 between them.
    Engine::RectTransform& genreView = Box("Genres", bar.transform(), {0.5f, 0}, {1040, 90}, {0, 50});
    genreView.gameObject().AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    genreView.gameObject().AddComponent<Engine::RectMask>();
    Engine::ScrollRect& genreScroll = genreView.gameObject().AddComponent<Engine::ScrollRect>();
    genreScroll.horizontal = true;
    genreScroll.vertical = false;
    Engine::RectTransform& genres = Box("Genre Container", genreView.transform(), {0, 0.5f}, {10, 90});
    // Anchored and pivoted on the left, the row grows rightwards from its starting width of 10 as
    // the fitter widens it to hold its chips. Mirroring turns the horizontal anchor and pivot from
    // 0 to 1, so right to left it grows leftwards instead.
    genres.SetPivot({0, 0.5f});
    auto& row = genres.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row.spacing = 16;
    row.controlChildWidth = false;
    row.controlChildHeight = false;
    genres.gameObject().AddComponent<Engine::ContentSizeFitter>().horizontalFit =
        Engine::ContentSizeFitter::Fit::PreferredSize;
    genreScroll.content = &genres;
    // The search field and the chips read from the reading side (the first chip on the right in Persian).
    bar.gameObject().AddComponent<RightToLeftLayout>();
    FollowScrollviewGenrer& follow = bar.gameObject().AddComponent<FollowScrollviewGenrer>();
    follow.limitRect = &limit;

    // The shuffle indicator at the top of the list.
    Engine::RectTransform& refresh = Box("Refresh", music.transform(), {0.5f, 1}, {120, 120}, {0, -90});
    Icon(refresh, kIconSpinner, 80, kCyan);
    Engine::Animator& animator = refresh.gameObject().AddComponent<Engine::Animator>();
    animator.AddState({.name = "RefreshList", .length = 0.5f});
    refresh.gameObject().SetActive(false);

    Engine::Text& loading = Localised(Box("Loading", music.transform(), {0.5f, 0.5f}, {800, 80}), 67, 44, kMuted);

    UISongList& songs = view.gameObject().AddComponent<UISongList>();
    songs.listView = &list;
    songs.owner = &tab;
    songs.genreBar = &follow;
    songs.cellsBelow = &limit;
    tab.loadingText = &loading;
    tab.scrollView = &scroll;
    tab.pullMarker = &marker.gameObject();
    tab.pullAnchor = &anchor.gameObject();
    tab.refreshAnimator = &animator;
    tab.genreContainer = &genres.gameObject();
    tab.searchField = &field;
    tab.searchButton = &searchButton;
    tab.clearButton = &clearButton;
    tab.emptyNote = &empty;
    tab.songList = &songs;
}

// Builds one button per tab and fills the menu.tabs entry of the same index; MainMenu::Start
// subscribes the clicks. Four buttons of 270 fill the 1080 width, with centres at 135, 405, 675
// and 945.
void BuildTabBar(Engine::Transform& safe, MainMenu& menu) {
    Engine::RectTransform& bar = Box("Tab Bar", safe, {0.5f, 0}, {1080, kTabBarHeight}, {0, kTabBarHeight / 2});
    Panel(bar, Engine::Color::Hex(0x120a2e, 0.96f), 0);
    bar.gameObject().AddComponent<RightToLeftLayout>();  // the tabs run from the reading side
    Engine::Image& line = Box("Line", bar.transform(), {0.5f, 1}, {1080, 4}).gameObject().AddComponent<Engine::Image>();
    line.SetColor(kPink.WithAlpha(0.8f));
    struct TabLook {
        const char* glyph;
        int caption;
    };
    // Must stay in MenuTab order, because the loop index also picks the menu.tabs entry and
    // MainMenu casts that index to a MenuTab. The settings caption, 7, has to match
    // MainMenu::kSettingCaptionText, or a change of language would give the button another text.
    constexpr std::array<TabLook, kMenuTabCount> kLooks{
        {{kIconMusic, 6}, {kIconUser, 9}, {kIconCart, 8}, {kIconCog, 7}}};
    for (int i = 0; i < kMenuTabCount; ++i) {
        Engine::RectTransform& button = Box("Tab Button", bar.transform(), {0, 0.5f}, {270, kTabBarHeight},
                                            {135.0f + 270 * i, 0});
        Engine::Image& hit = button.gameObject().AddComponent<Engine::Image>();
        hit.SetColor(Engine::Color::Clear());
        // The glow and the panel both belong to this one object, so MainMenu can switch the whole
        // highlight with a single SetActive. It is made before the icon and caption so that it
        // lies behind them.
        Engine::RectTransform& marker = Box("Marker", button.transform(), {0.5f, 0.5f}, {230, 160});
        Glow(Box("Glow", marker.transform(), {0.5f, 0.5f}, {250, 180}), kPink.WithAlpha(0.55f), 40);
        Panel(marker, kPink.WithAlpha(0.22f), 40);
        Icon(Box("Icon", button.transform(), {0.5f, 0.5f}, {90, 90}, {0, 26}), kLooks[i].glyph, 56,
             Engine::Color::White());
        Engine::Text& caption = Localised(Box("Caption", button.transform(), {0.5f, 0.5f}, {250, 56}, {0, -46}),
                                          kLooks[i].caption, 32, Engine::Color::White());
        menu.tabs[i].button = &button.gameObject().AddComponent<Engine::Button>();
        menu.tabs[i].marker = &marker.gameObject();
        if (i == static_cast<int>(MenuTab::SETTING)) menu.settingTabCaption = &caption;
    }
    // The daily gift badge rides on the profile button as a marker: a finger on it reaches the
    // button below.
    Engine::RectTransform& badge = Box("Daily Gift Badge", bar.transform(), {0, 1}, {56, 56}, {270 + 190, -30});
    Engine::Image& dot = badge.gameObject().AddComponent<Engine::Image>();
    dot.raycastTarget = false;
    dot.sprite = Engine::UiShapes::Disc(56);
    dot.SetColor(kGold);
    Icon(Fill("Gift", badge.transform()), kIconGift, 30, Engine::Color::Hex(0x2a1450));
    menu.dailyGiftBadge = &badge.gameObject();
}

}  // namespace

// Creates the menu component before its parts, since each builder below stores the handles it
// makes in menu.
void BuildMainMenu() {
    Engine::GameObject& menuObject = MakeScreen("Menu Canvas", "Main Menu");
    MainMenu& menu = menuObject.AddComponent<MainMenu>();

    // The insets keep the pages between the two bars. MainMenu::Content adds the other tabs' pages
    // beside the music tab, so they land in this box too; without the music entry it returns null
    // for them.
    Engine::RectTransform& tabs = Fill("Tabs", menuObject.transform(), 0, kTabBarHeight, 0, kTopBarHeight);
    BuildMusicTab(tabs.transform(), menu);
    // Built after the pages so that the corner buttons, which hang below the bar into the music
    // tab's area, lie over it.
    BuildTopBar(menuObject.transform(), menu);
    BuildTabBar(menuObject.transform(), menu);
}

}  // namespace Tonvale
