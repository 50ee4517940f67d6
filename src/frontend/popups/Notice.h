#pragma once
// The short toast every screen uses: fades in, waits, slides up and goes. Kept across scenes; a new
// message during a running one starts over with the new text. A message asked for while an ad
// covers the screen waits until the ad has closed, so the player sees it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Tonvale {

class Notice final : public Engine::Singleton<Notice> {
public:
    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::RectTransform> panel;  // the moving panel
    Engine::Handle<Engine::Text> messageText;
    Engine::Vector3 panelRestPosition{};  // the panel's anchored position at start

    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kHoldSeconds = 1.5f;
    static constexpr float kRiseSeconds = 0.25f;
    static constexpr float kRise = 75;  // canvas units

    // kind is passed by callers and changes nothing in the display.
    void Show(std::string_view message, int kind);
    bool HasHeldMessage() const { return held_.has_value(); }
    // Every message shown, as it is shown (run reports list them).
    static inline Engine::Event<std::string_view> shown;
    // The notice in the loaded scenes, if any, without an error line.
    static Notice* Existing();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Prepare();
    void ShowNow(std::string_view message);
    std::optional<std::string> held_;  // the newest message asked for under an ad
    bool prepared_ = false;
    Engine::EventToken downloadToken_ = 0;
    Engine::EventToken rewardToken_ = 0;
};

}  // namespace Tonvale
