#include "services/FCM.h"

#include <string>

#include "platform/cloud/CloudMessaging.h"
#include "platform/core/Log.h"

void FCM::Start() {
    // The token is a credential of this device: its arrival is logged, never its value.
    tokenSubscription_ = Engine::CloudMessaging::tokenReceived.Subscribe(
        [](const std::string&) { Engine::Debug::Log("Received Registration Token: "); });
    messageSubscription_ = Engine::CloudMessaging::messageReceived.Subscribe([](const Engine::CloudMessage& message) {
        Engine::Debug::Log("Received a new message from: " + message.from);
    });
}

void FCM::OnDestroy() {
    if (tokenSubscription_ != 0) Engine::CloudMessaging::tokenReceived.Unsubscribe(tokenSubscription_);
    if (messageSubscription_ != 0) Engine::CloudMessaging::messageReceived.Unsubscribe(messageSubscription_);
}
