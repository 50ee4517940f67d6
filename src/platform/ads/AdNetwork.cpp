/*
 * Simulates an ad network with timers in place of real ads. All state sits in one static record:
 * settings, listener, a load slot for each full-screen kind, banner flags and a handle to the
 * overlay on screen. Init opens the gate and starts the first rewarded load; a slot becomes ready
 * when its delay has passed, and showing an ad empties the slot and creates the overlay. The
 * overlay reports back through the Notify methods, which pass the news to the listener and, for
 * rewarded videos, start the next load.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>

#include "platform/ads/AdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Engine {

namespace {

// One kind of full-screen ad: a load in progress becomes a ready ad once its delay has passed.
struct AdSlot {
    AdAvailability availability;
    // Stays true after the ad is ready, until Consume; a ready ad therefore also makes StartLoad
    // do nothing.
    bool loading = false;
    double readyAt = 0;  // realtimeSinceStartup at which the load completes

    void StartLoad() {
        if (loading) return;  // a load already running keeps its own end
        loading = true;
        // The delay is fixed here: a load started at 10.0 with a delay of 3 is ready at 13.0, even
        // if the setting changes meanwhile.
        readyAt = Time::realtimeSinceStartup() + availability.delaySeconds;
    }
    // Unlike the delay, never is read at each query, so switching it on also hides a load that has
    // already completed.
    bool Ready() const { return loading && !availability.never && Time::realtimeSinceStartup() >= readyAt; }
    void Consume() { loading = false; }
};

struct AdState {
    std::string applicationKey = "5e7a1c90";
    float adDuration = 5.0f;
    AdNetworkListener listener;
    AdSlot rewarded;
    AdSlot interstitial;
    bool initialized = false;
    bool bannerLoaded = false;
    bool bannerDisplayed = false;
    bool paused = false;
    // Valid only while an ad is on screen; IsShowing relies on it.
    Handle<AdOverlay> overlay;
};

AdState& State() {
    static AdState state;
    return state;
}

// Digits and a to f only: an uppercase A fails, as does any length other than 8.
bool IsWellFormedKey(std::string_view key) {
    return key.size() == 8 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void Raise(const std::function<void()>& notice) {
    // Calling an empty std::function throws, so listener callbacks that were not set are skipped.
    if (notice) notice();
}

}  // namespace

void AdNetwork::SetApplicationKey(std::string key) { State().applicationKey = std::move(key); }
const std::string& AdNetwork::ApplicationKey() { return State().applicationKey; }
// Set this before Init if the first rewarded load is to use its delay.
void AdNetwork::SetRewardedAvailability(AdAvailability availability) { State().rewarded.availability = availability; }
void AdNetwork::SetInterstitialAvailability(AdAvailability availability) {
    State().interstitial.availability = availability;
}
// Negative values become 0. Show copies the duration into the overlay, so a change applies from
// the next ad on.
void AdNetwork::SetAdDuration(float seconds) { State().adDuration = std::max(0.0f, seconds); }
float AdNetwork::AdDuration() { return State().adDuration; }
void AdNetwork::SetListener(AdNetworkListener listener) { State().listener = std::move(listener); }

bool AdNetwork::ValidateIntegration() {
    // Tests the stored setting, while Init tests the key passed to it; the result here does not
    // hold Init back.
    const bool ok = IsWellFormedKey(State().applicationKey);
    if (ok) {
        Debug::Log("Ad network: integration is valid");
    } else {
        Debug::LogWarning(
            "Ad network: integration is not valid: the application key setting must be 8 lowercase "
            "hexadecimal characters");
    }
    return ok;
}

bool AdNetwork::Init(std::string_view appKey) {
    AdState& s = State();
    if (!IsWellFormedKey(appKey)) {
        Debug::LogError("Ad network: refused to start: the application key must be 8 lowercase hexadecimal characters");
        return false;
    }
    s.initialized = true;
    // Only the rewarded slot loads by itself; an interstitial waits for LoadInterstitial.
    s.rewarded.StartLoad();
    return true;
}

bool AdNetwork::IsInitialized() { return State().initialized; }

bool AdNetwork::IsRewardedVideoAvailable() { return State().initialized && State().rewarded.Ready(); }

void AdNetwork::ShowRewardedVideo() {
    if (IsRewardedVideoAvailable()) Show(AdKind::RewardedVideo);
}

void AdNetwork::LoadInterstitial() {
    if (State().initialized) State().interstitial.StartLoad();
}

bool AdNetwork::IsInterstitialReady() { return State().initialized && State().interstitial.Ready(); }

void AdNetwork::ShowInterstitial() {
    if (IsInterstitialReady()) Show(AdKind::Interstitial);
}

// Loading takes effect at once, but only after Init; size and position are not used.
void AdNetwork::LoadBanner(BannerSize, BannerPosition) { State().bannerLoaded = State().initialized; }
// Shows nothing unless a banner was loaded first. Hiding keeps it loaded, so it can be displayed
// again without another load.
void AdNetwork::DisplayBanner() { State().bannerDisplayed = State().bannerLoaded; }
void AdNetwork::HideBanner() { State().bannerDisplayed = false; }
bool AdNetwork::IsBannerLoaded() { return State().bannerLoaded; }
bool AdNetwork::IsBannerDisplayed() { return State().bannerDisplayed; }

void AdNetwork::OnApplicationPause(bool paused) { State().paused = paused; }
bool AdNetwork::IsPaused() { return State().paused; }

bool AdNetwork::IsShowing() { return State().overlay.IsValid(); }

void AdNetwork::Reset() { State() = AdState{}; }

void AdNetwork::Show(AdKind kind) {
    AdState& s = State();
    // Tested before Consume, so a request made while another ad is up does not use up the ready
    // one.
    if (IsShowing()) return;
    (kind == AdKind::RewardedVideo ? s.rewarded : s.interstitial).Consume();
    GameObject& object = GameObject::Create("AdOverlay");
    GameObject::DontDestroyOnLoad(object);
    AdOverlay& overlay = object.AddComponent<AdOverlay>();
    overlay.kind = kind;
    overlay.timeLeft = s.adDuration;
    // Stored before the opened notice, so a listener that asks IsShowing already gets true.
    s.overlay = Handle<AdOverlay>(overlay);
    Raise(kind == AdKind::RewardedVideo ? s.listener.onRewardedVideoOpened : s.listener.onInterstitialOpened);
}

void AdNetwork::NotifyRewarded() { Raise(State().listener.onRewardedVideoRewarded); }

void AdNetwork::NotifyClosed(AdKind kind) {
    AdState& s = State();
    // Cleared before the closed notice, so the listener can show another ad from inside its
    // callback.
    s.overlay.Reset();
    if (kind == AdKind::RewardedVideo) {
        // Like the mobile networks: the next rewarded video starts loading as soon as one is closed.
        s.rewarded.StartLoad();
        Raise(s.listener.onRewardedVideoClosed);
    } else {
        Raise(s.listener.onInterstitialClosed);
    }
}

}  // namespace Engine
