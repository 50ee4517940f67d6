#pragma once

namespace Engine {

// How the device can reach the internet, as phones report it.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrier,    // mobile data
    ReachableViaLocalArea,  // Wi-Fi or cable
};

}  // namespace Engine
