/*
 * Keeps a list of all cameras and converts points between world, viewport and screen space. The
 * matrices are computed from the transform and lens fields at each call, so nothing needs
 * refreshing after a change. Screen conversions go through viewport space, scaled by the size of
 * the target texture or else the screen.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

namespace Engine {

namespace {
// A local static is built on first use, so the list exists before any camera registers, whatever
// the initialisation order.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

bool Camera::isActiveAndEnabled() const {
    return enabled && gameObject().activeInHierarchy() && !gameObject().IsDestroying();
}

// An active camera tagged MainCamera wins; failing that, the active one created earliest, or null
// if there is none.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Graphics::screenWidth(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Graphics::screenHeight(); }
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight()));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Unit scale keeps the object's own scale out of the view matrix.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the visible height.
        const float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 clip = viewProjectionMatrix().Multiply({world.x, world.y, world.z, 1});
    const float w = orthographic ? 1.0f : clip.w;
    const float distance = worldToCameraMatrix().MultiplyPoint3x4(world).z;
    // A point in the camera's own plane has no projection, so it gets the centre instead of a
    // division by zero.
    if (w == 0) return {0.5f, 0.5f, distance};
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    // The point at distance v.z along the ray through the viewport point.
    const float x = v.x * 2 - 1, y = v.y * 2 - 1;
    Vector3 local;
    if (orthographic) {
        local = {x * orthographicSize * aspect(), y * orthographicSize, v.z};
    } else {
        // Half the view height at depth 1. With a 90 degree field, aspect 1 and depth 4, viewport
        // x 0.75 gives local x 2.
        const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        local = {x * t * aspect() * v.z, y * t * v.z, v.z};
    }
    return transform().TransformPoint(local);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint({s.x / pixelWidth(), s.y / pixelHeight(), s.z});
}

}  // namespace Engine
