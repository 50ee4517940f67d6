/*
 * Answers whether the cloud services can run by starting the network layer and looking at the
 * remote configuration's server address. The result is wrapped in an operation that is already
 * done when the caller receives it.
 */
#include "platform/cloud/CloudServices.h"

#include <string>

#include "platform/cloud/ConfigDownload.h"
#include "platform/cloud/RemoteConfig.h"

namespace Engine {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::shared_ptr<DependencyCheck> CloudServices::CheckAndFixDependenciesAsync() {
    DependencyStatus status = DependencyStatus::Available;
    const std::string server = RemoteConfig::ServerAddress();
    // The network is tested first, so when both tests fail the answer is UnavailableOther.
    if (!ConfigDownload::StartNetwork()) {
        status = DependencyStatus::UnavailableOther;
    } else if (server.rfind("http://", 0) != 0 && server.rfind("https://", 0) != 0) {
        status = DependencyStatus::UnavailableInvalid;
    }
    return std::make_shared<DependencyCheck>(status);
}

}  // namespace Engine
