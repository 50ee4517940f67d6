// The waiting popup in front of a rewarded video, and the facade's debug-build show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/Base.h"
#include "services/ads/AdsController.h"
#include "services/ads/PopupLoadingAds.h"

namespace {

using Tonvale::AdsController;
using Tonvale::PopupLoadingAds;

// Each test builds the popup's object tree by hand instead of loading a scene. The component sits
// on the holder, not on Root, so hiding Root takes the panels away while the object that runs the
// popup stays active.
class PopupLoadingAdsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Engine::AdNetwork::Reset();
        Tonvale::Base::SetDebugOverride(true);
        // 1/64 is a binary fraction, so the summed time has no rounding error: 5 s is exactly
        // frame 320, and 4.9 s (313.6 steps) is first passed on frame 314.
        driver.SetFixedDeltaTime(1.0f / 64.0f);  // exact steps: 4.9 s and 5 s fall on known frames
        Engine::GameObject& holder = Engine::GameObject::Create("Popup Loading Ads");
        Engine::GameObject& root = Engine::GameObject::Create("Root", &holder.transform());
        Engine::GameObject& waiting = Engine::GameObject::Create("Waiting", &root.transform());
        Engine::GameObject& none = Engine::GameObject::Create("No Video", &root.transform());
        Engine::GameObject& spinner = Engine::GameObject::Create("Spinner", &waiting.transform());
        popup = &holder.AddComponent<PopupLoadingAds>();
        popup->root = &root;
        popup->waitingPanel = &waiting;
        popup->noVideoPanel = &none;
        popup->spinner = &spinner;
        // Root starts hidden, so a test that sees it shown knows that the request opened it.
        root.SetActive(false);
    }
    void TearDown() override {
        CoreTest::TearDown();
        // The ad network and the debug override are set through static calls, so a value left here
        // would carry over into the next test.
        Engine::AdNetwork::Reset();
        Tonvale::Base::SetDebugOverride(std::nullopt);
    }
    void Request() {
        // Answers are appended rather than overwritten, so a callback that runs twice shows up as
        // a second entry.
        popup->RequestRewardedVideo([this](bool ready) { answers.push_back(ready); });
    }
    bool RootShown() const { return popup->root->activeSelf(); }

    PopupLoadingAds* popup = nullptr;
    std::vector<bool> answers;
};

TEST_F(PopupLoadingAdsTest, VideoAlreadyReadyAnswersInTheSameCallWithoutThePopup) {
    Engine::AdNetwork::SetRewardedAvailability(Engine::AdAvailability::After(0));
    AdsController::LoadRewardedAds();
    driver.Step();
    Engine::LogCapture log;
    Request();
    // No frame is stepped after the request, so the answer must have come from inside the call
    // itself.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(RootShown());
    EXPECT_TRUE(log.Contains("<color=violet>[Nox]</color><color=blue>[Ads]</color>: Check rewarded ready: True"));
}

struct WaitCase {
    const char* name;
    Engine::AdAvailability availability;
    float seconds;  // stepped after the request
    bool answer;
    bool noVideoPanelShown;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class PopupLoadingAdsWaitTest : public PopupLoadingAdsTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(PopupLoadingAdsWaitTest, AnswersOnceAfterTheWait) {
    const WaitCase& c = GetParam();
    Engine::AdNetwork::SetRewardedAvailability(c.availability);
    Request();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(RootShown());
    EXPECT_TRUE(popup->waitingPanel->activeSelf());
    // Both cases step past the decision: 5.5 s leaves 0.6 s after a video that arrives at 4.9 s,
    // and 6 s leaves one second after the 5 s limit.
    driver.StepSeconds(c.seconds);
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
    EXPECT_EQ(RootShown(), c.noVideoPanelShown);
    EXPECT_EQ(popup->noVideoPanel->activeSelf(), c.noVideoPanelShown);
    EXPECT_FALSE(popup->isWaiting);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupLoadingAdsWaitTest,
                         ::testing::Values(WaitCase{"VideoAfter4_9s", Engine::AdAvailability::After(4.9f), 5.5f, true,
                                                    false},
                                           WaitCase{"NoneBy5s", Engine::AdAvailability::Never(), 6.0f, false, true}),
                         [](const ::testing::TestParamInfo<WaitCase>& p) { return std::string(p.param.name); });

TEST_F(PopupLoadingAdsTest, NoVideoPanelStaysUntilClosedAndIgnoresBack) {
    Engine::AdNetwork::SetRewardedAvailability(Engine::AdAvailability::Never());
    Request();
    driver.StepSeconds(6);
    // By now the wait has ended with its one answer, so Escape meets the "No Video" panel, not the
    // wait.
    driver.PressKey(Engine::KeyCode::Escape);
    driver.Step(3);
    EXPECT_TRUE(RootShown());
    EXPECT_EQ(answers.size(), 1u);
    popup->ClosePopup();
    // Closing by ClosePopup is given half a second to finish, while Back during the wait has to
    // hide the popup within one frame.
    driver.StepSeconds(0.5f);
    EXPECT_FALSE(RootShown());
}

TEST_F(PopupLoadingAdsTest, BackDuringTheWaitClosesAtOnceAndAnswersFalse) {
    Engine::AdNetwork::SetRewardedAvailability(Engine::AdAvailability::Never());
    Request();
    driver.StepSeconds(1);
    driver.PressKey(Engine::KeyCode::Escape);
    driver.Step();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(RootShown());
    // Runs well past the 5 s limit: a wait that went on after the close would add a second answer
    // here.
    driver.StepSeconds(6);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PopupLoadingAdsTest, DebugBuildRunsRewardThenCloseAtOnce) {
    std::vector<std::string> calls;
    Engine::LogCapture log;
    AdsController::ShowRewardedVideo([&] { calls.push_back("reward"); }, [&] { calls.push_back("close"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"reward", "close"}));
    EXPECT_TRUE(log.Contains("<color=violet>[Nox]</color><color=blue>[Ads]</color>: Show rewarded"));
    EXPECT_FALSE(Engine::AdNetwork::IsShowing());
}

TEST_F(PopupLoadingAdsTest, FirstControllerStaysAndALaterOneDestroysItself) {
    Engine::LogCapture log;
    auto& first = Engine::GameObject::Create("Ads A").AddComponent<AdsController>();
    Engine::GameObject::Create("Ads B").AddComponent<AdsController>();
    driver.Step();
    EXPECT_EQ(AdsController::Instance(), &first);
    // A count of one shows that the second controller did not repeat the configuration, and the
    // lookup below that its whole object is gone, not just the component.
    EXPECT_EQ(log.Count("<color=violet>[Nox]</color><color=blue>[Ads]</color>: Lib config successed!"), 1);
    EXPECT_EQ(Engine::GameObject::Find("Ads B"), nullptr);
}

}  // namespace
