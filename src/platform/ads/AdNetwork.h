#pragma once
// The ad network as the game sees it: initialise with an application key, validate the integration,
// rewarded videos (available / show), interstitials (load / ready / show), a bottom banner
// (load / display / hide) and the pause notice. Every query answers at once; a show returns at once
// and puts a full-screen overlay with a countdown and a close button over the game.
//
// On desktop no ad is fetched from anywhere: whether an ad of a kind becomes ready, and how long a
// load takes, are settings (AdAvailability), measured on the engine's real-time clock so headless
// runs are repeatable. Main thread only.
#include <string>
#include <string_view>

#include "platform/ads/AdAvailability.h"
#include "platform/ads/AdKind.h"
#include "platform/ads/AdNetworkListener.h"

namespace Engine {

enum class BannerSize { Standard };  // 320 x 50
enum class BannerPosition { Bottom, Top };

class AdNetwork {
public:
    // Settings.
    static void SetApplicationKey(std::string key);  // 8 lowercase hexadecimal characters
    static const std::string& ApplicationKey();
    static void SetRewardedAvailability(AdAvailability availability);
    static void SetInterstitialAvailability(AdAvailability availability);
    static void SetAdDuration(float seconds);  // countdown of a shown ad before it can be closed
    static float AdDuration();
    static void SetListener(AdNetworkListener listener);

    // Diagnostic at start-up: logs whether the integration (the application key) is sound.
    static bool ValidateIntegration();
    // Starts the network with the key; starts loading a rewarded video unless one is ready or loading.
    // A malformed key is refused with an error line and the network stays off.
    static bool Init(std::string_view appKey);
    static bool IsInitialized();

    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo();  // nothing when no video is available or an ad is on screen

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial();  // nothing when none is ready or an ad is on screen

    static void LoadBanner(BannerSize size = BannerSize::Standard, BannerPosition position = BannerPosition::Bottom);
    static void DisplayBanner();
    static void HideBanner();
    static bool IsBannerLoaded();
    static bool IsBannerDisplayed();

    static void OnApplicationPause(bool paused);
    static bool IsPaused();

    static bool IsShowing();  // an ad overlay is on screen

    // Forgets the network's state and restores every setting's default (tests).
    static void Reset();

    // Called by the overlay.
    static void NotifyRewarded();
    static void NotifyClosed(AdKind kind);

private:
    static void Show(AdKind kind);
};

}  // namespace Engine
