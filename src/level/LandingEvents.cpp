/*
 * Forwards everything to one static event shared by all levels, so a listener stays subscribed
 * until its token is unsubscribed or Clear runs.
 */
#include "level/LandingEvents.h"

namespace Tonvale {

Engine::EventToken LandingEvents::Subscribe(std::function<void(bool)> listener) {
    return landed_.Subscribe(std::move(listener));
}

void LandingEvents::Unsubscribe(Engine::EventToken token) { landed_.Unsubscribe(token); }

void LandingEvents::RaiseLanded(bool perfect) { landed_.Raise(perfect); }

size_t LandingEvents::ListenerCount() { return landed_.SubscriberCount(); }

void LandingEvents::Clear() { landed_.Clear(); }

}  // namespace Tonvale
