#pragma once
// Push-messaging listener: logs that a registration token or a message arrived; nothing more.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

class FCM final : public Engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::EventToken tokenSubscription_ = 0;
    Engine::EventToken messageSubscription_ = 0;
};
