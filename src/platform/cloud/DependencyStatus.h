#pragma once
#include <string_view>

namespace Engine {

// What the cloud services need in order to run, as the dependency check reports it.
enum class DependencyStatus {
    Available,
    UnavailableInvalid,  // the configuration (server address) is not usable
    UnavailableOther,    // the network layer could not be started
};

std::string_view DependencyStatusName(DependencyStatus status);

}  // namespace Engine
