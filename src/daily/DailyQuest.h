#pragma once
// One daily quest: what to do (its kind, the game event that moves it), how often, how hard, what
// it pays, and how far the player got. Stored by field name as a JSON object.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class JsonReader;
class JsonWriter;
}  // namespace Engine

namespace Tonvale::DailyQuest {

enum class STATE_DAILY_QUEST : int { LOCKED = 0, ACTIVE = 1, DONE = 2, CLAIMED = 3 };

// The game events quests count; the packaged pool names them by these texts.
enum class QuestKind : int { FinishSongs, PerfectLandings, EarnStars, EndlessSongs, ChooseBall, ClaimGift, Count };
std::string_view KindName(QuestKind kind);
// Count when the text names no kind.
QuestKind KindFromName(std::string_view name);

struct DailyQuest {
    std::string nameQuest;  // the author's title, shown when the kind has no text rows
    std::string desQuest;
    int numberTarget = 1;
    int diffQuest = 0;  // stars, 0..5
    std::string unitReward;
    int numberReward = 0;  // 0 or less: the unit alone is shown
    std::string spriteReward;
    int progress = 0;
    STATE_DAILY_QUEST myState = STATE_DAILY_QUEST::LOCKED;
    std::string kind;  // a KindName

    void Read(Engine::JsonReader& r);
    void Write(Engine::JsonWriter& w) const;
    QuestKind Kind() const { return KindFromName(kind); }
    bool operator==(const DailyQuest&) const = default;
};

// The packaged pool (data/daily_quests.json): how many quests a day brings, whether they unlock one
// after another, and the quests to draw from. Empty quests (with an error line) when unreadable.
struct DailyQuestPool {
    int numberQuestEachDay = 3;
    bool isOpenInArrow = true;
    std::vector<DailyQuest> quests;

    void Read(Engine::JsonReader& r);
};
DailyQuestPool DailyQuestPoolFromText(std::string_view text);
DailyQuestPool LoadPackagedDailyQuests();

// A stored quest back from its JSON text; false when the text is not a readable quest.
bool QuestFromText(std::string_view text, DailyQuest& out);
std::string QuestToText(const DailyQuest& quest);

}  // namespace Tonvale::DailyQuest

namespace Tonvale {
using DailyQuest::STATE_DAILY_QUEST;
using DailyQuestRecord = DailyQuest::DailyQuest;
}  // namespace Tonvale
