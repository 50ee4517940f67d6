// The video gem reward of the game resources: the day's count, the daily limit, and the grant.
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/device/DeviceClock.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerFixture.h"

using Engine::AdAvailability;
using Engine::AdNetwork;
using Engine::PlayerPrefs;
using Tonvale::GameResources;
using Tonvale::PlayerStore;

namespace {

int Today() { return Engine::DeviceClock::LocalNow().tm_mday; }
// Days 1 to 27 give the next day, 28 gives 1, and 29 to 31 give 2 to 4. The result stays within 1
// to 28, so it exists in every month.
int OtherDay() { return Today() % 28 + 1; }  // any day of the month but today

// Runs a live GameResources against the simulated ad network and a shiftable device clock. Both
// are process-wide, so they are reset before and after each test.
class VideoGemRewardTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        AdNetwork::Reset();
        Engine::DeviceClock::SetShift(std::chrono::seconds(0));
        // The handler captures this fixture, so TearDown must unsubscribe it before the fixture is
        // destroyed.
        noticeToken = GameResources::noticeRequested.Subscribe([this](std::string text) { notices.push_back(text); });
        // The packaged texts come with the live object; its start reads the packaged configuration,
        // so the test's amounts are set after it.
        resources = &Engine::GameObject::Create("Game Resources").AddComponent<GameResources>();
        driver.Step();
        // The notices are compared as English text, so the language must not depend on the device.
        Tonvale::Localization::SetLanguage("English");
        resources->GEM_ADS_VALUE = 20;
        resources->GEM_ADS_MAX = 3;
    }
    void TearDown() override {
        GameResources::noticeRequested.Unsubscribe(noticeToken);
        Engine::DeviceClock::SetShift(std::chrono::seconds(0));
        AdNetwork::Reset();
        PlayerTest::TearDown();
    }
    // Makes the network's ads of each kind ready (or never ready) before the grant.
    void Ads(bool interstitial, bool rewarded) {
        // After(0) makes an ad available without a wait. Availability is set before Init and
        // before the load request.
        AdNetwork::SetInterstitialAvailability(interstitial ? AdAvailability::After(0) : AdAvailability::Never());
        AdNetwork::SetRewardedAvailability(rewarded ? AdAvailability::After(0) : AdAvailability::Never());
        ASSERT_TRUE(AdNetwork::Init(AdNetwork::ApplicationKey()));
        // The interstitial is requested explicitly, whereas the rewarded video becomes available
        // without a request here. The step then lets the network update before both states are
        // checked.
        AdNetwork::LoadInterstitial();
        driver.Step();
        ASSERT_EQ(AdNetwork::IsInterstitialReady(), interstitial);
        ASSERT_EQ(AdNetwork::IsRewardedVideoAvailable(), rewarded);
    }
    // Returns what the callback received, or nullopt if it did not run. The callback has to run
    // exactly once before GrantVideoGems returns, as it writes to locals of this call.
    std::optional<bool> Grant() {
        std::optional<bool> answer;
        int calls = 0;
        resources->GrantVideoGems([&](bool left) {
            answer = left;
            ++calls;
        });
        EXPECT_EQ(calls, 1);
        return answer;
    }
    GameResources* resources = nullptr;
    std::vector<std::string> notices;
    Engine::EventToken noticeToken = 0;
};

