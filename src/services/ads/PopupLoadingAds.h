#pragma once
// The wait between a tap on a video offer and the video: answers at once when a video is ready,
// else shows a spinner for up to 5 seconds and then answers, or tells the player there is none.
// Persistent: the first instance survives scene changes, later ones destroy themselves.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Tonvale {

class PopupLoadingAds final : public Engine::Behaviour {
public:
    static PopupLoadingAds* Instance() { return instance_.Get(); }

    Engine::Handle<Engine::GameObject> root;          // the whole popup; active while on screen
    Engine::Handle<Engine::GameObject> waitingPanel;  // spinner panel
    Engine::Handle<Engine::GameObject> noVideoPanel;  // "no video" panel with its close button
    Engine::Handle<Engine::GameObject> spinner;       // turned 2 degrees a frame while waiting
    bool isWaiting = false;
    bool backPressed = false;            // Back went down this frame while the popup was up (taken from the menu below)
    float waitTimeLeft = 5;              // seconds before the request gives up
    std::function<void(bool)> onResult;  // the caller of the current request

    static constexpr float kWaitSeconds = 5;
    static constexpr float kSpinDegreesPerFrame = 2;
    static constexpr float kPanelTweenSeconds = 0.3f;

    // onResult(true): a video is ready now; onResult(false): none, grant nothing.
    void RequestRewardedVideo(std::function<void(bool)> result);
    void ClosePopup();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    static inline Engine::Handle<PopupLoadingAds> instance_{};
};

}  // namespace Tonvale
