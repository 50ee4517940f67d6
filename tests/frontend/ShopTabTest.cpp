// The shop tab of the main menu: its pages and the currency bar's way in, the exchanges, the gem
// video offer with its daily limit, and the ball page.
#include <chrono>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/menu/CurencyController.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/popups/Notice.h"
#include "frontend/shop/ItemBall.h"
#include "frontend/shop/Menu_TabShop.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/device/DeviceClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/GameResources.h"
#include "player/PlayerStore.h"
#include "services/Base.h"
#include "services/ads/PopupLoadingAds.h"

namespace FrontendTest {
namespace {

using Tonvale::GameResources;
using Tonvale::MainMenu;
using Tonvale::Menu_TabShop;
using Tonvale::MenuTab;
using Tonvale::PlayerStore;

// Opens the main menu with fixed prices and drives its shop tab by raising button events, then
// checks the stored balances, the visible page, the notices and the log. OpenMenu has to run
// first, because it fills the menu and resources pointers that the other helpers and the tests
// read. The video tests go on to build the waiting popup, make a video available, tap the offer
// and close the ad, in that order. The page request and the notice event are static, so SetUp
// resets the one and TearDown unsubscribes from the other.
class ShopTabTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // A request left over from an earlier test would open the shop on the wrong page.
        Menu_TabShop::requestedPage = 0;
        // Records the texts as they are asked for, whether or not a notice object exists to show
        // them.
        noticeToken = GameResources::noticeRequested.Subscribe([this](std::string text) { notices.push_back(text); });
    }
    void TearDown() override {
        GameResources::noticeRequested.Unsubscribe(noticeToken);
        FrontendTest::TearDown();
    }
    // Prices and the daily video limit are written before the scene loads, so the shelf is built
    // from them. A test passes its own limit when it needs to use it up.
    MainMenu& OpenMenu(int adsMax = 3) {
        MakeServices({{1, "Neon Nights", "Pop"}});
        resources = GameResources::Instance();
        resources->GEM_ADS_VALUE = 20;
        resources->GEM_ADS_MAX = adsMax;
        resources->GEM_CONVERT_1 = 10, resources->COIN_CONVERT_1 = 500;
        resources->GEM_CONVERT_2 = 20, resources->COIN_CONVERT_2 = 1200;
        resources->GEM_CONVERT_3 = 50, resources->COIN_CONVERT_3 = 3500;
        Engine::SceneManager::LoadScene("Main Menu");
        driver.Step(2);
        menu = Engine::World::FindObjectOfType<MainMenu>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // Looked up afresh on each call, so it follows the menu that OpenMenu found last.
    Menu_TabShop& Tab() {
        Engine::GameObject* content = menu->tabs[static_cast<int>(MenuTab::SHOP)].content.Get();
        EXPECT_NE(content, nullptr);
        return *content->GetComponent<Menu_TabShop>();
    }
    // The page on screen: 0 items, 1 currencies, -1 neither or both.
    int PageShown() {
        Menu_TabShop& tab = Tab();
        // Asks for activity in the hierarchy, so a page that is switched on inside a hidden tab
        // does not count as shown and the result is -1.
        const bool items = tab.itemPage->activeInHierarchy(), currencies = tab.currencyPage->activeInHierarchy();
        return items == currencies ? -1 : (items ? 0 : 1);
    }
    // The toast, as a bare text the notice writes into.
    Tonvale::Notice& MakeNotice() {
        // Puts the text on a child object and wires it up by hand, so a test can read the last
        // message straight from messageText.
        Engine::GameObject& object = Engine::GameObject::Create("Notice");
        Engine::GameObject& label = Engine::GameObject::Create("Text", &object.transform());
        label.AddComponent<Engine::RectTransform>();
        Tonvale::Notice& notice = object.AddComponent<Tonvale::Notice>();
        notice.messageText = &label.AddComponent<Engine::Text>();
        return notice;
    }
    // The marker rests at -360 under the items button and at 0 under the currencies button.
    float IndicatorX() { return Tab().tabIndicator->anchoredPosition().x; }
    // The waiting popup in front of the video offer, as the first scene makes it.
    void MakeAdsPopup() {
        Engine::GameObject& holder = Engine::GameObject::Create("Popup Loading Ads");
        Engine::GameObject& root = Engine::GameObject::Create("Root", &holder.transform());
        Engine::GameObject& waiting = Engine::GameObject::Create("Waiting", &root.transform());
        Engine::GameObject& none = Engine::GameObject::Create("No Video", &root.transform());
        // The component sits on the holder and not on the root it shows and hides, so switching
        // the root off below leaves the component itself active.
        auto& popup = holder.AddComponent<Tonvale::PopupLoadingAds>();
        popup.root = &root;
        popup.waitingPanel = &waiting;
        popup.noVideoPanel = &none;
        popup.spinner = &waiting;
        root.SetActive(false);
    }
    void VideosReady() {
        // A rewarded video is available without delay and an interstitial never is, so an ad that
        // appears can only be the rewarded one. Both are set before the network starts.
        Engine::AdNetwork::SetRewardedAvailability(Engine::AdAvailability::After(0));
        Engine::AdNetwork::SetInterstitialAvailability(Engine::AdAvailability::Never());
        ASSERT_TRUE(Engine::AdNetwork::Init(Engine::AdNetwork::ApplicationKey()));
        driver.Step();
    }
    void CloseAd() {
        // The stand-in ad's overlay counts down, then its close button ends it.
        driver.StepSeconds(Engine::AdNetwork::AdDuration() + 0.5f);
        // By now the countdown is half a second past its end, so the key finds an ad that may be
        // closed. The frames after the release let the closing run through.
        driver.KeyDown(Engine::KeyCode::Escape);
        driver.Step();
        driver.KeyUp(Engine::KeyCode::Escape);
        driver.Step(2);
    }

    // Null until OpenMenu has run, as is resources.
    MainMenu* menu = nullptr;
    GameResources* resources = nullptr;
    std::vector<std::string> notices;
    Engine::EventToken noticeToken = 0;
};

TEST_F(ShopTabTest, GemAddButtonOpensTheCurrenciesThenTheTabButtonOpensTheItems) {
    MainMenu& m = OpenMenu();
    Tonvale::CurencyController* bar = Engine::World::FindObjectOfType<Tonvale::CurencyController>();
    ASSERT_NE(bar, nullptr);
    // Goes in through the currency bar, which asks for the currencies page and switches to the
    // shop tab.
    bar->OnAddGem_Click();
    driver.StepSeconds(0.5f);
    EXPECT_EQ(m.currentTab, MenuTab::SHOP);
    EXPECT_EQ(PageShown(), 1);
    EXPECT_FLOAT_EQ(IndicatorX(), 0);
    // The request is used up by the opening. If it stayed at 1, the tab button below would land on
    // the currencies again.
    EXPECT_EQ(Menu_TabShop::requestedPage, 0);

    // Leaves the shop first, so that pressing its tab button is a real opening.
    m.SwitchTab(MenuTab::MUSIC, false);
    driver.StepSeconds(0.5f);
    m.tabs[static_cast<int>(MenuTab::SHOP)].button->onClick.Raise();
    driver.StepSeconds(0.5f);
    EXPECT_EQ(PageShown(), 0);
    EXPECT_FLOAT_EQ(IndicatorX(), -360);

    Tab().currencyTabButton->onClick.Raise();
    // A tenth of a second catches the marker between its two resting places. The 0.3 seconds that
    // follow are enough for it to arrive.
    driver.StepSeconds(0.1f);
    EXPECT_GT(IndicatorX(), -360);  // sliding
    EXPECT_LT(IndicatorX(), 0);
    driver.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(IndicatorX(), 0);
    EXPECT_EQ(PageShown(), 1);
}

TEST_F(ShopTabTest, CurrencyShelfShowsTheConfiguredAmounts) {
    OpenMenu();
    menu->OpenShopOnPage(1);
    driver.Step(2);
    Menu_TabShop& tab = Tab();
    EXPECT_EQ(tab.freeGemText->text(), "x20");
    // In the order of the three conversions, so index k stands for the prices numbered k + 1.
    const char* coins[] = {"x500", "x1200", "x3500"};
    const char* gems[] = {"x10", "x20", "x50"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(tab.convertCoinTexts[k]->text(), coins[k]);
        EXPECT_EQ(tab.convertGemTexts[k]->text(), gems[k]);
    }
    // The limit of 3 with no video watched yet.
    EXPECT_EQ(tab.freeGemLeftText->text(), "3 left today");
}

struct ExchangeCase {
    const char* name;
    // Counts from 1 like the price fields, so the button's index is one less.
    int conversion;  // 1 to 3
    int gems;        // before
    int taps;
    int gemsAfter;
    int coinsAfter;
    // The text left standing after the last tap. A refusal replaces the success message of the tap
    // before it.
    const char* lastNotice;
};
void PrintTo(const ExchangeCase& c, std::ostream* os) { *os << c.name; }

class ShopTabExchange : public ShopTabTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ShopTabExchange, PaysGemsForCoinsOnlyWhileTheGemsLast) {
    const ExchangeCase& c = GetParam();
    OpenMenu();
    PlayerStore::SetGems(c.gems);
    // A balance other than zero shows that coins are added to what is there and not written over
    // it.
    PlayerStore::SetCoins(7);
    menu->OpenShopOnPage(1);
    driver.Step(2);
    Menu_TabShop& tab = Tab();
    Tonvale::Notice& notice = MakeNotice();
    // Starts after the menu is open, so the count below is not mixed with lines logged while
    // loading.
    Engine::LogCapture log;
    // The taps follow each other with no frame between them, so the second has to see the balance
    // the first one left. With 99 gems at 50 each, the first leaves 49 and 3507 coins, and the
    // second is refused.
    for (int i = 0; i < c.taps; ++i) tab.convertButtons[static_cast<size_t>(c.conversion - 1)]->onClick.Raise();
    EXPECT_EQ(PlayerStore::GetGems(), c.gemsAfter);
    EXPECT_EQ(PlayerStore::GetCoins(), c.coinsAfter);
    EXPECT_EQ(notice.messageText->text(), c.lastNotice);
    // Every tap is logged, refused or not.
    const std::string event = "Button_Click_Shop_ConvertCoin" + std::to_string(c.conversion);
    int logged = 0;
    // Matches part of a line, since the event name may have other text around it.
    for (const auto& line : log.Lines()) logged += line.text.find(event) != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, c.taps);
    // The currency bar follows the store.
    driver.Step();
    Tonvale::CurencyController* bar = Engine::World::FindObjectOfType<Tonvale::CurencyController>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gemText->text(), std::to_string(c.gemsAfter));
    EXPECT_EQ(bar->coinText->text(), std::to_string(c.coinsAfter));
}

