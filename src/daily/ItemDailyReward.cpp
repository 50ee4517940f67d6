/*
 * Draws one day of the gift chain and supplies the icon and unit helpers that the quest cells and
 * the claim panel share. Initialize must come before Refresh, which takes the icon path from the
 * gift stored there.
 */
#include "daily/ItemDailyReward.h"

#include <map>
#include <string>

#include "frontend/kit/NeonUi.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"

namespace Tonvale {

// Gift icons are few and shared by several cells: each picture is decoded once.
Engine::UiSprite DailyIcon(const std::string& path) {
    static std::map<std::string, Engine::UiSprite> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    Engine::UiSprite sprite;
    // A picture that fails to load leaves an empty sprite, which is cached as well, so that path
    // is not tried again.
    if (auto texture = Engine::Texture::LoadPng(path)) sprite = Engine::UiSprite::FromTexture(texture);
    cache.emplace(path, sprite);
    return sprite;
}

// The match is exact, capitals included; any other unit is shown as it was written.
std::string RewardUnitText(const std::string& unit) {
    constexpr int kTextCoins = 23, kTextGems = 24;
    return unit == "Coins" ? Localization::Text(kTextCoins) : unit == "Gems" ? Localization::Text(kTextGems) : unit;
}

// An amount of 50 gives the number and unit with showName, or x50 without it; zero or less gives
// the unit alone.
std::string DailyRewardCaption(const ItemDailyRewards& gift, bool showName) {
    if (gift.reward <= 0) return RewardUnitText(gift.unit);
    return showName ? std::to_string(gift.reward) + " " + RewardUnitText(gift.unit) : "x" + std::to_string(gift.reward);
}

void ItemDailyReward::Initialize(const ItemDailyRewards& gift, int dayNumber) {
    reward = gift;
    day = dayNumber;
    if (Engine::Text* t = textDay.Get()) {
        t->SetText(Localization::Text(kTextDay) + " " + std::to_string(day));
        NeonUi::ApplyLanguage(*t);
    }
    if (Engine::Text* t = textReward.Get()) t->SetText(DailyRewardCaption(gift, showRewardName));
}

void ItemDailyReward::Refresh(DailyRewardState newState) {
    state = newState;
    Engine::Image* background = imageBackground.Get();
    // The background's own sprite is saved on the first Refresh only. Later the image may already
    // hold spriteAvailable, and saving that would lose the normal look.
    if (background && !normalKept_) {
        spriteNormal = background->sprite;
        normalKept_ = true;
    }
    if (Engine::GameObject* mark = claimedMark.Get()) mark->SetActive(state == DailyRewardState::CLAIMED);
    if (Engine::GameObject* mark = missedMark.Get()) mark->SetActive(state == DailyRewardState::UNCLAIMED_MISSED);
    const bool available = state == DailyRewardState::UNCLAIMED_AVAILABLE;
    // Without an available picture the normal one stays, and the glow alone marks the day.
    if (background) background->sprite = available && spriteAvailable.texture ? spriteAvailable : spriteNormal;
    if (Engine::GameObject* g = glow.Get()) g->SetActive(available);
    if (Engine::Image* icon = imageReward.Get()) {
        icon->sprite = DailyIcon(reward.sprite);
        // A claimed day fades back so the next ones stand out.
        const bool faded = state == DailyRewardState::CLAIMED || state == DailyRewardState::UNCLAIMED_MISSED;
        icon->SetColor(Engine::Color::White().WithAlpha(faded ? 0.45f : 1.0f));
    }
}

}  // namespace Tonvale
