// The profile tab: buttons shown by their links, the social login line, the challenge notice, the
// daily-reward page and the player card.
#include <chrono>
#include <string>
#include <vector>

#include "frontend/TabFixture.h"
#include "frontend/popups/Notice.h"
#include "frontend/profile/Menu_TabProfile.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceClock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "services/ads/PopupLoadingAds.h"

namespace FrontendTest {
namespace {

using Tonvale::Menu_TabProfile;

// Opens the profile tab inside a menu and checks what it shows against the links, offers, stored
// counts and player data behind it. The tests put that data in place first, then open the tab and
// either press its buttons or call its click handlers directly. The tab refreshes its rows when it
// is shown, so a test that changes a value under an open tab leaves and comes back through Reenter
// before it looks. Sub-pages slide in and out, hence the half-second steps between an action and
// its end state.
class ProfileTabTest : public TabTest {
protected:
    Menu_TabProfile& Open() { return OpenTab<Menu_TabProfile>(Tonvale::MenuTab::PROFILE); }
    // Goes to the music tab and back, with time after each switch for it to finish, so the tab
    // runs its refresh again.
    void Reenter() {
        menu_->SwitchTab(Tonvale::MenuTab::MUSIC, false);
        driver.StepSeconds(0.5f);
        menu_->SwitchTab(Tonvale::MenuTab::PROFILE, false);
        driver.StepSeconds(0.5f);
    }
};

TEST_F(ProfileTabTest, OutsideLinksShowTheirButtonsOnlyWhenSetAndOpenThem) {
    MakeServices({{1, "Neon Nights", "Pop"}});
    // Set before Open, because the tab picks the address up from the configuration while it is
    // being opened.
    Tonvale::GameResources::Instance()->fanpageUrl = "https://fans.example/beatbound";
    Menu_TabProfile& tab = Open();
    // Pointers to members let the same checks run for both links on one tab: the address, the
    // button it controls, the click handler and the event that handler logs.
    struct Case {
        std::string Menu_TabProfile::*link;
        Engine::Handle<Engine::GameObject> Menu_TabProfile::*button;
        void (Menu_TabProfile::*click)();
        const char* event;
    };
    const Case cases[] = {
        {&Menu_TabProfile::fanpageLink, &Menu_TabProfile::fanpageButton, &Menu_TabProfile::BtnLikeFanpage_Clicked,
         "Button_Click_Profile_LikeFanpage"},
        {&Menu_TabProfile::moreGamesLink, &Menu_TabProfile::moreGamesButton, &Menu_TabProfile::BtnMoreGame_Clicked,
         "Button_Click_Profile_MoreGame"},
    };
    // From the build's configuration: the fan page is set, more games is not.
    EXPECT_TRUE((tab.*cases[0].button)->activeSelf());
    EXPECT_FALSE((tab.*cases[1].button)->activeSelf());
    for (const Case& c : cases)
        for (const char* link : {"", "https://links.example/page"}) {
            // Written into the tab's own field and not into the configuration. Re-entering must
            // keep this value and only bring the button's visibility in line with it.
            tab.*c.link = link;
            Reenter();
            // The first character tells an empty link from a set one, so the button must be hidden
            // for "" and shown for the address.
            EXPECT_EQ((tab.*c.button)->activeSelf(), *link != 0) << c.event << " " << link;
            Engine::LogCapture log;
            opened_.clear();
            (tab.*c.click)();
            // The handler is called directly, so it also runs while its button is hidden. Without
            // a link it opens nothing, yet the click is still logged.
            EXPECT_EQ(opened_, *link ? std::vector<std::string>{link} : std::vector<std::string>{}) << c.event;
            EXPECT_TRUE(log.ContainsSubstring(c.event));
        }
}

TEST_F(ProfileTabTest, SocialLoginIsAnsweredWithItsConsoleLineAndChallengeWithNotice97) {
    Menu_TabProfile& tab = Open();
    // Neither has anything behind it in this build: both rows are hidden unless offered.
    EXPECT_FALSE(tab.signInButton->activeSelf());
    EXPECT_FALSE(tab.challengeButton->activeSelf());
    // Changing the flags on an open tab shows nothing yet; both rows appear with the next visit.
    tab.signInOffered = tab.challengeOffered = true;
    Reenter();
    EXPECT_TRUE(tab.signInButton->activeSelf());
    EXPECT_TRUE(tab.challengeButton->activeSelf());
    // The challenge handler answers through a Notice, so one is built by hand with a text whose
    // content can be read back below.
    Engine::GameObject& noticeObject = Engine::GameObject::Create("Notice");
    Engine::Text& message =
        Engine::GameObject::Create("Message", &noticeObject.transform()).AddComponent<Engine::Text>();
    noticeObject.AddComponent<Tonvale::Notice>().messageText = &message;
    driver.Step();
    Engine::LogCapture log;
    tab.BtnLoginFB_Clicked();
    EXPECT_TRUE(log.Contains("Chua lam login FB!"));
    EXPECT_TRUE(log.ContainsSubstring("Button_Click_Profile_LoginFB"));
    tab.BtnChallenge_Click();
    EXPECT_EQ(message.text(), Tonvale::Localization::Text(97));
    EXPECT_TRUE(log.ContainsSubstring("Button_Click_Profile_Challenge"));
}

TEST_F(ProfileTabTest, DailyRewardPageIsAnEmptyContainerAndBackReturnsToTheMainPage) {
    Menu_TabProfile& tab = Open();
    tab.BtnDailyReward_Clicked();
    // The page number changes inside the click, while the page itself starts at x 1080 and needs
    // the following steps to reach 0.
    EXPECT_EQ(tab.currentPage, Menu_TabProfile::DAILY_REWARD);
    EXPECT_EQ(tab.dailyRewardPage->anchoredPosition().x, 1080);  // slides in from the right
    driver.StepSeconds(0.5f);
    EXPECT_EQ(tab.dailyRewardPage->anchoredPosition().x, 0);
    EXPECT_FALSE(tab.mainPage->gameObject().activeSelf());
    // Asserted and not just expected, since the next lines go through the handle.
    ASSERT_TRUE(tab.dailyRewardContainer.IsValid());
    EXPECT_TRUE(tab.dailyRewardContainer->transform().IsChildOf(tab.dailyRewardPage->transform()));
    EXPECT_EQ(tab.dailyRewardContainer->transform().childCount(), 0);
    EXPECT_FALSE(tab.dailyRewardBadge->activeSelf());
    Press(tab.backButton);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(tab.currentPage, Menu_TabProfile::MAIN);
    EXPECT_TRUE(tab.mainPage->gameObject().activeSelf());
    EXPECT_FALSE(tab.dailyRewardPage->gameObject().activeSelf());

    // Leaving the tab on a sub-page: it comes back on its main page.
    tab.BtnDailyReward_Clicked();
    // Lets the sub-page arrive fully, so the tab is left with its main page hidden and has to
    // restore it on return.
    driver.StepSeconds(0.5f);
    Reenter();
    EXPECT_EQ(tab.currentPage, Menu_TabProfile::MAIN);
    EXPECT_TRUE(tab.mainPage->gameObject().activeSelf());
    EXPECT_EQ(tab.mainPage->anchoredPosition().x, 0);
    EXPECT_FALSE(tab.dailyRewardPage->gameObject().activeSelf());
    EXPECT_FALSE(tab.secondPage->gameObject().activeSelf());
}

// The offer follows the day's stored count, read again whenever the main page shows: past midnight
// the offer is back without the shop's gem page having been opened first.
TEST_F(ProfileTabTest, FreeGemOfferShowsTheVideoAmountWhileVideosAreLeftToday) {
    MakeServices({{1, "Neon Nights", "Pop"}, {2, "Starfall", "Rock"}});
    Tonvale::GameResources& resources = *Tonvale::GameResources::Instance();
    resources.GEM_ADS_VALUE = 20;
    resources.GEM_ADS_MAX = 5;
    // Stores a count as if it had been reached today. The first load stamps today's date; without
    // it the second load could take the number for another day's and drop it. The second load then
    // brings the stored number into memory.
    auto watchedToday = [&resources](int count) {
        resources.LoadVideoGemCount();  // stores today as the count's day
        Engine::PlayerPrefs::SetInt(Tonvale::GameResources::numberWatchAdsOnMapInDay, count);
        resources.LoadVideoGemCount();
    };
    watchedToday(4);
    Menu_TabProfile& tab = Open();
    // Four of five videos are used, so one is left and the offer stays. With five of five it goes.
    EXPECT_TRUE(tab.freeGemItem->activeSelf());
    EXPECT_EQ(tab.freeGemText->text(), "Watch a video for 20 free gems");
    watchedToday(5);
    Reenter();
    EXPECT_FALSE(tab.freeGemItem->activeSelf());
    // Midnight passes with the app open: the next visit of the tab offers the video again.
    Engine::DeviceClock::AddShift(std::chrono::hours(24));
    Reenter();
    // The shift is global, so it is taken back right after the visit. The checks below read state
    // the visit has already set.
    Engine::DeviceClock::SetShift(std::chrono::seconds(0));
    EXPECT_TRUE(tab.freeGemItem->activeSelf());
    EXPECT_EQ(resources.videoGemsToday, 0);
}

TEST_F(ProfileTabTest, PlayerCardCountsThreeStarAndPlayedSongs) {
    MakeServices({{1, "Neon Nights", "Pop"}, {2, "Starfall", "Rock"}, {3, "Pop Galaxy", "Dance"}});
    Tonvale::PlayerStore::SetUserName("Mira");
    Tonvale::PlayerStore::SetCoins(321);
    // Song 1 has three stars and a best score, song 2 only a best score. The card must therefore
    // show 1 for three stars, and for played songs the 3 runs added below, not the 2 songs that
    // have a best.
    Tonvale::PlayerStore::SetStars(1, 3);
    Tonvale::PlayerStore::SetBestScore(1, 900);
    Tonvale::PlayerStore::SetBestScore(2, 150);
    // Three runs reached their results (one of them a failed run of a song without a best).
    for (int run = 0; run < 3; ++run) Tonvale::PlayerStore::AddSongPlayed();
    Menu_TabProfile& tab = Open();
    tab.BtnPlayerCard_Clicked();
    EXPECT_EQ(tab.currentPage, Menu_TabProfile::SECOND);
    EXPECT_EQ(tab.playerNameText->text(), "Mira");
    EXPECT_EQ(tab.coinsText->text(), "321");
    EXPECT_EQ(tab.threeStarText->text(), "1");
    EXPECT_EQ(tab.playedText->text(), "3");
}

TEST_F(ProfileTabTest, FreeGemVideoGrantsTheGemsAndTheLastOneOfTheDayHidesTheOffer) {
    MakeServices({{1, "Neon Nights", "Pop"}});
    // A loading popup assembled by hand with its two panels, its root switched off so that it
    // starts hidden. The free gem button needs it to wait for a video.
    Engine::GameObject& holder = Engine::GameObject::Create("Popup Loading Ads");
    Engine::GameObject& root = Engine::GameObject::Create("Root", &holder.transform());
    Tonvale::PopupLoadingAds& ads = holder.AddComponent<Tonvale::PopupLoadingAds>();
    ads.root = &root;
    ads.waitingPanel = &Engine::GameObject::Create("Waiting", &root.transform());
    ads.noVideoPanel = &Engine::GameObject::Create("No Video", &root.transform());
    root.SetActive(false);
    Tonvale::GameResources& resources = *Tonvale::GameResources::Instance();
    resources.GEM_ADS_VALUE = 20;
    resources.GEM_ADS_MAX = 2;
    resources.videoGemsToday = 0;
    Tonvale::PlayerStore::SetGems(5);
    Menu_TabProfile& tab = Open();

    // One press of the button and the state it must leave. Gems start at 5 and a video is worth
    // 20, so they go 5, 25, 45; the second video reaches the daily maximum of 2 and the offer
    // disappears.
    struct Step {
        bool videoReady;
        int gems;
        bool offerShown;
    };
    // No video: nothing granted, the button comes back; then two videos, the second the day's last.
    for (const Step step : {Step{false, 5, true}, Step{true, 25, true}, Step{true, 45, false}}) {
        Engine::AdNetwork::SetRewardedAvailability(step.videoReady ? Engine::AdAvailability::After(0)
                                                                   : Engine::AdAvailability::Never());
        Press(tab.freeGemButton);
        driver.StepSeconds(6);  // past the waiting popup's time-out
        // The popup can still be up at this point, as when no video came. It is closed so that the
        // next round starts from a hidden one.
        if (root.activeSelf()) ads.ClosePopup();
        driver.Step();
        EXPECT_EQ(Tonvale::PlayerStore::GetGems(), step.gems);
        // The button has to be usable again after each outcome, even in the last round, where the
        // row around it is hidden.
        EXPECT_TRUE(tab.freeGemButton->interactable);
        EXPECT_EQ(tab.freeGemItem->activeSelf(), step.offerShown);
    }
}

}  // namespace
}  // namespace FrontendTest
