// The daily quests: progress, claims and unlocking in both modes, the set drawn again a day
// later, and every change stored as it happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily/DailyFixture.h"
#include "daily/DailyQuestEvents.h"
#include "daily/RoundTripTime.h"

namespace {

using Engine::PlayerPrefs;
using Tonvale::DailyQuestRecord;
using Tonvale::DailyQuests;
using Tonvale::STATE_DAILY_QUEST;
using Tonvale::DailyQuest::QuestKind;

// One-letter names let a row give the states of its three quests at a glance: {C, A, L} is the
// first claimed, the second open and the third still locked.
constexpr auto L = STATE_DAILY_QUEST::LOCKED;
constexpr auto A = STATE_DAILY_QUEST::ACTIVE;
constexpr auto D = STATE_DAILY_QUEST::DONE;
constexpr auto C = STATE_DAILY_QUEST::CLAIMED;

// One step on today's quests: progress on a quest, a claim, or hours passing on the device.
struct Step {
    // COMPLETE reads both numbers below, while CLAIM and HOURS read only the first and leave the
    // second at 0.
    enum Kind { COMPLETE, CLAIM, HOURS } kind;
    int a = 0, b = 0;  // quest and amount; or hours
};
Step Complete(int index, int amount) { return {Step::COMPLETE, index, amount}; }
Step Claim(int index) { return {Step::CLAIM, index}; }
Step Hours(int hours) { return {Step::HOURS, hours}; }

// The states and progress lists are read by quest index 0 to 2, so each needs three entries in
// every row.
struct QuestCase {
    const char* name;
    bool oneAfterAnother;
    std::vector<Step> steps;
    std::vector<STATE_DAILY_QUEST> states;
    std::vector<int> progress;
    // Counted from the claim event, so a refused claim shows up here as a payment that did not
    // happen.
    int paid;  // claims paid out
};
void PrintTo(const QuestCase& c, std::ostream* os) { *os << c.name; }

class QuestSteps : public DailyTest, public ::testing::WithParamInterface<QuestCase> {};

// Three quests with targets 3, 2 and 4.
TEST_P(QuestSteps, MoveStatesAndStoreThem) {
    const QuestCase& c = GetParam();
    // The pool is exactly as large as the set drawn from it, and the rows name quests by index, so
    // they rely on the draw keeping this order: index 0 has target 3, index 1 target 2, index 2
    // target 4.
    DailyQuests& model = MakeQuests(
        {Quest(QuestKind::FinishSongs, 3), Quest(QuestKind::EarnStars, 2), Quest(QuestKind::PerfectLandings, 4)}, 3,
        c.oneAfterAnother);
    int paid = 0;
    model.onClaimPrize.Subscribe([&](int) { ++paid; });
    for (const Step& step : c.steps) {
        switch (step.kind) {
            case Step::COMPLETE: model.CompleteQuest(step.a, step.b); break;
            case Step::CLAIM: model.ClaimPrizeQuest(step.a); break;
            case Step::HOURS:
                // The order matters: the clock moves, the model takes the new time, and only then
                // are the quests checked. Shifts add up, so two HOURS steps in one row would count
                // together.
                Engine::DeviceClock::AddShift(std::chrono::hours(step.a));
                model.RefreshTime();
                model.CheckQuests();
                break;
        }
    }
    // Fatal on purpose, because the loop below indexes three quests without looking at the size
    // again.
    ASSERT_EQ(model._myDailyQuest.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("quest " + std::to_string(i));
        EXPECT_EQ(model._myDailyQuest[i].myState, c.states[i]);
        EXPECT_EQ(model._myDailyQuest[i].progress, c.progress[i]);
        // What the model holds is what a restart reads back.
        DailyQuestRecord stored;
        // Also fatal: if the text cannot be read, comparing the half-filled record would only hide
        // the real failure.
        ASSERT_TRUE(Tonvale::DailyQuest::QuestFromText(PlayerPrefs::GetString(DailyQuests::QuestKey(int(i))), stored));
        EXPECT_EQ(stored, model._myDailyQuest[i]);
    }
    EXPECT_EQ(paid, c.paid);
    // The shared flag must be true exactly while some quest is done but not yet claimed. For {D,
    // L, L} it is true; after the claim, {C, A, L} makes it false again.
    bool done = false;
    for (const auto& q : model._myDailyQuest) done = done || q.myState == D;
    EXPECT_EQ(DailyQuests::isHaveQuestToClaim, done);
}

// Progress stops at the target, so 5 on a target of 3 stores 3 and the quest is done, and an
// amount of -1 fills the quest at once, here to 4. A set lives less than 24 hours: 23 keeps it, 24
// replaces it with unclaimed quests in it, and 30 hours back replaces it as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestSteps,
    ::testing::Values(
        QuestCase{"drawn_one_after_another", true, {}, {A, L, L}, {0, 0, 0}, 0},
        QuestCase{"drawn_all_open", false, {}, {A, A, A}, {0, 0, 0}, 0},
        QuestCase{"five_on_target_three_caps", true, {Complete(0, 5)}, {D, L, L}, {3, 0, 0}, 0},
        QuestCase{"progress_short_of_target", true, {Complete(0, 1), Complete(0, 1)}, {A, L, L}, {2, 0, 0}, 0},
        QuestCase{"negative_amount_completes", false, {Complete(2, -1)}, {A, A, D}, {0, 0, 4}, 0},
        QuestCase{"locked_ignores_progress", true, {Complete(1, 5)}, {A, L, L}, {0, 0, 0}, 0},
        QuestCase{"claim_unlocks_the_next", true, {Complete(0, 3), Claim(0)}, {C, A, L}, {3, 0, 0}, 1},
        QuestCase{"claim_the_last_changes_nothing_else",
                  true,
                  {Complete(0, 3), Claim(0), Complete(1, 2), Claim(1), Complete(2, 4), Claim(2)},
                  {C, C, C},
                  {3, 2, 4},
                  3},
        QuestCase{"claim_in_progress_refused", true, {Complete(0, 1), Claim(0)}, {A, L, L}, {1, 0, 0}, 0},
        QuestCase{"claim_locked_refused", true, {Claim(1)}, {A, L, L}, {0, 0, 0}, 0},
        QuestCase{"claim_twice_pays_once", false, {Complete(1, 2), Claim(1), Claim(1)}, {A, C, A}, {0, 2, 0}, 1},
        QuestCase{"claim_out_of_list_refused", false, {Claim(3), Claim(-1)}, {A, A, A}, {0, 0, 0}, 0},
        QuestCase{
            "claimed_ignores_progress", false, {Complete(1, 2), Claim(1), Complete(1, 1)}, {A, C, A}, {0, 2, 0}, 1},
        QuestCase{"same_day_keeps_the_set", true, {Complete(0, 2), Hours(23)}, {A, L, L}, {2, 0, 0}, 0},
        QuestCase{"a_day_later_a_new_set_even_unclaimed", true, {Complete(0, 3), Hours(24)}, {A, L, L}, {0, 0, 0}, 0},
        QuestCase{"clock_set_back_a_day_new_set", false, {Complete(0, 3), Hours(-30)}, {A, A, A}, {0, 0, 0}, 0}),
    [](const auto& c) { return std::string(c.param.name); });

