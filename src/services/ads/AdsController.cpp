/*
 * Forwards rewarded-video requests to AdNetwork and logs them. The key, the readiness check, the
 * load and the show are static calls that never touch the instance; Awake only settles which
 * object persists.
 */
#include "services/ads/AdsController.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "services/Base.h"
#include "services/LogEventController.h"
#include "services/Logger.h"

namespace Tonvale {

void AdsController::SetApplicationKey(std::string key) { Engine::AdNetwork::SetApplicationKey(std::move(key)); }

const std::string& AdsController::ApplicationKey() { return Engine::AdNetwork::ApplicationKey(); }

// Logs on each call, so PopupLoadingAds, which asks once a frame while it waits, writes a line per
// frame in debug builds.
bool AdsController::isHadRewarded() {
    const bool ready = Engine::AdNetwork::IsRewardedVideoAvailable();
    Logger::LogEvent("[Ads]", std::string("Check rewarded ready: ") + (ready ? "True" : "False"));
    return ready;
}

void AdsController::LoadRewardedAds() { Engine::AdNetwork::Init(ApplicationKey()); }

void AdsController::ShowRewardedVideo(const std::function<void()>& onReward, const std::function<void()>& onClose) {
    Logger::LogEvent("[Ads]", "Show rewarded");
    if (Base::IS_DEBUG()) {
        if (onReward) onReward();
        if (onClose) onClose();
        return;
    }
    if (Engine::AdNetwork::IsRewardedVideoAvailable()) Engine::AdNetwork::ShowRewardedVideo();
    LogEventController::LogEvent("Ads rewarded show", "");
}

void AdsController::Awake() {
    // A second object, as when the first scene loads again, removes itself before it can replace
    // the registered one.
    if (AdsController* known = instance_.Get(); known && known != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    instance_ = Engine::Handle<AdsController>(this);
    Engine::GameObject::DontDestroyOnLoad(gameObject());
    Logger::LogEvent("[Ads]", "Lib config successed!");
}

}  // namespace Tonvale
