#pragma once
// The game's one door to rewarded videos: whether one is ready, (re)starting the network's loads
// and showing one. A persistent object of the first scene; the operations are static.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Tonvale {

class AdsController final : public Engine::Behaviour {
public:
    static AdsController* Instance() { return instance_.Get(); }

    // The network's application key: 8 lowercase hexadecimal characters, a setting.
    static void SetApplicationKey(std::string key);
    static const std::string& ApplicationKey();

    // Asks the network, writes "[Ads]" "Check rewarded ready: True|False".
    static bool isHadRewarded();
    // Initialises the network with the key, which makes it load a video again.
    static void LoadRewardedAds();
    // Debug builds run onReward then onClose at once and show nothing. Otherwise the network's
    // video is shown when one is available; the callbacks are not kept.
    static void ShowRewardedVideo(const std::function<void()>& onReward, const std::function<void()>& onClose);

    void Awake() override;

private:
    static inline Engine::Handle<AdsController> instance_{};
};

}  // namespace Tonvale
