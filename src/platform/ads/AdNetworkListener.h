#pragma once
// Notices of the ad network, all on the main thread. Any of them may be left empty.
#include <functional>

namespace Engine {

struct AdNetworkListener {
    std::function<void()> onRewardedVideoOpened;
    std::function<void()> onRewardedVideoRewarded;  // the player watched to the end of the countdown
    std::function<void()> onRewardedVideoClosed;
    std::function<void()> onInterstitialOpened;
    std::function<void()> onInterstitialClosed;
};

}  // namespace Engine