using DailyQuestsTest = DailyTest;

TEST_F(DailyQuestsTest, ANewDayDrawsAgainAndTellsItsListeners) {
    DailyQuests& model = MakeQuests({Quest(QuestKind::FinishSongs, 1), Quest(QuestKind::ChooseBall, 1)}, 2, true);
    // Kept as text, because it is enough to see that the stored draw time was written again.
    const std::string firstDraw = PlayerPrefs::GetString(DailyQuests::kLastTimeKey);
    int newDays = 0;
    model.onNewDay.Subscribe([&] { ++newDays; });
    model.debugTime = std::chrono::hours(24);  // the debug day step counts like a day passed
    model.CheckQuests();
    EXPECT_EQ(newDays, 1);
    EXPECT_NE(PlayerPrefs::GetString(DailyQuests::kLastTimeKey), firstDraw);
    EXPECT_GT(model.GetTimeDifference(), std::chrono::hours(23));
    // The debug step is still 24 hours here. A second check must not draw again, so the new set
    // has to be dated by the stepped time and not by the bare device clock.
    model.CheckQuests();
    EXPECT_EQ(newDays, 1);
}

TEST_F(DailyQuestsTest, ARestartTheSameDayReadsTheStoredSet) {
    {
        // The reference is confined to this block because its object is destroyed at the end of
        // it; only the stored state passes to the second model.
        DailyQuests& model = MakeQuests({Quest(QuestKind::FinishSongs, 3), Quest(QuestKind::EarnStars, 5)}, 2, true);
        model.CompleteQuest(0, 2);
        Engine::GameObject::Destroy(model.gameObject());
        driver.Step();
    }
    // A new pool order would draw other quests; the stored ones come back instead.
    DailyQuests& again = MakeQuests({Quest(QuestKind::ChooseBall, 1)}, 2, true);
    // The second model's pool holds nothing but ChooseBall, so finding FinishSongs with progress 2
    // and then EarnStars proves that the set came from the store.
    ASSERT_EQ(again._myDailyQuest.size(), 2u);
    EXPECT_EQ(again._myDailyQuest[0].Kind(), QuestKind::FinishSongs);
    EXPECT_EQ(again._myDailyQuest[0].progress, 2);
    EXPECT_EQ(again._myDailyQuest[1].Kind(), QuestKind::EarnStars);
}

