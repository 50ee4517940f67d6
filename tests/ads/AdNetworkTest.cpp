// The desktop ad network under the headless driver: availability settings, the overlay's
// countdown and close button, and the notices.
#include "platform/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdNetworkStartup.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

// The network, world, time and input are static state, so the fixture wipes them both before and
// after a test; otherwise one test's settings or running ad would leak into the next.
class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        World::Reset();
        Resources::Clear();
        Time::Reset();
        Input::Reset();
        AdNetwork::Reset();
    }
    // Looks the overlay up afresh on each call, since it comes and goes with the ads; null when no
    // such object exists.
    AdOverlay* Overlay() {
        GameObject* o = GameObject::Find("AdOverlay");
        return o ? o->GetComponent<AdOverlay>() : nullptr;
    }
    // One step is 0.1 s of game time, so Step(48) is 4.8 s.
    HeadlessDriver driver{0.1f};
};

}  // namespace

// Checks readiness at 4.8 s, 5.0 s and 100 s after Init: 48 steps, 2 more, then 95 s. The 4.9 s
// case falls between the first two checks, so it must turn from false to true there.
TEST_F(AdNetworkTest, RewardedAvailabilityFollowsTheSetting) {
    struct Case {
        const char* name;
        AdAvailability availability;
        bool at4_8;
        bool at5;
        bool at100;
    };
    const std::vector<Case> cases = {
        {"no video at all", AdAvailability::Never(), false, false, false},
        {"a video after 4.9 s", AdAvailability::After(4.9f), false, true, true},
        {"a video at once", AdAvailability::After(0), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's Init, without which the "nothing before the network starts"
        // check would fail after a case that had a video.
        Clean();
        AdNetwork::SetRewardedAvailability(c.availability);
        EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable()) << "nothing before the network starts";
        ASSERT_TRUE(AdNetwork::Init(AdNetwork::ApplicationKey()));
        driver.Step(48);
        EXPECT_EQ(AdNetwork::IsRewardedVideoAvailable(), c.at4_8);
        driver.Step(2);
        EXPECT_EQ(AdNetwork::IsRewardedVideoAvailable(), c.at5);
        driver.StepSeconds(95);
        EXPECT_EQ(AdNetwork::IsRewardedVideoAvailable(), c.at100);
    }
}

// The second Init comes at 3.0 s and the check at 5.0 s. A load restarted by it would be ready
// only at 3.0 + 4.9 = 7.9 s, so the check passes only if the first load kept running.
// AdsController::LoadRewardedAds makes this same repeated call.
TEST_F(AdNetworkTest, InitAgainKeepsTheRunningLoad) {
    AdNetwork::SetRewardedAvailability(AdAvailability::After(4.9f));
    AdNetwork::Init(AdNetwork::ApplicationKey());
    driver.Step(30);
    AdNetwork::Init(AdNetwork::ApplicationKey());  // the facade re-inits while it waits
    driver.Step(20);
    EXPECT_TRUE(AdNetwork::IsRewardedVideoAvailable());
}

TEST_F(AdNetworkTest, MalformedKeyIsRefused) {
    // A video would be ready at once, so the false below comes from the refused key and not from a
    // slow load.
    AdNetwork::SetRewardedAvailability(AdAvailability::After(0));
    LogCapture log;
    // In order: empty, one character short, uppercase, a letter outside a-f, one character too
    // long. Each must log exactly one error, hence the 5 below.
    for (const char* key : {"", "1234567", "ABCDEF12", "1234567g", "123456789"}) {
        EXPECT_FALSE(AdNetwork::Init(key)) << key;
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 5);
    EXPECT_FALSE(AdNetwork::IsInitialized());
    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable());
    // Eight characters long, but Z is no lowercase hexadecimal digit.
    AdNetwork::SetApplicationKey("0000000Z");
    EXPECT_FALSE(AdNetwork::ValidateIntegration());
}

// Follows one video through its whole life: refused while loading, shown, counted down, rewarded,
// closed, and replaced by a fresh load.
TEST_F(AdNetworkTest, RewardedVideoCountsDownGrantsAndClosesThenLoadsTheNext) {
    std::vector<std::string> notices;
    AdNetwork::SetListener({
        .onRewardedVideoOpened = [&] { notices.push_back("opened"); },
        .onRewardedVideoRewarded = [&] { notices.push_back("rewarded"); },
        .onRewardedVideoClosed = [&] { notices.push_back("closed"); },
    });
    AdNetwork::SetRewardedAvailability(AdAvailability::After(1));
    AdNetwork::SetAdDuration(3);
    AdNetwork::Init(AdNetwork::ApplicationKey());
    AdNetwork::ShowRewardedVideo();
    EXPECT_FALSE(AdNetwork::IsShowing()) << "no video yet: nothing is shown";
    // Passes the 1 s load, so the same call that did nothing before now opens the ad.
    driver.StepSeconds(1.5f);
    AdNetwork::ShowRewardedVideo();
    ASSERT_TRUE(AdNetwork::IsShowing());
    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable()) << "the shown video is used up";
    driver.Step();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->CountdownText(), "Ad ends in 3");
    EXPECT_FALSE(Overlay()->Close()) << "the close button waits for the countdown";

    // Outlasts the 3 s countdown. The reward is already granted here, before the player closes the
    // ad; "closed" must not be in the list yet.
    driver.StepSeconds(3.1f);
    EXPECT_EQ(notices, (std::vector<std::string>{"opened", "rewarded"}));
    EXPECT_EQ(Overlay()->CountdownText(), "Ad finished");
    EXPECT_TRUE(Overlay()->Close());
    driver.Step();
    EXPECT_FALSE(AdNetwork::IsShowing());
    EXPECT_EQ(notices, (std::vector<std::string>{"opened", "rewarded", "closed"}));

    EXPECT_FALSE(AdNetwork::IsRewardedVideoAvailable());
    // The 1 s load runs again after the close, so 1.1 s is enough; the check just above shows that
    // the next video is not there at once.
    driver.StepSeconds(1.1f);
    EXPECT_TRUE(AdNetwork::IsRewardedVideoAvailable()) << "the next video loads after a close";
}

