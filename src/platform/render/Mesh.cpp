/*
 * Builds triangle meshes on the CPU and mirrors them into GL buffers when they are first bound.
 * Each shape builder fills vertex and index vectors, passes every triangle through AddTriangle for
 * a consistent winding, and hands the result to SetGeometry, which computes the bounds and marks
 * the mesh dirty. Bind creates the vertex array if needed and uploads dirty data. The CPU copy is
 * kept after the upload, so Bind can rebuild everything when the context generation changes.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/Graphics.h"

namespace Engine {

namespace {

// Triangles face the viewer when they wind counter-clockwise on screen. With the left-handed
// view space that means cross(b - a, c - a) points away from the outward normal; this helper
// orders every triangle that way so builders need not think about it.
void AddTriangle(std::vector<uint32_t>& idx, const std::vector<MeshVertex>& v, uint32_t a, uint32_t b, uint32_t c) {
    // The sum of the normals serves as the outward direction; only the sign of the dot product
    // matters, so it needs no normalising. For the first triangle of a 1 x 1 Quad the cross
    // product is (0, 0, 1) and the sum (0, 0, -3): the dot is -3, so the order stays 0, 1, 2.
    const Vector3 n = v[a].normal + v[b].normal + v[c].normal;
    const Vector3 cr = Vector3::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (Vector3::Dot(cr, n) > 0) std::swap(b, c);
    idx.insert(idx.end(), {a, b, c});
}

// A grid over one face of a box: point (i, j) = origin + u * cu[i] + v * cv[j]; `shape` projects
// each point to its final position and normal.
template <class Shape>
void AddFaceGrid(std::vector<MeshVertex>& verts, std::vector<uint32_t>& idx, Vector3 normal, Vector3 u, Vector3 v,
                 const std::vector<float>& cu, const std::vector<float>& cv, float halfN, Shape shape) {
    const auto base = static_cast<uint32_t>(verts.size());
    const float uMin = cu.front(), uMax = cu.back(), vMin = cv.front(), vMax = cv.back();
    for (float b : cv)
        for (float a : cu) {
            Vector3 p = normal * halfN + u * a + v * b;
            // The uv comes from the flat grid, before shape moves the point, so it runs from 0 to
            // 1 across each face whatever the rounding.
            MeshVertex mv{p, normal, {(a - uMin) / (uMax - uMin), (b - vMin) / (vMax - vMin)}};
            shape(mv);
            verts.push_back(mv);
        }
    const auto nu = static_cast<uint32_t>(cu.size());
    for (uint32_t j = 0; j + 1 < cv.size(); ++j)
        for (uint32_t i = 0; i + 1 < nu; ++i) {
            // Corners of one cell, going round it. With base 4 and two columns, the first cell is
            // a = 4, b = 5, c = 7, d = 6, split along a-c.
            const uint32_t a = base + j * nu + i, b = a + 1, c = a + nu + 1, d = a + nu;
            AddTriangle(idx, verts, a, b, c);
            AddTriangle(idx, verts, a, c, d);
        }
}

struct FaceAxes {
    Vector3 n, u, v;
    int nAxis, uAxis, vAxis;
};
// In every row u x v equals -n, so the six faces share one handedness and no texture is mirrored
// relative to the others. The integers pick the matching half size through Axis().
constexpr FaceAxes kFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 2, 1},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0, 2, 1},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 1, 0, 2},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, 1, 0, 2},
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, 2, 0, 1}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 2, 0, 1},
};

float Axis(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

}  // namespace

Mesh::~Mesh() {
    // GL names are only meaningful in the context that made them. After a change of generation the
    // same numbers may belong to other objects, so they must not be deleted.
    if (!vao_ || generation_ != Graphics::contextGeneration() || !Graphics::IsAvailable()) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const MeshVertex& v : vertices_) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    // Without vertices lo and hi would still hold their inverted start values, so the empty case
    // is set apart. The second member is half the size, not the full size.
    bounds_ = vertices_.empty() ? Bounds{} : Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    dirty_ = true;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    const float w = width * 0.5f, h = height * 0.5f;
    std::vector<MeshVertex> v = {{{-w, -h, 0}, {0, 0, -1}, {0, 0}},
                                 {{w, -h, 0}, {0, 0, -1}, {1, 0}},
                                 {{w, h, 0}, {0, 0, -1}, {1, 1}},
                                 {{-w, h, 0}, {0, 0, -1}, {0, 1}}};
    std::vector<uint32_t> idx;
    AddTriangle(idx, v, 0, 1, 2);
    AddTriangle(idx, v, 0, 2, 3);
    auto m = std::make_shared<Mesh>();
    m->SetGeometry(std::move(v), std::move(idx));
    return m;
}

// Radius 0 makes RoundedBox use no rim segments at all, whatever count is passed: four vertices
// per face, 24 in total, with flat normals and hard edges.
std::shared_ptr<Mesh> Mesh::Box(Vector3 size) { return RoundedBox(size, 0.0f, 1); }

std::shared_ptr<Mesh> Mesh::RoundedBox(Vector3 size, float radius, int segments) {
    const Vector3 half = size * 0.5f;
    // A radius above the smallest half size would turn the inner core negative.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = radius > 0 ? std::max(1, segments) : 0;
    // Grid coordinates along one axis: the rounded rim at both ends, flat in between.
    auto coords = [&](float h) {
        std::vector<float> c;
        const float inner = h - radius;
        // Values must ascend, since AddFaceGrid takes front and back as the extremes. For h = 0.5,
        // radius 0.1 and 2 segments the list is about -0.5, -0.471, -0.4, 0.4, 0.471, 0.5. With 0
        // segments neither loop runs, so nothing divides by zero.
        for (int i = segments; i >= 1; --i) c.push_back(-inner - radius * std::sin(Mathf::PI * 0.5f * i / segments));
        c.push_back(-inner);
        // When the rims meet in the middle, a second point here would coincide with the first and
        // give cells of no width.
        if (inner > 1e-6f) c.push_back(inner);
        for (int i = 1; i <= segments; ++i) c.push_back(inner + radius * std::sin(Mathf::PI * 0.5f * i / segments));
        return c;
    };
    const Vector3 inner = half - Vector3{radius, radius, radius};
    std::vector<MeshVertex> verts;
    std::vector<uint32_t> idx;
    for (const FaceAxes& f : kFaces) {
        auto shape = [&](MeshVertex& mv) {
            if (radius <= 0) return;
            const Vector3 p = mv.position;
            const Vector3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                               std::clamp(p.z, -inner.z, inner.z)};
            // The nearest core point is the centre of the rounding. With half size 0.5 and radius
            // 0.1, the edge point (0.5, 0.5, 0) has core (0.4, 0.4, 0) and lands at about (0.471,
            // 0.471, 0). The neighbouring face reaches the same point, which closes the seam.
            const Vector3 n = (p - core).Normalized();
            mv.normal = n;
            mv.position = core + n * radius;
        };
        AddFaceGrid(verts, idx, f.n, f.u, f.v, coords(Axis(half, f.uAxis)), coords(Axis(half, f.vAxis)),
                    Axis(half, f.nAxis), shape);
    }
    auto m = std::make_shared<Mesh>();
    m->SetGeometry(std::move(verts), std::move(idx));
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int longitude, int latitude) {
    longitude = std::max(3, longitude);
    latitude = std::max(2, latitude);
    std::vector<MeshVertex> v;
    std::vector<uint32_t> idx;
    for (int lat = 0; lat <= latitude; ++lat) {
        const float theta = Mathf::PI * lat / latitude;  // 0 at the top
        // The last column repeats the first position with u = 1 instead of 0; sharing the vertices
        // would squeeze the whole texture backwards into the last strip.
        for (int lon = 0; lon <= longitude; ++lon) {
            const float phi = 2.0f * Mathf::PI * lon / longitude;
            const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            v.push_back(
                {n * radius, n, {static_cast<float>(lon) / longitude, 1.0f - static_cast<float>(lat) / latitude}});
        }
    }
    const auto row = static_cast<uint32_t>(longitude + 1);
    for (uint32_t lat = 0; lat < static_cast<uint32_t>(latitude); ++lat)
        for (uint32_t lon = 0; lon < static_cast<uint32_t>(longitude); ++lon) {
            const uint32_t a = lat * row + lon, b = a + 1, c = a + row + 1, d = a + row;
            // In the top row a and b both lie on the pole, and in the bottom row c and d do, so
            // one triangle of each of those cells has no area and is left out.
            if (lat != 0) AddTriangle(idx, v, a, b, c);
            if (lat + 1 != static_cast<uint32_t>(latitude)) AddTriangle(idx, v, a, c, d);
        }
    auto m = std::make_shared<Mesh>();
    m->SetGeometry(std::move(v), std::move(idx));
    return m;
}

bool Mesh::Bind() const {
    if (!Graphics::IsAvailable() || indices_.empty()) return false;
    if (generation_ != Graphics::contextGeneration()) {
        // The old names died with their context, so they are dropped without deletion and the data
        // is uploaded afresh.
        vao_ = vbo_ = ibo_ = 0;
        generation_ = Graphics::contextGeneration();
        dirty_ = true;
    }
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        detail::GlState::BindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));
        // The element buffer binding is stored in the vertex array, so this must follow
        // BindVertexArray. It is also why the index upload below needs no rebinding, while
        // GL_ARRAY_BUFFER, which is not stored there, does.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        // Instance attributes (4..8) are pointed at the frame's instance buffer per draw.
        for (unsigned loc = 4; loc <= 8; ++loc) {
            glEnableVertexAttribArray(loc);
            glVertexAttribDivisor(loc, 1);
        }
    }
    detail::GlState::BindVertexArray(vao_);
    if (dirty_) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(MeshVertex)), vertices_.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                     indices_.data(), GL_STATIC_DRAW);
        dirty_ = false;
    }
    return true;
}

}  // namespace Engine
