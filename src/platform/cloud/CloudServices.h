#pragma once
// Start-up of the cloud services: the dependency check that must answer "available" before the
// remote configuration is used.
#include <memory>

#include "platform/cloud/DependencyCheck.h"

namespace Engine {

class CloudServices {
public:
    // Checks (and, where the platform can, fixes) what the services need. On desktop the network
    // layer and the content server address are all there is, so the answer is known at once.
    static std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync();
};

}  // namespace Engine
