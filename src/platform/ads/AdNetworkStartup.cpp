/*
 * Passes two engine callbacks straight to the static AdNetwork calls and keeps no state; Init runs
 * before either ad is loaded.
 */
#include "platform/ads/AdNetworkStartup.h"

#include "platform/ads/AdNetwork.h"

namespace Engine {

void AdNetworkStartup::Start() {
    AdNetwork::ValidateIntegration();
    AdNetwork::Init(AdNetwork::ApplicationKey());
    AdNetwork::LoadInterstitial();
    AdNetwork::LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
}

void AdNetworkStartup::OnApplicationPause(bool paused) { AdNetwork::OnApplicationPause(paused); }

}  // namespace Engine