// Exactly 10 gems buys at a price of 10 and leaves 0, with 7 + 500 = 507 coins, while 19 gems
// against a price of 20 changes neither balance. With 100 gems both taps go through: 7 + 2 x 3500
// = 7007.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopTabExchange,
    ::testing::Values(ExchangeCase{"ExactlyTheGemsLeavesNone", 1, 10, 1, 0, 507, "You received 500 Coins"},
                      ExchangeCase{"OneGemShortChangesNothing", 2, 19, 1, 19, 7, "Not enough gems"},
                      ExchangeCase{"DoubleTapWithGemsForTwo", 3, 100, 2, 0, 7007, "You received 3500 Coins"},
                      ExchangeCase{"DoubleTapWithGemsForOne", 3, 99, 2, 49, 3507, "Not enough gems"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShopTabTest, OneVideoADayGrantsOnceHidesTheOfferAndTheNextDayBringsItBack) {
    // With a limit of one, a single video is enough to use up the day.
    OpenMenu(1);
    MakeAdsPopup();
    VideosReady();
    PlayerStore::SetGems(5);
    menu->OpenShopOnPage(1);
    driver.Step(2);
    Menu_TabShop& tab = Tab();
    ASSERT_TRUE(tab.freeGemItem->activeSelf());
    EXPECT_EQ(tab.freeGemLeftText->text(), "1 left today");

    tab.freeGemButton->onClick.Raise();
    // No frame has passed since the tap, so the 20 gems are granted while the ad is still up: 5 +
    // 20 = 25.
    EXPECT_EQ(PlayerStore::GetGems(), 25);
    EXPECT_FALSE(tab.freeGemItem->activeSelf());
    // The item is hidden, but its button has to be usable again, or the offer would come back the
    // next day with a dead button.
    EXPECT_TRUE(tab.freeGemButton->interactable);
    EXPECT_EQ(tab.freeGemLeftText->text(), "0 left today");
    CloseAd();

    // Shown again the same day: still hidden.
    tab.itemTabButton->onClick.Raise();
    // Leaving the page and returning makes the shelf work out again whether the offer is due.
    tab.currencyTabButton->onClick.Raise();
    EXPECT_FALSE(tab.freeGemItem->activeSelf());

    // A day later (the app starts again and loads the day's count), the offer is back.
    Engine::DeviceClock::AddShift(std::chrono::hours(24));
    resources->LoadVideoGemCount();
    tab.itemTabButton->onClick.Raise();
    tab.currencyTabButton->onClick.Raise();
    // The shift applies to the whole process, so it is taken back right away. The page has already
    // been refreshed under the later date.
    Engine::DeviceClock::SetShift(std::chrono::seconds(0));
    EXPECT_TRUE(tab.freeGemItem->activeSelf());
    EXPECT_EQ(tab.freeGemLeftText->text(), "1 left today");
}

// The currency bar's "+" over the shop tab already shown turns to the page at once and leaves no
// request behind for the next opening by the tab button.
TEST_F(ShopTabTest, AddButtonOverTheShownShopTurnsThePageAndLeavesNoRequest) {
    MainMenu& m = OpenMenu();
    m.SwitchTab(MenuTab::SHOP, false);
    driver.StepSeconds(0.5f);
    // The case needs the shop open on the items first, otherwise the turn to the currencies would
    // prove nothing.
    ASSERT_EQ(PageShown(), 0);
    Tonvale::CurencyController* bar = Engine::World::FindObjectOfType<Tonvale::CurencyController>();
    ASSERT_NE(bar, nullptr);
    // The coin button leads to the same page as the gem button.
    bar->OnAddCoin_Click();
    driver.StepSeconds(0.5f);
    EXPECT_EQ(PageShown(), 1);
    EXPECT_EQ(Menu_TabShop::requestedPage, 0);
    // A request left behind would stay unseen until the next opening, so the tab is left and
    // opened once more.
    m.SwitchTab(MenuTab::MUSIC, false);
    driver.StepSeconds(0.5f);
    m.SwitchTab(MenuTab::SHOP, false);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(PageShown(), 0) << "the tab button opens the first page";
}

// The video's gem notice is asked for while the ad covers the screen: it shows once the ad has
// closed, in the player's language, once.
TEST_F(ShopTabTest, VideoGemNoticeWaitsForTheAdToClose) {
    OpenMenu();
    MakeAdsPopup();
    MakeNotice();
    VideosReady();
    // Kept apart from notices: that list holds what was asked for, this one what really appeared.
    std::vector<std::string> shown;
    const Engine::EventToken token = Tonvale::Notice::shown.Subscribe(
        [&shown](std::string_view text) { shown.emplace_back(text); });
    menu->OpenShopOnPage(1);
    driver.Step(2);
    Tab().freeGemButton->onClick.Raise();
    driver.Step(2);
    // Confirms that the ad covers the screen, without which the empty list below would say nothing
    // about waiting.
    ASSERT_TRUE(Engine::AdNetwork::IsShowing());
    EXPECT_EQ(notices, std::vector<std::string>{"You received 20 Gems"}) << "asked for";
    EXPECT_TRUE(shown.empty()) << "not under the ad";
    CloseAd();
    EXPECT_FALSE(Engine::AdNetwork::IsShowing());
    EXPECT_EQ(shown, std::vector<std::string>{"You received 20 Gems"});
    // The handler holds a reference to the local list, so it must not outlive this function.
    Tonvale::Notice::shown.Unsubscribe(token);
}

TEST_F(ShopTabTest, NoVideoKeepsTheOfferAndGivesTheButtonBack) {
    OpenMenu();
    MakeAdsPopup();
    // Neither kind of ad can arrive, so there is nothing to fall back on and the request has to
    // run out.
    Engine::AdNetwork::SetRewardedAvailability(Engine::AdAvailability::Never());
    Engine::AdNetwork::SetInterstitialAvailability(Engine::AdAvailability::Never());
    menu->OpenShopOnPage(1);
    driver.Step(2);
    Menu_TabShop& tab = Tab();
    tab.freeGemButton->onClick.Raise();
    EXPECT_FALSE(tab.freeGemButton->interactable);  // no second request while waiting
    // Long enough for the wait to be given up, which is when the button comes back.
    driver.StepSeconds(5.5f);
    EXPECT_TRUE(tab.freeGemButton->interactable);
    EXPECT_TRUE(tab.freeGemItem->activeSelf());
    EXPECT_EQ(PlayerStore::GetGems(), 0);
    // A try without a video must not use up one of the day's three.
    EXPECT_EQ(resources->videoGemsToday, 0);
}

TEST_F(ShopTabTest, DebugPanelOnlyInADebugBuildAddsAThousandOfEach) {
    for (const bool debug : {true, false}) {
        // Chosen before the menu loads, since the panel's visibility is checked on the freshly
        // built tab.
        Tonvale::Base::SetDebugOverride(debug);
        OpenMenu();
        menu->OpenShopOnPage(1);
        driver.Step(2);
        Menu_TabShop& tab = Tab();
        EXPECT_EQ(tab.debugPanel->activeSelf(), debug);
        if (debug) {
            tab.debugCoinButton->onClick.Raise();
            tab.debugGemButton->onClick.Raise();
            EXPECT_EQ(PlayerStore::GetCoins(), 1000);
            EXPECT_EQ(PlayerStore::GetGems(), 1000);
            // Near the top of the range the balances hold there instead of wrapping.
            constexpr int kTop = std::numeric_limits<int>::max();
            // Both balances have room for ten more, so adding 1000 has to stop at the largest int.
            PlayerStore::SetCoins(kTop - 10);
            PlayerStore::SetGems(kTop - 10);
            tab.debugCoinButton->onClick.Raise();
            tab.debugGemButton->onClick.Raise();
            EXPECT_EQ(PlayerStore::GetCoins(), kTop);
            EXPECT_EQ(PlayerStore::GetGems(), kTop);
        }
        // Gives the second pass a new world, so the release build is not judged by a menu opened
        // in the debug one.
        TearDown();
        SetUp();
    }
}

TEST_F(ShopTabTest, PageButtonsAndTheBallSelectAreLogged) {
    OpenMenu();
    menu->SwitchTab(MenuTab::SHOP, false);
    driver.StepSeconds(0.5f);
    Menu_TabShop& tab = Tab();
    // Capturing begins once the tab is open, so what opening it logged is left out of the
    // comparison.
    Engine::LogCapture log;
    tab.currencyTabButton->onClick.Raise();
    tab.itemTabButton->onClick.Raise();
    tab.ballItems[2]->selectButton->onClick.Raise();
    // Keeps the names in the order they were logged, so a missing, doubled or swapped event makes
    // the comparison fail.
    std::vector<std::string> events;
    for (const auto& line : log.Lines())
        for (const char* name : {"Button_Click_Shop_SelectTabCurrencies", "Button_Click_Shop_SelectTabItem",
                                 "Button_Click_Shop_Ball_Select"})
            if (line.text.find(name) != std::string::npos) events.push_back(name);
    EXPECT_EQ(events, (std::vector<std::string>{"Button_Click_Shop_SelectTabCurrencies",
                                                "Button_Click_Shop_SelectTabItem", "Button_Click_Shop_Ball_Select"}));
}

TEST_F(ShopTabTest, BallPageSelectStoresTheBallAndMovesTheInUseLabel) {
    OpenMenu();
    menu->SwitchTab(MenuTab::SHOP, false);
    driver.StepSeconds(0.5f);
    Menu_TabShop& tab = Tab();
    ASSERT_EQ(tab.ballItems.size(), resources->ballData->balls.size());
    // Checks each item's rules while collecting the keys in use: select is offered exactly when
    // the ball is not in use, buying is not offered, and the frame follows the flag. A key is
    // added only if the label is visible too.
    auto inUse = [&] {
        std::vector<int> keys;
        for (auto& item : tab.ballItems) {
            EXPECT_EQ(item->selectButton->gameObject().activeSelf(), !item->isInUse) << item->ball.key;
            EXPECT_FALSE(item->buyButton->gameObject().activeSelf());
            EXPECT_EQ(item->inUseFrame->activeSelf(), item->isInUse) << item->ball.key;
            if (item->isInUse && item->inUseLabel->gameObject().activeSelf()) keys.push_back(item->ball.key);
        }
        return keys;
    };
    // With no ball stored, ball 0 is the one in use.
    EXPECT_EQ(inUse(), std::vector<int>{0});
    tab.ballItems[4]->selectButton->onClick.Raise();
    // Compares with the key of the item tapped, so the check does not depend on keys being equal
    // to positions in the list.
    EXPECT_EQ(PlayerStore::GetLastPlayedBall(), tab.ballItems[4]->ball.key);
    // A list of exactly one key shows that the label has moved and that ball 0 no longer carries
    // it.
    EXPECT_EQ(inUse(), std::vector<int>{tab.ballItems[4]->ball.key});
}

}  // namespace
}  // namespace FrontendTest
