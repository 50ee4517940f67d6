/*
 * Counts frames and refreshes the label once per window.
 */
#include "services/debug/FPSDisplay.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Tonvale::DEBUG {

void FPSDisplay::Awake() {
    if (!txtFPS.IsValid()) txtFPS = gameObject().GetComponent<Engine::Text>();
}

void FPSDisplay::Update() {
    const float now = static_cast<float>(Engine::Time::timeSinceLevelLoad());
    if (now - timeA <= 1.0f) {
        ++fps;
        return;
    }
    // The frame that closes the window counts too: 59 counted before it give 60, and the next
    // window starts at 0.
    lastFPS = fps + 1;
    timeA = now;
    fps = 0;
    if (Engine::Text* label = txtFPS.Get()) label->SetText("FPS: " + std::to_string(lastFPS));
}

}  // namespace Tonvale::DEBUG
