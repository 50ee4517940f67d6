#pragma once
// Triangle meshes in CPU memory, uploaded on first draw. Built-in shapes: quad, box, rounded box
// (tiles) and UV sphere (balls); all centred on the origin.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace Engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);  // in the xy plane, facing -z
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
    static std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int segments = 4);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitude = 32, int latitude = 16);

    // Replaces the geometry; indices are triangles. Bounds follow the vertices.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const Bounds& bounds() const { return bounds_; }
    int indexCount() const { return static_cast<int>(indices_.size()); }

    // Renderer: binds the mesh's vertex array (made on demand); false without a context.
    bool Bind() const;
    unsigned VertexArray() const { return vao_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_{};
    mutable unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    mutable uint32_t generation_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace Engine
