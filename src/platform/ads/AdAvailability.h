#pragma once
// When the desktop ad network has an ad of one kind ready: never, or a fixed time after a load starts.
namespace Engine {

struct AdAvailability {
    bool never = false;         // no ad of this kind ever becomes ready
    float delaySeconds = 3.0f;  // real seconds from the start of a load to a ready ad; 0 = at once

    static AdAvailability Never() { return {true, 0.0f}; }
    static AdAvailability After(float seconds) { return {false, seconds < 0 ? 0.0f : seconds}; }
};

}  // namespace Engine
