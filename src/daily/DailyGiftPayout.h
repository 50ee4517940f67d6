#pragma once
// Paying out a claimed daily gift: the notices, the wallet, and the gift's icons flying from the
// claimed cell into the currency bar (the flight only shows; the wallet is paid at once).
#include <string>

#include "daily/ItemDailyRewards.h"

namespace Engine {
class RectTransform;
}

namespace Tonvale {

// "You received 100 Coins!" in the player's language (the unit alone for a gift of no amount).
std::string ReceivedText(const ItemDailyRewards& gift);
// withSounds: the tab's claim also plays the gift's sound, the click and logs the claim event.
void PayDailyGift(const ItemDailyRewards& gift, bool withSounds);
// Icons of the gift leave `from` and land on the coin or gem counter of the scene's currency bar;
// they fly in `layer`, a full-screen rectangle drawn above both.
void FlyGiftToCurrencyBar(const ItemDailyRewards& gift, Engine::RectTransform& from, Engine::RectTransform& layer);

}  // namespace Tonvale
