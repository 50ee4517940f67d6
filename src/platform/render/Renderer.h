#pragma once
// Base of everything a camera draws. Each frame the renderer system tells every renderer whether
// any camera sees its bounds; when an object's last visible renderer stops being seen, the object
// gets its became-invisible call.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace Engine {

class Camera;
class Material;
namespace detail {
class DrawList;
}

class Renderer : public Component {
public:
    ~Renderer() override;

    bool enabled = true;
    std::shared_ptr<Material> sharedMaterial;  // shared: a change shows on every user
    Color color = Color::White();              // per-renderer tint, multiplied with "_Color"
    int sortingOrder = 0;                      // among transparent renderers: higher draws later

    bool isVisible() const { return visible_; }
    bool isActiveAndEnabled() const;
    // World-space bounds used for culling.
    virtual Bounds bounds() const = 0;

    static const std::vector<Renderer*>& All();

    // Renderer system: queue this renderer's draws for a camera.
    virtual void Collect(detail::DrawList& list, const Camera& camera) = 0;
    // Warm-up (RenderSystem::WarmUpNextFrame): queue at least one draw of each material this
    // renderer may use, even when it has nothing to show yet.
    virtual void CollectWarmUp(detail::DrawList& list, const Camera& camera) { Collect(list, camera); }

protected:
    Renderer();

private:
    friend class RenderSystem;
    bool visible_ = false;  // seen by a camera last frame
    bool seen_ = false;     // seen by a camera in the frame being culled
};

}  // namespace Engine
