#pragma once
// Push-message notices of the cloud services. The platform glue raises them on the main thread when
// the push service hands over a new registration token or a message. Desktop has no push service,
// so on desktop neither is ever raised.
#include <map>
#include <string>

#include "platform/core/Event.h"

namespace Engine {

struct CloudMessage {
    std::string from;                         // the sender
    std::map<std::string, std::string> data;  // the message's key-value payload
};

class CloudMessaging {
public:
    static inline Event<const std::string&> tokenReceived;  // the token is private: do not log it
    static inline Event<const CloudMessage&> messageReceived;
};

}  // namespace Engine
