/*
 * Turns the chain's JSON text into gifts and run settings. Every loader here ends in the same
 * chain parser, which writes one error line on a failure and returns a chain with no gifts, so
 * callers recognise a failed load by the empty list.
 */
#include "daily/ItemDailyRewards.h"

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Tonvale {

namespace {
constexpr const char* kPackagedPath = "data/daily_rewards.json";

}  // namespace

void ItemDailyRewards::Read(Engine::JsonReader& r) {
    r.Field("unit", unit).Field("reward", reward).Field("sprite", sprite);
}

void DailyRewardsChain::Read(Engine::JsonReader& r) {
    r.Field("isNeedLoginContinous", isNeedLoginContinous)
        .Field("isCanReclaimMissedDay", isCanReclaimMissedDay)
        .Field("rewards", rewards);
}

DailyRewardsChain DailyRewardsChainFromText(std::string_view text) {
    std::string error;
    auto json = Engine::ParseJson(text, &error);
    DailyRewardsChain chain;
    if (!json) {
        Engine::Debug::LogError("Daily gift chain cannot be read: " + error);
        return chain;
    }
    Engine::JsonReader reader(*json, kPackagedPath);
    chain.Read(reader);
    // The reader gathers errors while the fields are read, so Ok is asked only after Read. A
    // gift's position in the list is its day, so a list with an error is dropped whole; the two
    // flags keep what Read left in them.
    if (!reader.Ok()) {
        Engine::Debug::LogError("Daily gift chain cannot be read: " + reader.Errors().front());
        chain.rewards.clear();
    }
    return chain;
}

DailyRewardsChain LoadPackagedDailyRewardsChain() {
    return DailyRewardsChainFromText(Engine::Files::ReadPackagedText(kPackagedPath));
}

std::vector<ItemDailyRewards> DailyRewardsFromText(std::string_view text) {
    return DailyRewardsChainFromText(text).rewards;
}

std::vector<ItemDailyRewards> LoadPackagedDailyRewards() { return LoadPackagedDailyRewardsChain().rewards; }

}  // namespace Tonvale
