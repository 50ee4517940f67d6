/*
 * Passes the mesh, shared material and object's world matrix to the draw list, adding nothing when
 * mesh or material is missing; without a mesh the bounds shrink to the object's position.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"

namespace Engine {

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {transform().position(), {}};
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Collect(detail::DrawList& list, const Camera& camera) {
    if (!mesh || !sharedMaterial) return;
    list.AddMesh(*sharedMaterial, *mesh, transform().localToWorldMatrix(), color, sortingOrder, camera);
}

}  // namespace Engine
