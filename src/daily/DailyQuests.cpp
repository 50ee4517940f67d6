/*
 * Keeps the day's quest set in step with storage and the clock. CheckQuests is the gate: it keeps
 * the set in memory, reads it back from storage, or has GenerateNewQuests draw another, so
 * CompleteQuests calls it before adding progress. A quest moves from LOCKED to ACTIVE to DONE to
 * CLAIMED, and its changes are written under its own key. UpdateClaimable then tells listeners
 * when the claimable flag flips.
 */
#include "daily/DailyQuests.h"

#include <cmath>
#include <random>

#include "daily/RoundTripTime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/PlayerStore.h"
#include "services/Logger.h"

namespace Tonvale::DailyQuest {

namespace {

using Engine::PlayerPrefs;

constexpr const char* kTag = "[Daily Quest]";

double HoursBetween(TimePoint later, TimePoint earlier) {
    return std::chrono::duration<double, std::ratio<3600>>(later - earlier).count();
}

}  // namespace

void DailyQuests::Awake() {
    TimeCore::Awake();
    if (quests.empty()) {
        DailyQuestPool pool = LoadPackagedDailyQuests();
        quests = std::move(pool.quests);
        // A count set beforehand keeps the isOpenInArrow set with it; the packaged count and mode
        // are taken only together.
        if (numberQuestEachDay <= 0) {
            numberQuestEachDay = pool.numberQuestEachDay;
            isOpenInArrow = pool.isOpenInArrow;
        }
    }
}

size_t DailyQuests::Draw(size_t poolSize) const {
    // poolSize must not be zero, which GenerateNewQuests ensures. The remainder brings a preset
    // pick into range: 7 in a pool of 5 becomes 2.
    if (drawIndex) return drawIndex(poolSize) % poolSize;
    return Engine::Random::Index("daily quests", poolSize);
}

void DailyQuests::CheckQuests() {
    if (const auto last = ReadStoredInstant(kLastTimeKey)) {
        lastGetQuestTime = *last;
        const double hours = HoursBetween(ShiftedNow(), lastGetQuestTime);
        Logger::LogEvent(kTag, " Last claim was " + std::to_string(static_cast<long long>(hours)) + " hours ago.");
        // The cut falls at full days: 23.9 hours give 0 and keep the set, 24 give 1. Because the
        // sign is dropped, a clock 30 hours behind the draw also gives 1 and a new set.
        const int days = static_cast<int>(std::fabs(hours) / 24.0);
        // A set that cannot be read back in full is drawn again rather than shown short.
        if (days == 0 && (!_myDailyQuest.empty() || LoadStoredQuests())) {
            UpdateClaimable();
            return;
        }
    }
    GenerateNewQuests();
}

bool DailyQuests::LoadStoredQuests() {
    // Collected aside so that one unreadable quest leaves _myDailyQuest as it was.
    std::vector<DailyQuest> stored;
    idRewardCanGet = -1;
    for (int i = 0; i < numberQuestEachDay; ++i) {
        DailyQuest quest;
        if (!QuestFromText(PlayerPrefs::GetString(QuestKey(i)), quest)) {
            Engine::Debug::LogWarning("Stored quest under " + QuestKey(i) + " cannot be read; a new set is drawn");
            return false;
        }
        if (quest.myState == STATE_DAILY_QUEST::DONE) idRewardCanGet = i;
        stored.push_back(std::move(quest));
    }
    _myDailyQuest = std::move(stored);
    return true;
}

void DailyQuests::GenerateNewQuests() {
    isHaveNewNotify = true;
    _myDailyQuest.clear();
    idRewardCanGet = -1;
    if (!quests.empty())
        for (int i = 0; i < numberQuestEachDay; ++i) {
            DailyQuest quest = quests[Draw(quests.size())];
            quest.progress = 0;
            // With isOpenInArrow a set of three starts ACTIVE, LOCKED, LOCKED; without it all
            // start ACTIVE.
            quest.myState = !isOpenInArrow || i == 0 ? STATE_DAILY_QUEST::ACTIVE : STATE_DAILY_QUEST::LOCKED;
            _myDailyQuest.push_back(std::move(quest));
        }
    lastGetQuestTime = ShiftedNow();
    {
        PlayerStore::Batch batch;
        PlayerPrefs::SetString(kLastTimeKey, FormatRoundTrip(lastGetQuestTime));
        for (int i = 0; i < static_cast<int>(_myDailyQuest.size()); ++i) StoreQuest(i);
        PlayerPrefs::Save();
    }
    UpdateClaimable();
    // Raised last, once the set and its time are stored: a listener such as the panel calls
    // CheckQuests again, which would draw yet another set if it still found the old time.
    onNewDay.Raise();
}

void DailyQuests::StoreQuest(int index) {
    PlayerPrefs::SetString(QuestKey(index), QuestToText(_myDailyQuest[static_cast<size_t>(index)]));
}

void DailyQuests::UpdateClaimable() {
    bool claimable = false;
    for (const DailyQuest& quest : _myDailyQuest) claimable = claimable || quest.myState == STATE_DAILY_QUEST::DONE;
    if (claimable == isHaveQuestToClaim) return;
    isHaveQuestToClaim = claimable;
    OnHaveQuestToClaim.Raise(claimable);
}

void DailyQuests::CompleteQuest(int index, int amount) {
    if (index < 0 || index >= static_cast<int>(_myDailyQuest.size())) return;
    DailyQuest& quest = _myDailyQuest[static_cast<size_t>(index)];
    if (quest.myState != STATE_DAILY_QUEST::ACTIVE || amount == 0) return;
    // With 8 of 10 done and an amount of 5 the sum is 13, then held at 10 and marked DONE. The
    // saturating sum keeps a huge amount from wrapping below the target.
    quest.progress = amount < 0 ? quest.numberTarget : PlayerStore::SaturatingAdd(quest.progress, amount);
    if (quest.progress >= quest.numberTarget) {
        quest.progress = quest.numberTarget;
        quest.myState = STATE_DAILY_QUEST::DONE;
        idRewardCanGet = index;
    }
    // Stored at once, so progress made before the app is closed is kept.
    StoreQuest(index);
    PlayerPrefs::Save();
    UpdateClaimable();
}

void DailyQuests::CompleteQuests(QuestKind kind, int amount) {
    if (amount <= 0) return;
    if (!isInitialized) {
        InitializeDate();
        LoadDebugTime();
    } else {
        RefreshTime();
    }
    CheckQuests();
    PlayerStore::Batch batch;
    // Each active quest of the kind gains the full amount, so two of them both move by 12 for 12
    // perfect landings; locked ones gain nothing.
    for (int i = 0; i < static_cast<int>(_myDailyQuest.size()); ++i)
        if (_myDailyQuest[static_cast<size_t>(i)].Kind() == kind) CompleteQuest(i, amount);
}

void DailyQuests::ClaimPrizeQuest(int index) {
    if (index < 0 || index >= numberQuestEachDay || index >= static_cast<int>(_myDailyQuest.size())) {
        Logger::LogError(kTag, "Out of list Quest");
        return;
    }
    DailyQuest& quest = _myDailyQuest[static_cast<size_t>(index)];
    switch (quest.myState) {
        case STATE_DAILY_QUEST::LOCKED: Logger::LogError(kTag, "Not active yet!"); return;
        case STATE_DAILY_QUEST::ACTIVE: Logger::LogError(kTag, "In progress!"); return;
        case STATE_DAILY_QUEST::CLAIMED: Logger::LogError(kTag, "Claimed yet!"); return;
        case STATE_DAILY_QUEST::DONE: break;
    }
    {
        // The payout made by the listeners and the quests' new states commit together, on disk
        // before the frame that shows the prize.
        PlayerStore::Grant grant;
        // Listeners run while the quest is still DONE and can read its reward. They must not
        // replace the set, since quest refers into it.
        onClaimPrize.Raise(index);
        quest.myState = STATE_DAILY_QUEST::CLAIMED;
        StoreQuest(index);
        const size_t next = static_cast<size_t>(index) + 1;
        if (isOpenInArrow && next < _myDailyQuest.size() && _myDailyQuest[next].myState == STATE_DAILY_QUEST::LOCKED) {
            _myDailyQuest[next].myState = STATE_DAILY_QUEST::ACTIVE;
            StoreQuest(static_cast<int>(next));
        }
        PlayerPrefs::Save();
    }
    if (idRewardCanGet == index) idRewardCanGet = -1;
    UpdateClaimable();
}

const DailyQuest* DailyQuests::GetDailyQuest(int index) const {
    return index >= 0 && index < static_cast<int>(_myDailyQuest.size()) ? &_myDailyQuest[static_cast<size_t>(index)]
                                                                        : nullptr;
}

TimeSpan DailyQuests::GetTimeDifference() const {
    // Subtracting the present from TimePoint::min() would overflow, so a fixed, far negative span
    // is returned. Otherwise a set drawn 5 hours ago has 19 left.
    if (lastGetQuestTime == TimePoint::min()) return TimeSpan::min() / 2;  // never drawn: due long ago
    return (lastGetQuestTime + std::chrono::hours(24)) - ShiftedNow();
}

// Draws nothing itself and raises no onNewDay; with the stored time gone, the next CheckQuests
// does both.
void DailyQuests::Reset() {
    _myDailyQuest.clear();
    for (int i = 0; i < numberQuestEachDay; ++i) PlayerPrefs::DeleteKey(QuestKey(i));
    PlayerPrefs::DeleteKey(kLastTimeKey);
    PlayerPrefs::DeleteKey(kDebugTimeKey);
    PlayerPrefs::Save();
    lastGetQuestTime = TimePoint::min();
    UpdateClaimable();
}

}  // namespace Tonvale::DailyQuest
