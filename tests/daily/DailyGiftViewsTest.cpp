// The gift tab and popup with the device clock moved back and forth between claims: every view
// shows what the chain says (a claimable day lit with its claim button, else a countdown to the
// next day of the chain), an expired countdown checks the chain once, and no view re-enters its
// own refresh however the clock was moved. Also across a restart and across midnight.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "daily/DailyFixture.h"
#include "daily/DailyGiftPrefabs.h"
#include "daily/Menu_TabDailyGift.h"
#include "daily/PopupDailyGift.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Engine::DeviceClock::AddShift;
using Engine::DeviceClock::SetShift;
using Tonvale::DailyRewards;
using Tonvale::DailyRewardState;
using Tonvale::Menu_TabDailyGift;
using Tonvale::PopupDailyGift;
using namespace std::chrono;

class DailyGiftViews : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        Engine::Resources::RegisterPrefab(Tonvale::kPopupDailyGiftPrefab, Tonvale::BuildPopupDailyGift);
        checkToken_ = DailyRewards::OnHaveReward.Subscribe([this](bool) { ++checks; });
    }
    void TearDown() override {
        DailyRewards::OnHaveReward.Unsubscribe(checkToken_);
        DailyTest::TearDown();
    }

    // The profile page and the popup, both open on the model.
    void OpenViews() {
        auto& page = Engine::GameObject::Create("Page");
        auto& layer = Engine::GameObject::Create("Layer");
        tab = &Tonvale::BuildTabDailyGift(Engine::RectTransform::Ensure(page), Engine::RectTransform::Ensure(layer));
        popup = Engine::Resources::Instantiate(Tonvale::kPopupDailyGiftPrefab)->GetComponent<PopupDailyGift>();
        popup->Show(nullptr);
        driver.Step(3);
    }
    // The model, the page and the popup gone and made again over the same store, as after a restart.
    DailyRewards& Restart(DailyRewards& model, bool continuous) {
        Engine::GameObject::Destroy(model.gameObject());
        Engine::GameObject::Destroy(tab->gameObject());
        Engine::GameObject::Destroy(popup->gameObject());
        driver.Step();
        DailyRewards& fresh = MakeRewards(continuous);
        OpenViews();
        return fresh;
    }
    // Claims through the popup, as a tap on the day that glows.
    void ClaimFromPopup(DailyRewards& model) {
        ASSERT_GT(model.availableReward, 0);
        popup->OnClickDay(model.availableReward);
        driver.Step();
    }
    // The device clock moved to `hours` (and minutes) from the start; the views see it on their
    // next frames.
    void ClockAt(int hours, int minutes = 0) {
        SetShift(std::chrono::hours(hours) + std::chrono::minutes(minutes));
        driver.Step(3);
    }

    // What one view shows.
    struct Shown {
        const char* view;
        const std::vector<Engine::Handle<Tonvale::ItemDailyReward>>& items;
        bool ready, claimButton, countdown;
        std::string countdownText;
    };
    std::vector<Shown> Views() const {
        return {{"tab", tab->items, tab->readyToClaim, tab->buttonClaim->gameObject().activeSelf(),
                 tab->countdownGroup->activeSelf(), tab->textCountdown->text()},
                {"popup", popup->items, popup->readyToClaim, popup->buttonClaim->activeSelf(),
                 popup->textCountdown->gameObject().activeSelf(), popup->textCountdown->text()}};
    }

    // Both views agree with the model: the claimable day lit and its button shown, else the
    // countdown to the next day of the chain and no day lit; the badge follows the model.
    void ExpectViewsShowTheChain(const DailyRewards& model) const {
        const bool ready = model.availableReward > 0;
        EXPECT_EQ(DailyRewards::isHaveReward, ready);
        for (const Shown& shown : Views()) {
            SCOPED_TRACE(shown.view);
            int lit = 0;
            for (const auto& cell : shown.items) lit += cell->state == DailyRewardState::UNCLAIMED_AVAILABLE;
            EXPECT_EQ(lit, ready ? 1 : 0);
            if (ready) {
                EXPECT_EQ(shown.items[static_cast<size_t>(model.availableReward - 1)]->state,
                          DailyRewardState::UNCLAIMED_AVAILABLE);
            }
            EXPECT_EQ(shown.ready, ready);
            EXPECT_EQ(shown.claimButton, ready);
            EXPECT_EQ(shown.countdown, !ready);
            if (!ready) {
                EXPECT_TRUE(shown.countdownText.ends_with(DailyRewards::GetFormattedTime(model.GetTimeDifference())))
                    << shown.countdownText;
            }
        }
    }
    // Nothing claimable, and the countdown within two minutes below `hours`.
    static void ExpectCountdown(const DailyRewards& model, int hours) {
        EXPECT_EQ(model.availableReward, 0);
        const auto left = model.GetTimeDifference();
        EXPECT_GT(left, std::chrono::hours(hours) - minutes(2));
        EXPECT_LE(left, std::chrono::hours(hours));
    }

    Menu_TabDailyGift* tab = nullptr;
    PopupDailyGift* popup = nullptr;
    int checks = 0;  // chain checks made

