#include "daily/DailyQuestEvents.h"

#include "daily/DailyQuests.h"
#include "daily/DailyRewards.h"
#include "frontend/shop/ItemBall.h"
#include "frontend/shop/ItemBallShop.h"
#include "level/GameController.h"
#include "platform/core/World.h"
#include "player/PlayerStore.h"

namespace Tonvale::DailyQuestEvents {

namespace {

using DailyQuest::QuestKind;

bool runCounted = false;  // the current run's results have been noted
bool runPending = false;  // noted, not yet counted
RunStats pendingRun;

void Count(QuestKind kind, int amount) {
    if (amount > 0) DailyQuests::instance()->CompleteQuests(kind, amount);
}

}  // namespace

void OnRunStats(const RunStats& stats) {
    // Raised on every landing too: nothing here may allocate until the run is over.
    if (!stats.finished) {
        runCounted = false;
        return;
    }
    if (runCounted) return;
    runCounted = true;
    runPending = true;
    pendingRun = stats;
}

void CountPendingRun() {
    if (!runPending) return;
    runPending = false;
    PlayerStore::Batch batch;  // the run's quest progress as one store change
    Count(QuestKind::FinishSongs, pendingRun.progressPercent >= 100 ? 1 : 0);
    Count(QuestKind::PerfectLandings, pendingRun.perfects);
    Count(QuestKind::EarnStars, pendingRun.stars);
    Count(QuestKind::EndlessSongs, pendingRun.endless ? 1 : 0);
}

void ForgetRun() { runCounted = runPending = false; }

void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    GameController::runStatsChanged.Subscribe(&OnRunStats);
    Engine::World::AddHook(Engine::FramePhase::EndOfFrame, &CountPendingRun);
    ItemBall::BallSelected.Subscribe([](int) { Count(QuestKind::ChooseBall, 1); });
    // Installed before any shop exists, so this runs before the shop takes the ball: a tap on the
    // ball already in use chooses nothing.
    ItemBallShop::Tapped.Subscribe([](ItemBallShop* item) {
        if (item && item->ball.key != PlayerStore::GetLastPlayedBall()) Count(QuestKind::ChooseBall, 1);
    });
    DailyRewards::OnPrizeClaimed.Subscribe([](int) { Count(QuestKind::ClaimGift, 1); });
}

}  // namespace Tonvale::DailyQuestEvents
