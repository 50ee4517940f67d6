#pragma once
// Draws a mesh with a material at its object's transform. Renderers that share a mesh and a
// material are drawn as one instanced call.
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

class MeshRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    Bounds bounds() const override;
    void Collect(detail::DrawList& list, const Camera& camera) override;
};

}  // namespace Engine