private:
    Engine::EventToken checkToken_ = 0;
};

// Day 1 claimed at hour 0; then the clock moved by `shift` hours and whatever is claimable there
// claimed; then the clock set right again, a minute later (hour 0:01). What the chain shows then,
// and, when nothing was claimable, once its countdown has run out.
struct ClockCase {
    const char* name;
    bool continuous;
    int shift;
    int claimedThere;  // the day claimed at the moved clock; 0: none
    int availableBack;
    int countdownBack;  // hours, when nothing is claimable back at hour 0
    int availableNext;  // when the countdown has run out
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ClockMoved : public DailyGiftViews, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockMoved, ViewsShowTheTrueStateAndCheckOnce) {
    const ClockCase& c = GetParam();
    DailyRewards* model = &MakeRewards(c.continuous);
    OpenViews();
    ClaimFromPopup(*model);
    ClockAt(c.shift);
    EXPECT_EQ(model->availableReward, c.claimedThere) << "claimable at the moved clock";
    if (model->availableReward > 0) ClaimFromPopup(*model);
    ExpectViewsShowTheChain(*model);

    checks = 0;
    ClockAt(0, 1);
    // The clock moved once, so each view may check once; a view re-entering its own refresh (or a
    // countdown that ran out with nothing claimable checking every frame) counts far more.
    EXPECT_LE(checks, 3);
    EXPECT_EQ(model->availableReward, c.availableBack);
    ExpectViewsShowTheChain(*model);
    if (c.availableBack == 0) ExpectCountdown(*model, c.countdownBack);

    // The same after a restart.
    model = &Restart(*model, c.continuous);
    EXPECT_EQ(model->availableReward, c.availableBack);
    ExpectViewsShowTheChain(*model);

    // The countdown runs out with the views open: one check, and the gift it counted down to.
    if (c.availableBack == 0) {
        checks = 0;
        AddShift(duration_cast<seconds>(model->GetTimeDifference()) + seconds(1));
        driver.Step(20);
        EXPECT_LE(checks, 3);
        EXPECT_EQ(model->availableReward, c.availableNext);
        ExpectViewsShowTheChain(*model);
    }
}

