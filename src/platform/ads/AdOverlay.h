#pragma once
// The full-screen ad on desktop: counts down the ad's length, then offers a close button (and the
// Back key). A rewarded video grants its reward when the countdown ends. Kept across scene changes
// until closed. The countdown runs on unscaled time so a paused game does not freeze the ad.
#include <functional>
#include <string>

#include "platform/ads/AdKind.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {

class GameObject;
class Text;

// The overlay's words in the player's language; English until the game hands its own.
struct AdOverlayTexts {
    std::string advertisement = "Advertisement";
    std::string rewardedVideo = "Rewarded video";
    std::string endsIn = "Ad ends in {0}";  // {0}: whole seconds left
    std::string finished = "Ad finished";
    std::string close = "Close";
    std::string language;  // BCP 47 tag of the texts (picks the CJK face)
};

class AdOverlay final : public Behaviour {
public:
    static constexpr int kSortOrder = 30000;  // above every canvas of the game

    // Asked each time an overlay is made, so a change of language shows in the next ad.
    static inline std::function<AdOverlayTexts()> localisedTexts;

    AdKind kind = AdKind::RewardedVideo;
    float timeLeft = 5.0f;  // seconds until the ad may be closed

    bool closable() const { return closable_; }
    // The countdown label: "Ad ends in N" while counting, "Ad finished" once it may be closed (in
    // the texts' language).
    std::string CountdownText() const;
    // The close button. Ignored while the countdown runs. True when the ad closed.
    bool Close();

    Handle<GameObject> closeButton() const { return closeButton_; }  // shown once closable

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BuildView();
    void RefreshView();

    Handle<Text> countdownLabel_;
    Handle<Text> titleLabel_;
    Handle<GameObject> closeButton_;
    AdOverlayTexts texts_;
    bool closable_ = false;
    bool closed_ = false;
};

}  // namespace Engine
