/*
 * Collects one camera's meshes and world-space quads, sorts them, and merges neighbours that draw
 * alike into single GL calls. Begin empties the lists and stores the camera's position and axes,
 * from which the Add methods compute depths; PushQuad fills the run that AddQuads opened. Draw
 * sorts indices rather than items, copies the data into draw order, then uploads and issues it.
 * Sign reads the list as collected, so it belongs before Draw, which rewrites where each item's
 * data starts. The GL buffers sit in one static shared by the lists and are rebuilt when the
 * context generation changes.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

namespace Engine::detail {

namespace {

// Capacities count elements, not bytes: instances for the first, quads for the other two. The
// initial generation 0 reads as stale at the first EnsureBuffers, because Graphics starts counting
// at 1.
struct Buffers {
    uint32_t generation = 0;
    unsigned instanceVbo = 0, quadVao = 0, quadVbo = 0, quadIbo = 0;
    size_t instanceCapacity = 0, quadCapacity = 0, quadIndexCapacity = 0;
};

Buffers& Gpu() {
    static Buffers b;
    return b;
}

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.7 gives 255. Quad colours
// therefore saturate at 1, while mesh instance colours stay floats.
uint8_t ToByte(float c) { return static_cast<uint8_t>(Mathf::Clamp01(c) * 255.0f + 0.5f); }

}  // namespace

// Names made under another generation died with their context, and the same numbers may since
// belong to other objects, so they are forgotten without a glDelete call. After the reset the next
// EnsureBuffers builds everything afresh.
void ReleaseDrawBuffers() {
    Buffers& b = Gpu();
    if (b.generation == Graphics::contextGeneration() && Graphics::IsAvailable() && b.quadVao) {
        glDeleteBuffers(1, &b.instanceVbo);
        glDeleteBuffers(1, &b.quadVbo);
        glDeleteBuffers(1, &b.quadIbo);
        glDeleteVertexArrays(1, &b.quadVao);
    }
    b = {};
}

DrawList::DrawList() {
    items_.reserve(kReservedItems);
    order_.reserve(kReservedItems);
    instances_.reserve(kReservedInstances);
    sortedInstances_.reserve(kReservedInstances);
    quads_.reserve(kReservedQuads * 4);
    sortedQuads_.reserve(kReservedQuads * 4);
}

// Has to run before the first Add for this camera, since depths are measured from the eye_ and
// forward_ stored here. The sorted arrays are left alone because Draw clears them itself.
void DrawList::Begin(const Camera& camera) {
    items_.clear();
    instances_.clear();
    quads_.clear();
    const Transform& t = camera.transform();
    eye_ = t.position();
    forward_ = t.forward();
    right_ = t.right();
    up_ = t.up();
}

// Material, mesh and texture are kept as pointers and must outlive Draw. The matrix, colour and
// queue are copied, so later changes to those don't reach this list.
void DrawList::AddMesh(const Material& material, const Mesh& mesh, const Matrix4x4& model, Color color,
                       int sortingOrder, const Camera&) {
    InstanceData& d = instances_.emplace_back();
    std::memcpy(d.model, model.m, sizeof d.model);
    d.color[0] = color.r;
    d.color[1] = color.g;
    d.color[2] = color.b;
    d.color[3] = color.a;
    // One depth stands for the whole mesh, taken at its bounds centre in world space: an eye at z
    // = 2 looking down +z gives a centre at z = 7 the depth 5. Centres behind the eye get negative
    // depths.
    const Vector3 centre = model.MultiplyPoint3x4(mesh.bounds().center);
    items_.push_back({&material, &mesh, material.mainTexture(), material.renderQueue, sortingOrder, Depth(centre),
                      static_cast<uint32_t>(instances_.size() - 1), 1});
}

// Opens the run at the next free quad with a count of 0: with 12 vertices stored, first is 3. The
// whole run sorts by sortPosition, so the quads inside it keep the order they were pushed in.
void DrawList::AddQuads(const Material& material, const Texture* texture, int sortingOrder, Vector3 sortPosition,
                        const Camera&) {
    items_.push_back({&material, nullptr, texture, material.renderQueue, sortingOrder, Depth(sortPosition),
                      static_cast<uint32_t>(quads_.size() / 4), 0});
}

// Corners must go round the outline, because the shared indices split a quad into corners 0-1-2
// and 0-2-3.
void DrawList::PushQuad(const Vector3 corners[4], const Vector2 uv[4], Color c) {
    const uint8_t rgba[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (int i = 0; i < 4; ++i) {
        QuadVertex& v = quads_.emplace_back();
        v.position = corners[i];
        v.uv = uv[i];
        std::memcpy(v.color, rgba, 4);
    }
    // The count goes to the newest item, so no AddMesh may come between AddQuads and its quads,
    // and the list must not be empty.
    ++items_.back().count;
}

// Uploads the quads in one go, so sortedQuads_ must already be in draw order. For instances it
// only provides room; Draw uploads those run by run.
void DrawList::EnsureBuffers(size_t instances, size_t quads) {
    Buffers& b = Gpu();
    if (b.generation != Graphics::contextGeneration()) {
        b = {};
        b.generation = Graphics::contextGeneration();
    }
    if (!b.quadVao) {
        glGenBuffers(1, &b.instanceVbo);
        glGenBuffers(1, &b.quadVbo);
        glGenBuffers(1, &b.quadIbo);
        glGenVertexArrays(1, &b.quadVao);
        GlState::BindVertexArray(b.quadVao);
        // glVertexAttribPointer records whichever buffer is bound to GL_ARRAY_BUFFER at that
        // moment, so quadVbo has to be bound first. Within a vertex the position starts at byte 0,
        // the uv at 12 and the colour at 20, normalised so that 255 reads as 1.0.
        glBindBuffer(GL_ARRAY_BUFFER, b.quadVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), reinterpret_cast<void*>(20));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.quadIbo);
    }
    glBindBuffer(GL_ARRAY_BUFFER, b.instanceVbo);
    if (instances > b.instanceCapacity) {
        // Doubling keeps reallocations rare: 300 instances against a capacity of 256 give max(300,
        // 512) = 512.
        b.instanceCapacity = std::max<size_t>(instances, std::max<size_t>(256, b.instanceCapacity * 2));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instanceCapacity * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, b.quadVbo);
    // glBufferData replaces the storage under the same name, so the pointers recorded in quadVao
    // stay valid. It also drops the old contents and therefore has to precede the upload.
    if (quads > b.quadCapacity) {
        b.quadCapacity = std::max<size_t>(quads, std::max<size_t>(1024, b.quadCapacity * 2));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.quadCapacity * 4 * sizeof(QuadVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (quads)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads * 4 * sizeof(QuadVertex)),
                        sortedQuads_.data());
    // Indices are built for the full vertex capacity, not just for this frame's quads, so they are
    // rewritten only after that capacity has grown. Quad 2 starts at vertex 8 and gets 8, 9, 10,
    // 8, 10, 11.
    if (quads > b.quadIndexCapacity) {
        const size_t n = b.quadCapacity;
        std::vector<uint32_t> idx(n * 6);  // grows with the high-water mark only
        for (size_t q = 0; q < n; ++q) {
            const auto v = static_cast<uint32_t>(q * 4);
            const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::memcpy(&idx[q * 6], quad, sizeof quad);
        }
        // The index buffer binding belongs to the bound vertex array. Without this line the next
        // one would replace the index buffer of whichever array was bound last.
        GlState::BindVertexArray(b.quadVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.quadIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
        b.quadIndexCapacity = n;
    }
}

// Pointers identify the objects but not their contents; edits made in place reach the signature
// through the content stamp that Graphics::BeginSignature folds in.
void DrawList::Sign() const {
    for (const Item& it : items_) {
        // The inner casts to uint32_t keep a negative sortingOrder in the low half: -1 becomes
        // 0xFFFFFFFF there, where sign extension would overwrite the queue bits.
        const uint64_t words[5] = {
            reinterpret_cast<uintptr_t>(it.material), reinterpret_cast<uintptr_t>(it.mesh),
            reinterpret_cast<uintptr_t>(it.texture),
            (static_cast<uint64_t>(static_cast<uint32_t>(it.queue)) << 32) | static_cast<uint32_t>(it.sortingOrder),
            (static_cast<uint64_t>(it.first) << 32) | it.count};
        Graphics::MixSignature(words, sizeof words);
    }
    if (!instances_.empty()) Graphics::MixSignature(instances_.data(), instances_.size() * sizeof(InstanceData));
    if (!quads_.empty()) Graphics::MixSignature(quads_.data(), quads_.size() * sizeof(QuadVertex));
}

void DrawList::Draw(const Camera& camera) {
    // Opaque: by queue, material, mesh, then front to back. Transparent: back to front.
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](uint32_t ia, uint32_t ib) {
        const Item& a = items_[ia];
        const Item& b = items_[ib];
        const bool ta = a.queue >= RenderQueue::Transparent, tb = b.queue >= RenderQueue::Transparent;
        // Settles each queue difference in which at least one side is opaque. Past this line both
        // items are opaque or both are transparent.
        if (a.queue != b.queue && (ta != tb || !ta)) return a.queue < b.queue;
        if (!ta) {
            // Comparing addresses only serves to bring equal materials and meshes together; which
            // material comes first carries no meaning. sortingOrder plays no part for opaque
            // items.
            if (a.material != b.material) return a.material < b.material;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.depth != b.depth) return a.depth < b.depth;
            return ia < ib;
        }
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        // std::sort isn't stable, so the submission index breaks ties. Without it, overlapping
        // items of equal depth could swap places when other items in the list change.
        return ia < ib;
    });
    // Lay instance and quad data out in draw order, so every run is one contiguous range.
    sortedInstances_.clear();
    sortedQuads_.clear();
    // From here on `first` points into the sorted arrays instead of instances_ and quads_, so a
    // list is drawn once per Begin.
    for (uint32_t i : order_) {
        Item& it = items_[i];
        if (it.mesh) {
            sortedInstances_.push_back(instances_[it.first]);
            it.first = static_cast<uint32_t>(sortedInstances_.size() - 1);
        } else {
            const size_t from = static_cast<size_t>(it.first) * 4;
            it.first = static_cast<uint32_t>(sortedQuads_.size() / 4);
            sortedQuads_.insert(sortedQuads_.end(), quads_.begin() + static_cast<ptrdiff_t>(from),
                                quads_.begin() + static_cast<ptrdiff_t>(from + it.count * 4));
        }
    }
    if (items_.empty()) return;
    EnsureBuffers(sortedInstances_.size(), sortedQuads_.size() / 4);
    Buffers& b = Gpu();

    const Matrix4x4 viewProj = camera.viewProjectionMatrix();
    const Vector3 lightDir = RenderSettings::lightDirection.Normalized();
    // Uniforms and render state are sent only when the material changes. It is set after Apply has
    // succeeded, so a later run of a material that failed tries again.
    const Material* bound = nullptr;
    for (size_t k = 0; k < order_.size();) {
        const Item& first = items_[order_[k]];
        // Extend the run while the next item draws the same way.
        size_t end = k + 1;
        // Runs of 2, 1 and 5 quads that match start at quads 0, 2 and 3, and merge into one draw
        // of 8 quads from quad 0. For meshes the sum is the instance count.
        uint32_t count = first.count;
        while (end < order_.size()) {
            const Item& n = items_[order_[end]];
            if (n.material != first.material || n.mesh != first.mesh || n.texture != first.texture ||
                n.queue != first.queue)
                break;
            count += n.count;
            ++end;
        }
        const Material& mat = *first.material;
        if (&mat != bound) {
            if (!mat.Apply(0)) {
                k = end;
                continue;
            }
            bound = &mat;
            const Shader& sh = *mat.shader();
            auto loc = [&](BuiltinUniform u) { return sh.BuiltinLocation(0, u); };
            // A negative location means the shader doesn't have that uniform, so the upload is
            // skipped, here and for the uniforms below.
            if (int l = loc(BuiltinUniform::ViewProj); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, viewProj.m);
            if (int l = loc(BuiltinUniform::CameraPos); l >= 0) glUniform3f(l, eye_.x, eye_.y, eye_.z);
            if (int l = loc(BuiltinUniform::LightDir); l >= 0) glUniform3f(l, lightDir.x, lightDir.y, lightDir.z);
            const Color lc = RenderSettings::lightColor, as = RenderSettings::ambientSky,
                        ag = RenderSettings::ambientGround;
            if (int l = loc(BuiltinUniform::LightColor); l >= 0) glUniform3f(l, lc.r, lc.g, lc.b);
            if (int l = loc(BuiltinUniform::Ambient); l >= 0) glUniform3f(l, as.r, as.g, as.b);
            if (int l = loc(BuiltinUniform::AmbientGround); l >= 0) glUniform3f(l, ag.r, ag.g, ag.b);
            const Color fc = RenderSettings::fogColor;
            if (int l = loc(BuiltinUniform::FogColor); l >= 0) glUniform3f(l, fc.r, fc.g, fc.b);
            if (int l = loc(BuiltinUniform::FogParams); l >= 0)
                glUniform3f(l, RenderSettings::fogStart, RenderSettings::fogEnd, RenderSettings::fog ? 1.0f : 0.0f);
            if (int l = loc(BuiltinUniform::Time); l >= 0) glUniform1f(l, static_cast<float>(Time::time()));
            if (int l = loc(BuiltinUniform::MainTex); l >= 0) glUniform1i(l, 0);
            GlState::Apply(mat.state);
        }
        (first.texture ? *first.texture : Texture::White()).Bind(0);
        if (first.mesh) {
            if (first.mesh->Bind()) {
                // Each run's instances go to the start of the buffer, so a mesh's vertex layout never
                // changes between draws: a driver that sees the attribute offsets move from draw to
                // draw switches the array to another layout and builds a new vertex program for it
                // in the middle of play.
                glBindBuffer(GL_ARRAY_BUFFER, b.instanceVbo);
                // GL runs commands in order, so overwriting the start of the buffer doesn't
                // disturb draws already issued from it.
                glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(InstanceData)),
                                &sortedInstances_[first.first]);
                // A 4x4 matrix attribute takes four consecutive slots of 16 bytes each, here 4 to
                // 7 at offsets 0, 16, 32 and 48. The colour follows at byte 64.
                for (unsigned c = 0; c < 4; ++c)
                    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                          reinterpret_cast<void*>(static_cast<size_t>(c) * 16));
                glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(64));
                glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount(), GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(count));
                GlState::DrawCall();
            }
        } else if (count > 0) {
            // The offset is in bytes: a run starting at quad 10 begins at 10 * 6 * 4 = 240. Runs
            // opened without a quad never get here.
            GlState::BindVertexArray(b.quadVao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(first.first) * 6 * sizeof(uint32_t)));
            GlState::DrawCall();
        }
        k = end;
    }
}

}  // namespace Engine::detail
