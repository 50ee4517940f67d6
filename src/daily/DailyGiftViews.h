#pragma once
// What the daily gift tab and popup share: the day states the cells show and the countdown text.
#include <string>
#include <vector>

#include "daily/DailyRewards.h"
#include "daily/ItemDailyReward.h"
#include "platform/core/Handle.h"

namespace Engine {
class RectTransform;
}

namespace Tonvale::DailyGiftViews {

// Cell states from the model's last check: a consecutive chain from the day to claim and the day
// claimed last, a calendar chain from the model's own day states. True when a day can be claimed.
bool RefreshCells(const DailyRewards& model, std::vector<Engine::Handle<ItemDailyReward>>& cells);
// "Next gift in 07:05:09" in the player's language.
std::string NextGiftText(const DailyRewards& model);
// Pays the gift of `day` and flies it from its cell into the currency bar (over `layer`, if any).
void PayOut(const DailyRewards& model, int day, const std::vector<Engine::Handle<ItemDailyReward>>& cells,
            Engine::RectTransform* layer, bool withSounds);
// The model on the view's own object, else the scene's (made when none exists).
DailyRewards* FindModel(Engine::GameObject& view);

}  // namespace Tonvale::DailyGiftViews
