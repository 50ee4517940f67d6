#pragma once
// Broadcasts every scored landing (perfect or not) to the ball, the score display and the run
// controller. Subscribing or unsubscribing while a landing is raised is safe.
#include <functional>

#include "platform/core/Event.h"

namespace Tonvale {

class LandingEvents {
public:
    static Engine::EventToken Subscribe(std::function<void(bool perfect)> listener);
    static void Unsubscribe(Engine::EventToken token);
    // Every listener, in subscription order.
    static void RaiseLanded(bool perfect);
    static size_t ListenerCount();
    static void Clear();  // tests

private:
    static inline Engine::Event<bool> landed_;
};

}  // namespace Tonvale
