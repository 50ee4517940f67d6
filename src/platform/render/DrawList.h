#pragma once
// Internal: one camera's draws of a frame. Opaque draws are sorted by material and mesh so equal
// pairs become one instanced call; transparent draws go back to front and consecutive quads of
// one material and texture merge. Every array keeps its capacity, so a warm frame allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class Texture;

namespace detail {

struct QuadVertex {
    Vector3 position;
    Vector2 uv;
    uint8_t color[4];
};

struct InstanceData {
    float model[16];
    float color[4];
};

class DrawList {
public:
    // Room for a busy frame up front: the high-water mark of a run (particle bursts on a full
    // track) is otherwise first reached in the middle of play.
    static constexpr size_t kReservedItems = 1024;
    static constexpr size_t kReservedInstances = 1024;
    static constexpr size_t kReservedQuads = 4096;  // quads (four vertices each)

    DrawList();
    void Begin(const Camera& camera);
    void AddMesh(const Material& material, const Mesh& mesh, const Matrix4x4& model, Color color, int sortingOrder,
                 const Camera& camera);
    // Starts a run of world-space quads; PushQuad adds to the run started last.
    void AddQuads(const Material& material, const Texture* texture, int sortingOrder, Vector3 sortPosition,
                  const Camera& camera);
    void PushQuad(const Vector3 corners[4], const Vector2 uv[4], Color color);
    void Draw(const Camera& camera);
    // Folds what this list would draw into the frame's signature.
    void Sign() const;
    // Camera axes for billboards.
    Vector3 cameraRight() const { return right_; }
    Vector3 cameraUp() const { return up_; }

private:
    struct Item {
        const Material* material;
        const Mesh* mesh;        // nullptr: a quad run
        const Texture* texture;  // quad runs: the sprite's texture
        int queue, sortingOrder;
        float depth;
        uint32_t first, count;  // instance index (meshes) or first quad and quad count
    };
    float Depth(Vector3 p) const { return Vector3::Dot(p - eye_, forward_); }
    void EnsureBuffers(size_t instances, size_t quads);

    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<InstanceData> instances_, sortedInstances_;
    std::vector<QuadVertex> quads_, sortedQuads_;
    Vector3 eye_{}, forward_{0, 0, 1}, right_{1, 0, 0}, up_{0, 1, 0};
};

// GPU buffers shared by every camera's list.
void ReleaseDrawBuffers();

}  // namespace detail
}  // namespace Engine