// Damaged stored state counts as none: a new set is drawn and the game goes on.
TEST_F(DailyQuestsTest, DamagedStoredStateDrawsANewSet) {
    // Each entry spoils one piece of an otherwise good state: the draw time, the second quest or
    // the first. Any one of them must be enough to discard the whole set.
    const std::vector<std::pair<const char*, const char*>> kDamage{
        {DailyQuests::kLastTimeKey, "yesterday"},
        {"Nox_DailyQuest_Data_Current_1", "{\"progress\": \"two\"}"},
        {"Nox_DailyQuest_Data_Current_0", "not json"},
    };
    for (const auto& [key, text] : kDamage) {
        SCOPED_TRACE(key);
        // A complete, valid state dated now is written first, and the damage goes over it
        // afterwards. In the other order the good text would replace the damaged one.
        PlayerPrefs::SetString(DailyQuests::kLastTimeKey, Tonvale::FormatRoundTrip(Engine::DeviceClock::Now()));
        for (int i = 0; i < 2; ++i)
            PlayerPrefs::SetString(DailyQuests::QuestKey(i),
                                   Tonvale::DailyQuest::QuestToText(Quest(QuestKind::FinishSongs, 7)));
        PlayerPrefs::SetString(key, text);
        // The pool has one quest for two places, so it is drawn twice. The stored quests were
        // FinishSongs, so ChooseBall in both places shows that the undamaged quest was dropped
        // along with the damaged one.
        DailyQuests& model = MakeQuests({Quest(QuestKind::ChooseBall, 1)}, 2, false);
        ASSERT_EQ(model._myDailyQuest.size(), 2u);
        EXPECT_EQ(model._myDailyQuest[0].Kind(), QuestKind::ChooseBall);
        EXPECT_EQ(model._myDailyQuest[1].Kind(), QuestKind::ChooseBall);
        // The next round needs a model that reads the store from the start, so this one is removed
        // first.
        Engine::GameObject::Destroy(model.gameObject());
        driver.Step();
    }
}

// A run is counted once, when its results are reached, into the quests of each kind it moves.
struct RunCase {
    const char* name;
    // Reports in the order they arrive; the test closes a frame after each of them.
    std::vector<Tonvale::RunStats> reports;
    std::vector<int> progress;  // FinishSongs, PerfectLandings, EarnStars, EndlessSongs, ChooseBall, ClaimGift
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

Tonvale::RunStats Run(bool finished, int percent, int stars, int perfects, bool endless = false) {
    Tonvale::RunStats s;
    s.finished = finished;
    s.progressPercent = percent;
    s.stars = stars;
    s.perfects = perfects;
    s.endless = endless;
    return s;
}

class RunEvents : public DailyTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunEvents, MoveTheMatchingQuests) {
    std::vector<DailyQuestRecord> pool;
    // One quest of each kind in enum order, so the index of a quest equals its kind and the
    // expected progress can be a plain list. The target of 50 is also the cap on what a row can
    // show.
    for (int k = 0; k < static_cast<int>(QuestKind::Count); ++k) pool.push_back(Quest(static_cast<QuestKind>(k), 50));
    DailyQuests& model = MakeQuests(pool, static_cast<int>(pool.size()), false);
    for (const auto& report : GetParam().reports) {
        Tonvale::DailyQuestEvents::OnRunStats(report);
        // Called after every report, so a repeated result arrives in a later frame and still must
        // not count again.
        Tonvale::DailyQuestEvents::CountPendingRun();  // the end of its frame
    }
    std::vector<int> progress;
    for (const auto& q : model._myDailyQuest) progress.push_back(q.progress);
    EXPECT_EQ(progress, GetParam().progress);
}

// Only a finished run counts, and FinishSongs needs 100 percent as well. In the two-run row the
// unfinished report between the results marks a new run: perfects add to 5 + 2 = 7 and stars to 3
// + 1 = 4, but the run that ended at 34 percent adds no finished song. The endless run moves both
// FinishSongs and EndlessSongs, and its 60 perfects stop at the target of 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunEvents,
    ::testing::Values(
        RunCase{"still_playing", {Run(false, 40, 1, 12)}, {0, 0, 0, 0, 0, 0}},
        RunCase{"song_played_to_the_end", {Run(false, 90, 2, 20), Run(true, 100, 3, 24)}, {1, 24, 3, 0, 0, 0}},
        RunCase{"ended_half_way", {Run(true, 50, 1, 7)}, {0, 7, 1, 0, 0, 0}},
        RunCase{"results_reported_twice_count_once", {Run(true, 100, 3, 9), Run(true, 100, 3, 9)}, {1, 9, 3, 0, 0, 0}},
        RunCase{"two_runs_count_twice",
                {Run(false, 0, 0, 0), Run(true, 100, 3, 5), Run(false, 0, 0, 0), Run(true, 34, 1, 2)},
                {1, 7, 4, 0, 0, 0}},
        RunCase{"endless_run", {Run(true, 100, 3, 60, true)}, {1, 50, 3, 1, 0, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
