/*
 * Splits an amount of coins over copies of an icon and moves each copy in two tweens: a jump out
 * in a random direction, then the flight to the counter. The tweens outlive the call to Fly, so
 * their callbacks hold the goal, the share and land by value and reach the coin through a handle.
 */
#include "endrun/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frontend/kit/ImageTreeCopy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

namespace {

Engine::Vector2 ScreenCentre(const Engine::RectTransform& rect) {
    const Engine::Rect r = rect.ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

void CoinFlight::Fly(int count, bool realTime, const Land& land) const {
    Engine::RectTransform* from = icon.Get();
    Engine::RectTransform* to = target.Get();
    Engine::RectTransform* layer = from ? from->parent() : nullptr;
    count = std::max(count, 0);
    if (!from || !to || !layer) {
        land(count);  // nothing to fly: the counter takes them at once
        return;
    }
    // The counter's place in the icon's parent, measured from the icon on screen.
    Engine::Vector2 start{}, end{};
    Engine::Vector2 goal = from->anchoredPosition();
    // Only the difference of the two local points counts, as anchored positions have another
    // origin than the layer's local points. If either conversion fails, goal stays at the icon.
    if (layer->ScreenToLocal(ScreenCentre(*from), start) && layer->ScreenToLocal(ScreenCentre(*to), end))
        goal = goal + (end - start);
    // 100 coins in 40 copies: 100 / 40 = 2 and 100 % 40 = 20, so 20 copies carry 3 and 20 carry 2.
    // A count of 0 makes no copies, and the division below is never reached.
    const int copies = std::min(count, std::max(maxCopies, 1));
    for (int i = 0; i < copies; ++i) {
        // Shares of the amount: the first (count % copies) copies carry one coin more.
        const int64_t share = count / copies + (i < count % copies ? 1 : 0);
        Engine::RectTransform& coin = NeonUi::CopyImageTree(*from, from->transform().parent(), "Flying Coin");
        const float a = Engine::Random::Uniform("coin flight", 0.0f, 2.0f * std::numbers::pi_v<float>);
        const Engine::Vector2 out = from->anchoredPosition() + Engine::Vector2{std::cos(a), std::sin(a)} * burst;
        // The copies set out together and land apart: by default copy 0 after 0.3 + 1 = 1.3 s,
        // copy 39 after 0.3 + 8.8 = 9.1 s.
        const float flight = flightSeconds + flightStep * static_cast<float>(i);
        Engine::Handle<Engine::RectTransform> coinHandle(&coin);
        Engine::Tween::AnchoredPosition(coin, out, burstSeconds)
            .SetEase(Engine::Ease::OutQuad)
            .SetUpdate(realTime)
            .OnComplete([coinHandle, goal, flight, share, realTime, land] {
                Engine::RectTransform* c = coinHandle.Get();
                if (!c) return;
                Engine::Tween::AnchoredPosition(*c, goal, flight)
                    .SetEase(Engine::Ease::InQuad)
                    .SetUpdate(realTime)
                    .OnComplete([coinHandle, share, land] {
                        land(share);
                        if (Engine::RectTransform* done = coinHandle.Get())
                            Engine::GameObject::Destroy(done->gameObject());
                    });
            });
    }
}

}  // namespace Tonvale
