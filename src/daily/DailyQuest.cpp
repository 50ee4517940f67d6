/*
 * Moves daily quests between JSON and memory, both the packaged pool and single stored quests.
 * Text is parsed first and then read field by field; an error in either step leaves the caller
 * with an empty quest list or a false result instead of half-read quests. The event a quest counts
 * is kept as text and turned into a QuestKind on request.
 */
#include "daily/DailyQuest.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Tonvale::DailyQuest {

namespace {

constexpr const char* kPackagedPath = "data/daily_quests.json";

// Entry i names the kind with value i, so the order has to match the enum. A new kind needs its
// text here too: a missing one would compile and leave an empty name at the end. Stored quests
// hold these texts, so a renamed one no longer matches them.
constexpr std::array<std::string_view, static_cast<size_t>(QuestKind::Count)> kKindNames{
    "FinishSongs", "PerfectLandings", "EarnStars", "EndlessSongs", "ChooseBall", "ClaimGift"};

}  // namespace

std::string_view KindName(QuestKind kind) {
    const auto i = static_cast<size_t>(kind);
    // Count and values outside the enum give an empty name.
    return i < kKindNames.size() ? kKindNames[i] : std::string_view();
}

QuestKind KindFromName(std::string_view name) {
    // The match is exact, including upper and lower case.
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == name) return static_cast<QuestKind>(i);
    return QuestKind::Count;
}

void DailyQuest::Read(Engine::JsonReader& r) {
    int state = static_cast<int>(myState);
    r.Field("nameQuest", nameQuest)
        .Field("desQuest", desQuest)
        .Field("numberTarget", numberTarget)
        .Field("diffQuest", diffQuest)
        .Field("unitReward", unitReward)
        .Field("numberReward", numberReward)
        .Field("spriteReward", spriteReward)
        .Field("progress", progress)
        .Field("myState", state)
        .Field("kind", kind);
    // The state travels as a plain number and is checked before the cast: 2 becomes DONE, while -1
    // or 7 falls back to LOCKED.
    myState = state >= 0 && state <= static_cast<int>(STATE_DAILY_QUEST::CLAIMED)
                  ? static_cast<STATE_DAILY_QUEST>(state)
                  : STATE_DAILY_QUEST::LOCKED;
}

// The field names must stay the same as in Read, or a stored quest loses that value.
void DailyQuest::Write(Engine::JsonWriter& w) const {
    w.Field("nameQuest", nameQuest)
        .Field("desQuest", desQuest)
        .Field("numberTarget", numberTarget)
        .Field("diffQuest", diffQuest)
        .Field("unitReward", unitReward)
        .Field("numberReward", numberReward)
        .Field("spriteReward", spriteReward)
        .Field("progress", progress)
        .Field("myState", static_cast<int>(myState))
        .Field("kind", kind);
}

void DailyQuestPool::Read(Engine::JsonReader& r) {
    r.Field("numberQuestEachDay", numberQuestEachDay).Field("isOpenInArrow", isOpenInArrow).Field("quests", quests);
}

DailyQuestPool DailyQuestPoolFromText(std::string_view text) {
    std::string error;
    auto json = Engine::ParseJson(text, &error);
    DailyQuestPool pool;
    if (!json) {
        Engine::Debug::LogError("Daily quest pool cannot be read: " + error);
        // The pool still has its defaults here: three quests a day, unlocked in order, and none to
        // draw from.
        return pool;
    }
    Engine::JsonReader reader(*json, kPackagedPath);
    pool.Read(reader);
    if (!reader.Ok()) {
        Engine::Debug::LogError("Daily quest pool cannot be read: " + reader.Errors().front());
        // Quests read before the error are dropped as well, so callers can tell a failed pool by
        // its empty list. The other two fields keep what was read.
        pool.quests.clear();
    }
    return pool;
}

DailyQuestPool LoadPackagedDailyQuests() {
    return DailyQuestPoolFromText(Engine::Files::ReadPackagedText(kPackagedPath));
}

bool QuestFromText(std::string_view text, DailyQuest& out) {
    auto json = Engine::ParseJson(text);
    // Valid JSON that is not an object, such as a list or a number, is refused too.
    if (!json || !json->is_object()) return false;
    // Read into a local quest first, so out stays untouched on failure.
    DailyQuest quest;
    Engine::JsonReader reader(*json);
    quest.Read(reader);
    if (!reader.Ok()) return false;
    out = std::move(quest);
    return true;
}

std::string QuestToText(const DailyQuest& quest) {
    Engine::JsonWriter writer;
    quest.Write(writer);
    return writer.Dump();
}

}  // namespace Tonvale::DailyQuest
