#pragma once
// The ad network's start-up script, placed in the first scene: validates the integration, starts
// the network with the application key setting, loads an interstitial and the bottom banner, and
// passes every pause and resume of the app on to the network.
#include "platform/core/Behaviour.h"

namespace Engine {

class AdNetworkStartup final : public Behaviour {
public:
    void Start() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Engine