struct CountCase {
    const char* name;
    // Apart from 0, the number itself is not stored: 5 just selects OtherDay(), so the cases hold
    // on whatever date they run.
    std::optional<int> storedDay;  // nullopt: nothing stored; 0: today; otherwise another day
    std::optional<int> storedCount;
    int watched;  // videoGemsToday after loading
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class VideoGemCountTest : public VideoGemRewardTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(VideoGemCountTest, LoadsTodaysCountOrStartsAFreshDay) {
    const CountCase& c = GetParam();
    PlayerPrefs::DeleteKey(GameResources::dayWatchAdsOnMapInDay);  // as the object's start left them
    PlayerPrefs::DeleteKey(GameResources::numberWatchAdsOnMapInDay);
    if (c.storedDay)
        PlayerPrefs::SetInt(GameResources::dayWatchAdsOnMapInDay, *c.storedDay == 0 ? Today() : OtherDay());
    if (c.storedCount) PlayerPrefs::SetInt(GameResources::numberWatchAdsOnMapInDay, *c.storedCount);
    // No case expects 99, so a load that leaves the field alone is caught.
    resources->videoGemsToday = 99;
    resources->LoadVideoGemCount();
    EXPECT_EQ(resources->videoGemsToday, c.watched);
    // With the limit of 3 from SetUp, a count of 2 leaves an offer and a count of 3 does not.
    EXPECT_EQ(resources->HasVideoGemsLeft(), c.watched < resources->GEM_ADS_MAX);
    // After loading, the store always holds today with the count in use.
    EXPECT_EQ(PlayerPrefs::GetInt(GameResources::dayWatchAdsOnMapInDay, -1), Today());
    // A default of 0 lets a missing count stand for no videos watched.
    EXPECT_EQ(PlayerPrefs::GetInt(GameResources::numberWatchAdsOnMapInDay, 0), c.watched);
}

// The same stored count of 3 is kept when its day is today and dropped when it is another day.
INSTANTIATE_TEST_SUITE_P(Cases, VideoGemCountTest,
                         ::testing::Values(CountCase{"NothingStored", std::nullopt, std::nullopt, 0},
                                           CountCase{"TodayWithCount", 0, 2, 2}, CountCase{"TodayAtTheLimit", 0, 3, 3},
                                           CountCase{"TodayWithoutCount", 0, std::nullopt, 0},
                                           CountCase{"AnotherDayForgetsTheCount", 5, 3, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

struct GrantCase {
    const char* name;
    int max;            // GEM_ADS_MAX
    int watched;        // videos already watched today
    bool interstitial;  // an interstitial is ready
    bool rewarded;      // a rewarded video is available
    // True while another video may be watched today, whether or not this call granted anything:
    // with no ad ready it stays true, and after the day's last grant it is false.
    bool answer;        // what the callback receives
    int gemsGranted;
    const char* notice;  // the toast, in English
    bool adShown;
};

void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }

class VideoGemGrantTest : public VideoGemRewardTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(VideoGemGrantTest, GrantsOncePerVideoUpToTheDailyLimit) {
    const GrantCase& c = GetParam();
    resources->GEM_ADS_MAX = c.max;
    // The count goes in through the store and LoadVideoGemCount, so the object and the saved state
    // agree before the grant.
    PlayerPrefs::SetInt(GameResources::dayWatchAdsOnMapInDay, Today());
    PlayerPrefs::SetInt(GameResources::numberWatchAdsOnMapInDay, c.watched);
    resources->LoadVideoGemCount();
    // Starting from 7 tells adding from overwriting: a grant must end at 27, not 20.
    PlayerStore::SetGems(7);
    Ads(c.interstitial, c.rewarded);

    EXPECT_EQ(Grant(), c.answer);
    EXPECT_EQ(PlayerStore::GetGems(), 7 + c.gemsGranted);
    // A video counts against the limit only when it brought gems, so a call with no ad ready does
    // not use up an attempt.
    const int watched = c.watched + (c.gemsGranted > 0 ? 1 : 0);
    EXPECT_EQ(resources->videoGemsToday, watched);
    // The gems are already in the balance while the ad is still showing; the grant does not wait
    // for it to close.
    EXPECT_EQ(AdNetwork::IsShowing(), c.adShown);
    // An interstitial goes first when both are ready: the rewarded video is still there.
    if (c.interstitial && c.adShown) {
        EXPECT_EQ(AdNetwork::IsRewardedVideoAvailable(), c.rewarded);
    }
    // Comparing the whole list also fails on a second notice or a missing one.
    EXPECT_EQ(notices, std::vector<std::string>{c.notice});

    // What a restart reads back: the gems and the day's count as granted.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.db"));
    PlayerStore::ForgetCachedValues();
    EXPECT_EQ(PlayerStore::GetGems(), 7 + c.gemsGranted);
    if (c.gemsGranted > 0) {
        // The default of -1 cannot match a real count or day, so a missing entry fails.
        EXPECT_EQ(PlayerPrefs::GetInt(GameResources::numberWatchAdsOnMapInDay, -1), watched);
        EXPECT_EQ(PlayerPrefs::GetInt(GameResources::dayWatchAdsOnMapInDay, -1), Today());
    }
}

// LastVideoOfTheDay goes from 2 watched to 3 of 3: gems are granted, yet the answer is false.
// NoVideosConfigured has a limit of 0, so 0 watched already reaches it and no ad is shown although
// both kinds are ready.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoGemGrantTest,
    ::testing::Values(
        GrantCase{"Interstitial", 3, 0, true, false, true, 20, "You received 20 Gems", true},
        GrantCase{"InterstitialBeforeRewarded", 3, 0, true, true, true, 20, "You received 20 Gems", true},
        GrantCase{"RewardedWhenNoInterstitial", 3, 1, false, true, true, 20, "You received 20 Gems", true},
        GrantCase{"LastVideoOfTheDay", 3, 2, false, true, false, 20, "You received 20 Gems", true},
        GrantCase{"OneVideoADayFirstVideoUsesItUp", 1, 0, false, true, false, 20, "You received 20 Gems", true},
        GrantCase{"NoVideoGrantsNothingOfferStays", 3, 0, false, false, true, 0,
                  "No video is available right now. Please try again later.", false},
        GrantCase{"LimitReachedGrantsNothing", 3, 3, true, true, false, 0,
                  "You have watched all of today's videos. Come back tomorrow!", false},
        GrantCase{"NoVideosConfigured", 0, 0, true, true, false, 0,
                  "You have watched all of today's videos. Come back tomorrow!", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(VideoGemRewardTest, TheOfferIsBackTheNextDayOfTheDeviceClock) {
    resources->GEM_ADS_MAX = 1;
    resources->LoadVideoGemCount();
    Ads(false, true);
    // False here means the grant used up the single video allowed, not that it was refused.
    EXPECT_EQ(Grant(), false);
    EXPECT_FALSE(resources->HasVideoGemsLeft());

    resources->LoadVideoGemCount();  // a restart the same day keeps the count
    EXPECT_FALSE(resources->HasVideoGemsLeft());

    // Today() reads the same shifted clock, so the stored day is compared with the new date.
    Engine::DeviceClock::AddShift(std::chrono::hours(24));
    resources->LoadVideoGemCount();
    EXPECT_EQ(resources->videoGemsToday, 0);
    EXPECT_TRUE(resources->HasVideoGemsLeft());
    EXPECT_EQ(PlayerPrefs::GetInt(GameResources::dayWatchAdsOnMapInDay, -1), Today());
}

TEST_F(VideoGemRewardTest, ADayThatBeginsWhileTheAppRunsCountsFromZero) {
    resources->GEM_ADS_MAX = 1;
    resources->LoadVideoGemCount();
    Ads(false, true);
    PlayerStore::SetGems(0);
    EXPECT_EQ(Grant(), false);
    // Runs the ad past its full length, with half a second to spare, before closing it.
    driver.StepSeconds(AdNetwork::AdDuration() + 0.5f);
    // The key has to be down during a step to be noticed, and is released afterwards so that it
    // does not stay held.
    driver.KeyDown(Engine::KeyCode::Escape);  // the watched ad is closed
    driver.Step();
    driver.KeyUp(Engine::KeyCode::Escape);
    ASSERT_FALSE(AdNetwork::IsShowing());
    Engine::DeviceClock::AddShift(std::chrono::hours(24));  // past midnight, no restart
    // Gives the network a second of frames to have a rewarded video available again after the
    // first was used.
    driver.StepSeconds(1);
    ASSERT_TRUE(AdNetwork::IsRewardedVideoAvailable());
    // LoadVideoGemCount is not called after the clock moved, so GrantVideoGems has to notice the
    // new day itself. If it kept yesterday's count of 1, the limit of 1 would refuse this grant.
    EXPECT_EQ(Grant(), false);  // granted, and that was today's only one
    // Two grants of 20 from a balance of 0.
    EXPECT_EQ(PlayerStore::GetGems(), 40);
    EXPECT_EQ(resources->videoGemsToday, 1);
}

}  // namespace
