#pragma once
// Rows of the packaged text table the daily views use. The quest rows follow one another from
// kFirstQuestRow: the three panel texts, then a title and a description per quest kind.
#include "daily/DailyQuest.h"

namespace Tonvale::DailyTexts {

inline constexpr int kDailyQuests = 41, kClaim = 37, kClaimed = 39, kClose = 47;

inline constexpr int kFirstQuestRow = 129;
inline constexpr int kLocked = kFirstQuestRow;
inline constexpr int kNewQuestsIn = kFirstQuestRow + 1;
inline constexpr int kCanClaimReward = kFirstQuestRow + 2;
inline constexpr int QuestTitle(DailyQuest::QuestKind kind) { return kFirstQuestRow + 3 + 2 * static_cast<int>(kind); }
inline constexpr int QuestDescription(DailyQuest::QuestKind kind) { return QuestTitle(kind) + 1; }

// The gift chain's panel of days.
inline constexpr int kDailyGift = 36, kDay = 40, kWatchVideo = 27, kMissed = 145;

}  // namespace Tonvale::DailyTexts
