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

std::vector<ItemDailyRewards> DailyRewardsFromText(std::string_view text) {
    std::string error;
    auto json = Engine::ParseJson(text, &error);
    if (!json) {
        Engine::Debug::LogError("Daily gift chain cannot be read: " + error);
        return {};
    }
    std::vector<ItemDailyRewards> rewards;
    Engine::JsonReader reader(*json, kPackagedPath);
    reader.Field("rewards", rewards);
    if (!reader.Ok()) {
        Engine::Debug::LogError("Daily gift chain cannot be read: " + reader.Errors().front());
        return {};
    }
    return rewards;
}

std::vector<ItemDailyRewards> LoadPackagedDailyRewards() {
    return DailyRewardsFromText(Engine::Files::ReadPackagedText(kPackagedPath));
}

}  // namespace Tonvale
