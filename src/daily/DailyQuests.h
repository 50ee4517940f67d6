#pragma once
// The daily quests: every 24 hours a set is drawn at random from the pool, replacing whatever was
// left unclaimed; progress from the game's events moves the active quests and is stored as it
// changes; a finished quest is claimed by hand, its payout (the onClaimPrize listeners) and the new
// quest states committed as one store change. In one-after-another mode claiming a quest unlocks
// the next.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "daily/DailyQuest.h"
#include "daily/TimeCore.h"
#include "platform/core/Event.h"

namespace Tonvale::DailyQuest {

class DailyQuests final : public TimeCore<DailyQuests> {
public:
    static constexpr const char* kLastTimeKey = "Nox_DailyQuest_LastTime_GetQuest";
    static constexpr const char* kQuestPrefix = "Nox_DailyQuest_Data_Current_";

    bool keepOpen = true;
    int numberQuestEachDay = 0;  // with the pool: the packaged ones unless set before the first frame
    bool isOpenInArrow = true;
    std::vector<DailyQuest> quests;         // the pool
    std::vector<DailyQuest> _myDailyQuest;  // today's, in order
    Engine::Event<int> onClaimPrize;        // the quest index; listeners pay out
    Engine::Event<> onNewDay;
    TimePoint lastGetQuestTime = TimePoint::min();
    bool isHaveNewNotify = false;
    int idRewardCanGet = -1;

    // Some quest of today is done and waits for its claim (the badges).
    static inline bool isHaveQuestToClaim = false;
    static inline Engine::Event<bool> OnHaveQuestToClaim;
    // Picks the pool entry of each draw, uniformly at random unless a test sets it.
    static inline std::function<size_t(size_t poolSize)> drawIndex;

    void Awake() override;
    void Start() override { InitializeTimer(); }

    void CheckQuests();
    void GenerateNewQuests();
    // An active quest moves by amount (a negative amount completes it); past the target it is done.
    void CompleteQuest(int index, int amount);
    // Every active quest of that kind moves; the day is checked first against the device clock, so
    // progress after midnight's roll goes to the new set.
    void CompleteQuests(QuestKind kind, int amount);
    void ClaimPrizeQuest(int index);
    const DailyQuest* GetDailyQuest(int index) const;
    TimeSpan GetTimeDifference() const;
    void Reset();

    static std::string QuestKey(int index) { return kQuestPrefix + std::to_string(index); }
    static void ClearStatics() {  // tests
        isHaveQuestToClaim = false;
        OnHaveQuestToClaim.Clear();
        drawIndex = nullptr;
    }

protected:
    void EvaluateDay() override { CheckQuests(); }

private:
    bool LoadStoredQuests();
    void StoreQuest(int index);
    void UpdateClaimable();
    size_t Draw(size_t poolSize) const;
};

}  // namespace Tonvale::DailyQuest

namespace Tonvale {
using DailyQuest::DailyQuests;
}
