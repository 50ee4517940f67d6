#pragma once
// Scene-wide lighting: one sun, a sky/ground ambient and distance fog. Scene builders set them.
#include "platform/core/Math.h"

namespace Engine {

struct RenderSettings {
    static inline Vector3 lightDirection{0.35f, -0.8f, 0.45f};  // direction the light travels (world)
    static inline Color lightColor{1.0f, 0.96f, 0.9f, 1.0f};    // rgb × intensity
    static inline Color ambientSky{0.45f, 0.5f, 0.62f, 1.0f};
    static inline Color ambientGround{0.18f, 0.16f, 0.2f, 1.0f};
    static inline bool fog = false;
    static inline Color fogColor{0.05f, 0.05f, 0.1f, 1.0f};
    static inline float fogStart = 20.0f;  // world units from the camera
    static inline float fogEnd = 80.0f;

    static void Reset() {
        lightDirection = {0.35f, -0.8f, 0.45f};
        lightColor = {1.0f, 0.96f, 0.9f, 1.0f};
        ambientSky = {0.45f, 0.5f, 0.62f, 1.0f};
        ambientGround = {0.18f, 0.16f, 0.2f, 1.0f};
        fog = false;
        fogColor = {0.05f, 0.05f, 0.1f, 1.0f};
        fogStart = 20.0f;
        fogEnd = 80.0f;
    }
};

}  // namespace Engine
