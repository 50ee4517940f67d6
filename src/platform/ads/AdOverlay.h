#pragma once
// The full-screen ad on desktop: counts down the ad's length, then offers a close button (and the
// Back key). A rewarded video grants its reward when the countdown ends. Kept across scene changes
// until closed. The countdown runs on unscaled time so a paused game does not freeze the ad.
#include <string>

#include "platform/ads/AdKind.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {

class GameObject;
class Text;

class AdOverlay final : public Behaviour {
public:
    static constexpr int kSortOrder = 30000;  // above every canvas of the game

    AdKind kind = AdKind::RewardedVideo;
    float timeLeft = 5.0f;  // seconds until the ad may be closed

    bool closable() const { return closable_; }
    // The countdown label: "Ad ends in N" while counting, "Ad finished" once it may be closed.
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
    bool closable_ = false;
    bool closed_ = false;
};

}  // namespace Engine
