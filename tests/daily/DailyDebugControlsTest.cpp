// The debug controls of the daily views: shown in debug builds only, and there each one moves the
// quest clock or the selected quest, or the gift chain's clock, as its caption says.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "daily/DailyFixture.h"
#include "daily/DailyGiftPrefabs.h"
#include "daily/DailyQuestInterface.h"
#include "daily/DailyQuestPrefabs.h"
#include "daily/PopupDailyGift.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "services/Base.h"

namespace {

using Engine::PlayerPrefs;
using Tonvale::DailyQuestInterface;
using Tonvale::DailyQuests;
using Tonvale::STATE_DAILY_QUEST;
using Tonvale::DailyQuest::QuestKind;

class DailyDebugControls : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        Engine::Resources::RegisterPrefab(Tonvale::kDailyQuestInterfacePrefab, Tonvale::BuildDailyQuestInterface);
        Engine::Resources::RegisterPrefab(Tonvale::kItemDailyQuestUIPrefab, Tonvale::BuildItemDailyQuestUI);
        Engine::Resources::RegisterPrefab(Tonvale::kPopupDailyGiftPrefab, Tonvale::BuildPopupDailyGift);
    }
    void TearDown() override {
        // The override is static and would otherwise carry over into the next test in this
        // process.
        Tonvale::Base::SetDebugOverride(std::nullopt);
        DailyTest::TearDown();
    }

    // Instantiates a registered prefab, shows it and runs two frames before the test looks at it.
    // The prefab must carry a P component, as the pointer is dereferenced at once.
    template <class P>
    P& Open(const char* prefab) {
        P& popup = *Engine::Resources::Instantiate(prefab)->GetComponent<P>();
        popup.Show(nullptr);
        driver.Step(2);
        return popup;
    }
};

TEST_F(DailyDebugControls, TheQuestPanelShowsThemOnlyInADebugBuild) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        Tonvale::Base::SetDebugOverride(debug);
        MakeQuests({Quest(QuestKind::FinishSongs, 3)}, 2, true);
        auto& panel = Open<DailyQuestInterface>(Tonvale::kDailyQuestInterfacePrefab);
        ASSERT_TRUE(panel.panelDebug);
        // The panel and its buttons exist in both kinds of build; only the visibility differs.
        // activeInHierarchy also takes a hidden parent into account.
        EXPECT_EQ(panel.panelDebug->activeInHierarchy(), debug);
        EXPECT_EQ(panel.debugButtons.size(), static_cast<size_t>(DailyQuestInterface::kDebugCount));
        // Gives the second pass a fresh world and store. The SetUp after the last pass leaves a
        // world for the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

// Each button pressed on the first quest, selected: its state and progress after, and whether a
// new set was drawn.
struct DebugCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::vector<DailyQuestInterface::DebugButton> presses;
    STATE_DAILY_QUEST state;
    int progress;
    int newDays;
};
// Found by googletest through the argument's namespace, so it has to stay in the same one as
// DebugCase; failures then show the name instead of raw bytes.
void PrintTo(const DebugCase& c, std::ostream* os) { *os << c.name; }

class QuestDebugButtons : public DailyDebugControls, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(QuestDebugButtons, MoveTheQuestClockOrTheSelectedQuest) {
    Tonvale::Base::SetDebugOverride(true);
    DailyQuests& model = MakeQuests({Quest(QuestKind::FinishSongs, 3)}, 2, true);
    auto& panel = Open<DailyQuestInterface>(Tonvale::kDailyQuestInterfacePrefab);
    int newDays = 0;
    // Subscribed after MakeQuests has run its first frame, so the first draw is not counted, only
    // those caused by the buttons.
    model.onNewDay.Subscribe([&] { ++newDays; });
    panel.OnClickQuest(0);
    for (const auto press : GetParam().presses) {
        panel.debugButtons[static_cast<size_t>(press)]->onClick.Raise();
        // Selected again after each press, so that the next press acts on quest 0 even when a new
        // set has been drawn.
        panel.OnClickQuest(0);
    }
    ASSERT_FALSE(model._myDailyQuest.empty());
    EXPECT_EQ(model._myDailyQuest[0].myState, GetParam().state);
    EXPECT_EQ(model._myDailyQuest[0].progress, GetParam().progress);
    EXPECT_EQ(newDays, GetParam().newDays);
}

using B = DailyQuestInterface::DebugButton;
// The quest needs 3 steps: one COMPLETE_APART leaves it ACTIVE at 1, COMPLETE_QUEST takes it to
// DONE at 3. The pool holds a single quest, so a new draw brings the same one back; progress 0
// together with one new-day event tells it from the old one.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestDebugButtons,
    ::testing::Values(
        DebugCase{"plus_one", {B::COMPLETE_APART}, STATE_DAILY_QUEST::ACTIVE, 1, 0},
        DebugCase{"done", {B::COMPLETE_QUEST}, STATE_DAILY_QUEST::DONE, 3, 0},
        DebugCase{"an_hour_is_the_same_day", {B::COMPLETE_APART, B::ADVANCE_HOUR}, STATE_DAILY_QUEST::ACTIVE, 1, 0},
        DebugCase{"a_day_draws_again", {B::COMPLETE_QUEST, B::ADVANCE_DAY}, STATE_DAILY_QUEST::ACTIVE, 0, 1},
        DebugCase{"reset_draws_again", {B::COMPLETE_APART, B::RESET}, STATE_DAILY_QUEST::ACTIVE, 0, 1}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(DailyDebugControls, TheGiftPopupMovesTheChainClock) {
    Tonvale::Base::SetDebugOverride(true);
    Tonvale::DailyRewards& model = MakeRewards(false);
    auto& popup = Open<Tonvale::PopupDailyGift>(Tonvale::kPopupDailyGiftPrefab);
    ASSERT_TRUE(popup.debug.panelDebug);
    EXPECT_TRUE(popup.debug.panelDebug->activeInHierarchy());
    // Claims the first gift. Nothing is claimable after that, which is the starting point for the
    // clock buttons.
    popup.OnClickDay(1);
    EXPECT_EQ(model.availableReward, 0);
    popup.debug.buttonAdvanceHour->onClick.Raise();
    EXPECT_EQ(model.availableReward, 0);
    popup.debug.buttonAdvanceDay->onClick.Raise();
    // The buttons add up: 1 hour from the first press and 24 from the second.
    EXPECT_EQ(model.debugTime, std::chrono::hours(25));
    EXPECT_EQ(model.availableReward, 2) << "a day on, the next day is claimable";
    popup.debug.buttonReset->onClick.Raise();
    EXPECT_EQ(model.debugTime, Tonvale::TimeSpan::zero());
    // Reset drops the stored claim time as well as the clock shift. The claim of day 1 has to be
    // forgotten for that day to be on offer again.
    EXPECT_FALSE(PlayerPrefs::HasKey(Tonvale::DailyRewards::GetLastRewardTimeKey()));
    EXPECT_EQ(model.availableReward, 1) << "the chain starts over";
}

}  // namespace
