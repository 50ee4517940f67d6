#pragma once
// A view into the world: perspective or orthographic, cleared with a colour, drawn into the screen
// or a target texture. Cameras draw in ascending depth. The camera looks down its transform's +z.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera final : public Component {
public:
    Camera();
    ~Camera() override;

    bool enabled = true;
    bool orthographic = false;
    float fieldOfView = 60.0f;      // degrees, vertical
    float orthographicSize = 5.0f;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.1f, 0.1f, 0.14f, 1.0f};
    float depth = 0;                         // lower draws first
    uint32_t cullingMask = ~0u;              // bit per object layer
    RenderTexture* targetTexture = nullptr;  // nullptr: the screen

    // Frame hooks. onPreRender may change targetTexture; onPostRender runs after drawing.
    std::function<void(Camera&)> onPreRender;
    std::function<void(Camera&)> onPostRender;
    // Image effect: when set, the camera draws into a temporary HDR texture (`source`) and the
    // callback must draw it into `destination` (nullptr = the screen or targetTexture's owner).
    std::function<void(RenderTexture* source, RenderTexture* destination)> onRenderImage;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Viewport: (0,0) bottom-left to (1,1); screen: pixels, origin bottom-left; z = distance.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    bool isActiveAndEnabled() const;
};

}  // namespace Engine
