#pragma once
// Keeps the filter bar under the list's header: it moves down with the header when the list is
// pulled down and stays at its start height when the list scrolls up.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Tonvale {

class FollowScrollviewGenrer final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::RectTransform> limitRect;  // its world Y is the highest the bar goes
    float topLimitY = 0;
    Engine::Vector3 position{};                 // the bar's world position when following began
    Engine::Handle<Engine::GameObject> target;  // the header's anchor
    Engine::Vector3 offset{};
    bool isFollowing = false;

    void Awake() override;
    // Only the first call counts.
    void Follow(Engine::GameObject& anchor);
    void LateUpdate() override;

private:
    void Measure(Engine::GameObject& anchor);
    int64_t followFrame_ = 0;
    bool measured_ = false;
};

}  // namespace Tonvale