TEST_F(AdNetworkTest, BackKeyClosesAFinishedAdOnly) {
    AdNetwork::SetRewardedAvailability(AdAvailability::After(0));
    AdNetwork::SetAdDuration(1);
    AdNetwork::Init(AdNetwork::ApplicationKey());
    AdNetwork::ShowRewardedVideo();
    // Pressed at the start of a 1 s ad, so it must be ignored. The second press comes after 1.2 s,
    // past the countdown, and closes it.
    driver.PressKey(KeyCode::Escape);
    driver.Step(2);
    EXPECT_TRUE(AdNetwork::IsShowing());
    driver.StepSeconds(1);
    driver.PressKey(KeyCode::Escape);
    driver.Step(2);
    EXPECT_FALSE(AdNetwork::IsShowing());
}

// Unlike rewarded videos, interstitials load only on request, and a request made before Init is
// dropped, not queued.
TEST_F(AdNetworkTest, InterstitialNeedsALoadAndIsUsedUpByAShow) {
    int closed = 0;
    AdNetwork::SetListener({.onInterstitialClosed = [&] { ++closed; }});
    AdNetwork::SetInterstitialAvailability(AdAvailability::After(2));
    // No countdown, so the overlay can be closed after a single frame.
    AdNetwork::SetAdDuration(0);
    AdNetwork::LoadInterstitial();  // before the network starts: ignored
    AdNetwork::Init(AdNetwork::ApplicationKey());
    // Longer than the 2 s load: had the early request been remembered, the interstitial would be
    // ready by now.
    driver.StepSeconds(3);
    EXPECT_FALSE(AdNetwork::IsInterstitialReady());
    AdNetwork::LoadInterstitial();
    driver.StepSeconds(2.1f);
    ASSERT_TRUE(AdNetwork::IsInterstitialReady());
    AdNetwork::ShowInterstitial();
    EXPECT_FALSE(AdNetwork::IsInterstitialReady());
    driver.Step();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->Close());
    EXPECT_EQ(closed, 1);
    // Well past the 2 s load time, so a reload started by the close would show up here.
    driver.StepSeconds(5);
    EXPECT_FALSE(AdNetwork::IsInterstitialReady()) << "interstitials are loaded by the caller";
}

// Makes the same load and display calls before and after Init; only the second pair may bring up a
// banner.
TEST_F(AdNetworkTest, BannerNeedsTheNetwork) {
    AdNetwork::LoadBanner();
    AdNetwork::DisplayBanner();
    EXPECT_FALSE(AdNetwork::IsBannerDisplayed()) << "no banner before the network starts";
    AdNetwork::Init(AdNetwork::ApplicationKey());
    AdNetwork::LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
    AdNetwork::DisplayBanner();
    EXPECT_TRUE(AdNetwork::IsBannerDisplayed());
    AdNetwork::HideBanner();
    EXPECT_FALSE(AdNetwork::IsBannerDisplayed());
}

TEST_F(AdNetworkTest, StartupScriptStartsTheNetworkAndPassesPauses) {
    AdNetwork::SetInterstitialAvailability(AdAvailability::After(1));
    LogCapture log;
    // The test never calls Init or a load itself, so the started network, the loaded banner and
    // the ready interstitial below must all come from this component.
    GameObject::Create("AdNetwork").AddComponent<AdNetworkStartup>();
    driver.Step();
    EXPECT_TRUE(log.Contains("Ad network: integration is valid"));
    EXPECT_TRUE(AdNetwork::IsInitialized());
    EXPECT_TRUE(AdNetwork::IsBannerLoaded());
    // Just past the 1 s interstitial load set above.
    driver.StepSeconds(1.1f);
    EXPECT_TRUE(AdNetwork::IsInterstitialReady());
    World::SendApplicationPause(true);
    EXPECT_TRUE(AdNetwork::IsPaused());
    World::SendApplicationPause(false);
    EXPECT_FALSE(AdNetwork::IsPaused());
}

// Checks the overlay's objects rather than its methods: canvas order, countdown label and close
// button.
TEST_F(AdNetworkTest, OverlayCoversTheScreenAndShowsItsCloseButtonAfterTheCountdown) {
    AdNetwork::SetRewardedAvailability(AdAvailability::After(0));
    AdNetwork::SetAdDuration(2);
    AdNetwork::Init(AdNetwork::ApplicationKey());
    AdNetwork::ShowRewardedVideo();
    driver.Step();
    AdOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    Canvas* canvas = overlay->gameObject().GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortOrder, AdOverlay::kSortOrder);
    GameObject* countdown = GameObject::Find("Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<Text>()->text(), "Ad ends in 2");
    ASSERT_TRUE(overlay->closeButton().IsValid());
    // The button exists from the start but stays inactive until the 2 s countdown has run out.
    EXPECT_FALSE(overlay->closeButton()->activeSelf());

    driver.StepSeconds(2.1f);
    EXPECT_EQ(countdown->GetComponent<Text>()->text(), "Ad finished");
    ASSERT_TRUE(overlay->closeButton()->activeSelf());
    // Raises the click event instead of calling Close(), so the button's own wiring is tested too.
    overlay->closeButton()->GetComponent<Button>()->onClick.Raise();
    driver.Step();
    EXPECT_FALSE(AdNetwork::IsShowing());
    EXPECT_EQ(GameObject::Find("AdOverlay"), nullptr);
}