// Continuous: days are counted from the last claim, and a clock set back counts like one set
// forward. Calendar: days are counted from the chain's start (hour 0), so setting the clock right
// again after a claim at a moved clock leaves nothing to claim until hour 24, or until hour 48
// when the gift claimed at the moved clock was day 2's. The views' clock runs
// on with the frames, so 48 h back from the first claim is a little less than two days.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockMoved,
    ::testing::Values(
        ClockCase{"continuous_plus_1", true, 1, 0, 0, 24, 2}, ClockCase{"continuous_minus_1", true, -1, 0, 0, 24, 2},
        ClockCase{"continuous_plus_23", true, 23, 0, 0, 24, 2},
        ClockCase{"continuous_minus_23", true, -23, 0, 0, 24, 2}, ClockCase{"continuous_plus_25", true, 25, 2, 3, 0, 0},
        ClockCase{"continuous_minus_25", true, -25, 2, 3, 0, 0}, ClockCase{"continuous_plus_30", true, 30, 2, 3, 0, 0},
        ClockCase{"continuous_minus_30", true, -30, 2, 3, 0, 0}, ClockCase{"continuous_plus_48", true, 48, 1, 2, 0, 0},
        ClockCase{"continuous_minus_48", true, -48, 2, 1, 0, 0},
        ClockCase{"continuous_plus_200", true, 200, 1, 1, 0, 0},
        ClockCase{"continuous_minus_200", true, -200, 1, 1, 0, 0}, ClockCase{"calendar_plus_1", false, 1, 0, 0, 24, 2},
        ClockCase{"calendar_minus_1", false, -1, 0, 0, 24, 2}, ClockCase{"calendar_plus_23", false, 23, 0, 0, 24, 2},
        ClockCase{"calendar_minus_23", false, -23, 0, 0, 24, 2}, ClockCase{"calendar_plus_25", false, 25, 2, 0, 48, 3},
        ClockCase{"calendar_minus_25", false, -25, 2, 0, 48, 3}, ClockCase{"calendar_plus_30", false, 30, 2, 0, 48, 3},
        ClockCase{"calendar_minus_30", false, -30, 2, 0, 48, 3}, ClockCase{"calendar_plus_48", false, 48, 3, 0, 24, 2},
        ClockCase{"calendar_minus_48", false, -48, 2, 0, 48, 3}, ClockCase{"calendar_plus_200", false, 200, 1, 1, 0, 0},
        ClockCase{"calendar_minus_200", false, -200, 1, 1, 0, 0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(DailyGiftViews, CalendarCountdownRunsToTheNextChainDayNotTwentyFourHoursFromTheClaim) {
    DailyRewards& model = MakeRewards(false);
    OpenViews();
    ClaimFromPopup(model);  // the chain starts at hour 0
    ClockAt(30);
    ClaimFromPopup(model);  // day 2, claimed at hour 30
    ExpectViewsShowTheChain(model);
    ExpectCountdown(model, 18);  // day 3 starts at hour 48

    checks = 0;
    ClockAt(48);
    EXPECT_LE(checks, 3);
    EXPECT_EQ(model.availableReward, 3) << "day 3 claimable at hour 48, not at hour 54";
    ExpectViewsShowTheChain(model);
}

// With the clock 30 h back, day 2 is claimable (a clock set back counts like one set forward) and
// claimed; the days the clock reaches next are 0 (no gift) and 1 (day 2's, taken), so the next
// gift is day 3's at hour 48, 78 h on.
TEST_F(DailyGiftViews, CalendarCountdownSkipsTheDaysWhoseGiftWasTaken) {
    DailyRewards& model = MakeRewards(false);
    OpenViews();
    ClaimFromPopup(model);
    ClockAt(-30);
    ClaimFromPopup(model);
    ExpectViewsShowTheChain(model);
    ExpectCountdown(model, 78);
    checks = 0;
    AddShift(duration_cast<seconds>(model.GetTimeDifference()) + seconds(1));
    driver.Step(5);
    EXPECT_LE(checks, 3);
    EXPECT_EQ(model.availableReward, 3);
    ExpectViewsShowTheChain(model);
}

TEST_F(DailyGiftViews, ContinuousCountdownRunsTwentyFourHoursFromTheLastClaim) {
    DailyRewards& model = MakeRewards(true);
    OpenViews();
    ClaimFromPopup(model);
    ClockAt(30);
    ClaimFromPopup(model);  // day 2 at hour 30
    ExpectCountdown(model, 24);
    ClockAt(53);
    EXPECT_EQ(model.availableReward, 0);
    ExpectViewsShowTheChain(model);
    ClockAt(55);
    EXPECT_EQ(model.availableReward, 3);
    ExpectViewsShowTheChain(model);
}

TEST_F(DailyGiftViews, MidnightPassingWhileTheViewsAreOpenChangesNothing) {
    // The device clock half a minute before local midnight.
    std::tm local = Engine::DeviceClock::LocalNow();
    const int toMidnight = 86400 - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    SetShift(seconds(toMidnight - 30));
    DailyRewards& model = MakeRewards(false);
    OpenViews();
    ClaimFromPopup(model);
    checks = 0;
    driver.StepSeconds(60);  // the views' clock runs past midnight
    EXPECT_LE(checks, 1);
    EXPECT_EQ(model.availableReward, 0) << "a new calendar date is not a new day of the chain";
    ExpectViewsShowTheChain(model);
    const auto left = model.GetTimeDifference();
    EXPECT_LT(left, hours(24) - seconds(50));
    EXPECT_GT(left, hours(23));
}

}  // namespace
