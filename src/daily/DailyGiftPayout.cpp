/*
 * Credits a claimed gift to the wallet at once and, as a separate step, animates its icons toward
 * the matching currency counter. The two share no state, so a flight that is skipped changes
 * nothing about what was paid. Both recognise the currency by the exact unit strings "Coins" and
 * "Gems".
 */
#include "daily/DailyGiftPayout.h"

#include <algorithm>
#include <string>

#include "daily/ItemDailyReward.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/menu/CurencyController.h"
#include "frontend/popups/Notice.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SoundController.h"
#include "services/LogEventController.h"

namespace Tonvale {

namespace {

constexpr int kTextYouReceived = 84;
constexpr int kMaxFlyingIcons = 8;
constexpr float kFlightSeconds = 0.7f;
constexpr float kFlightStep = 0.06f;

void ShowNotice(const std::string& text) {
    if (Notice* notice = Notice::Existing()) notice->Show(text, 0);
}

Engine::Vector2 ScreenCentre(const Engine::RectTransform& rect) {
    const Engine::Rect r = rect.ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void PlayEffect(const char* name) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayEffect(name);
}

}  // namespace

std::string ReceivedText(const ItemDailyRewards& gift) {
    const std::string received = Localization::Text(kTextYouReceived);
    const std::string unit = RewardUnitText(gift.unit);
    return gift.reward >= 1 ? received + " " + std::to_string(gift.reward) + " " + unit + "!"
                            : received + " " + unit + "!";
}

void PayDailyGift(const ItemDailyRewards& gift, bool withSounds) {
    // One notice per claim: a second one in the same frame would only replace the first.
    ShowNotice(ReceivedText(gift));
    // Another unit still gets the notice, but no wallet change and no gift sound; the click and
    // the event depend on withSounds alone.
    const bool coins = gift.unit == "Coins", gems = gift.unit == "Gems";
    if (coins) PlayerStore::AddCoins(gift.reward);
    if (gems) PlayerStore::AddGems(gift.reward);
    if ((coins || gems) && withSounds) PlayEffect(coins ? "Coin_Eat" : "Gem_Eat");
    if (withSounds) {
        PlayEffect("Button_Click");
        LogEventController::LogEvent("Button_Click_Profile_DailyReward_ClaimReward", "");
    }
}

void FlyGiftToCurrencyBar(const ItemDailyRewards& gift, Engine::RectTransform& from, Engine::RectTransform& layer) {
    CurencyController* bar = Engine::World::FindObjectOfType<CurencyController>();
    if (!bar || gift.reward <= 0) return;
    // A unit with no counter leaves this null, which ends the flight at the target check below.
    Engine::Text* counter = gift.unit == "Coins"  ? bar->coinText.Get()
                            : gift.unit == "Gems" ? bar->gemText.Get()
                                                  : nullptr;
    Engine::RectTransform* target = counter ? Engine::RectTransform::Of(counter->gameObject()) : nullptr;
    Engine::Vector2 start{}, goal{};
    // The icons are children of the layer, so both screen centres must be converted to its local
    // coordinates before they serve as positions.
    if (!target || !layer.ScreenToLocal(ScreenCentre(from), start) || !layer.ScreenToLocal(ScreenCentre(*target), goal))
        return;
    auto texture = Engine::Texture::LoadPng(gift.sprite);
    // One icon per unit up to the cap: a reward of 3 flies 3 icons, a reward of 100 flies 8.
    const int copies = std::clamp(gift.reward, 1, kMaxFlyingIcons);
    for (int i = 0; i < copies; ++i) {
        Engine::RectTransform& icon = NeonUi::Box("Flying Gift", layer.transform(), {0.5f, 0.5f}, {90, 90}, start);
        Engine::Image& image = icon.gameObject().AddComponent<Engine::Image>();
        if (texture) image.sprite = Engine::UiSprite::FromTexture(texture);
        image.raycastTarget = false;
        // The icon may be destroyed with its layer before the tween ends; the handle lets the
        // callback notice that, where a captured reference would dangle.
        Engine::Handle<Engine::RectTransform> handle(&icon);
        // The icons start together and land one after another, because each takes longer than the
        // last: 0.70 s for the first, 1.12 s for the eighth.
        Engine::Tween::AnchoredPosition(icon, goal, kFlightSeconds + kFlightStep * static_cast<float>(i))
            .SetEase(Engine::Ease::InQuad)
            .SetUpdate(true)
            .OnComplete([handle] {
                if (Engine::RectTransform* done = handle.Get()) Engine::GameObject::Destroy(done->gameObject());
            });
    }
}

}  // namespace Tonvale
