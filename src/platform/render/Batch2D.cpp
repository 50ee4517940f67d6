/*
 * Collects screen-space quads during a frame and draws them in as few calls as their order allows.
 * Submit turns quads into vertices and groups them into runs of equal texture, clip and mode;
 * Flush uploads the vertices, draws run by run and clears both lists. Sign hashes the same pending
 * data and measures how it differs from the last signed frame, so it has to run before Flush or
 * Clear empties it. Everything is held in one static state, including GL objects that are rebuilt
 * when the context generation changes.
 */
#include "platform/render/Batch2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/Graphics.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace Engine {

namespace {

struct Vertex2D {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

// A stretch of neighbouring quads drawn with the same settings. Runs follow each other without
// gaps, so each firstQuad is the sum of the counts before it.
struct Run {
    const Texture* texture;
    ClipRect clip;
    Batch2DMode mode;
    int firstQuad, quadCount;
};

bool Same(const Vertex2D& a, const Vertex2D& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Adding 0.5 rounds to the nearest step instead of cutting off: 0.5 becomes 128, and values
// outside 0 to 1 are clamped first.
uint8_t ToByte(float c) { return static_cast<uint8_t>(Mathf::Clamp01(c) * 255.0f + 0.5f); }

// Vectors keep their capacity from frame to frame: a warm frame allocates nothing.
struct Batch2DState {
    std::vector<Vertex2D> vertices;
    std::vector<Vertex2D> signedVertices;  // the last signed frame's, to tell how much changed
    float changedShare = 1.0f;
    float largestMove = 1e9f;  // pixels, the farthest a vertex moved since the last signed frame
    std::vector<Run> runs;
    std::shared_ptr<Shader> shader;
    unsigned vao = 0, vbo = 0, ibo = 0;
    uint32_t generation = 0;
    // Capacities in quads, kept apart because the index buffer stops growing at 16384 while the
    // vertex buffer has to hold the whole frame.
    int vboQuads = 0, iboQuads = 0;
    int modeLocation = -1;
    uint32_t stamp = 0;
};

Batch2DState& State() {
    static Batch2DState s = [] {
        // Room for a busy frame up front, so a frame in play never grows them.
        Batch2DState state;
        state.vertices.reserve(4096 * 4);
        state.signedVertices.reserve(4096 * 4);
        state.runs.reserve(512);
        return state;
    }();
    return s;
}

// Leaves the vertex array and vertex buffer bound, with room for the given number of quads; Flush
// relies on both bindings for its upload and attribute pointers.
void EnsureBuffers(Batch2DState& s, int quads) {
    if (s.generation != Graphics::contextGeneration()) {
        // The names belong to the former context, so they are forgotten rather than deleted.
        // Zeroing the capacities makes both buffers get storage again below.
        s.vao = s.vbo = s.ibo = 0;
        s.vboQuads = s.iboQuads = 0;
        s.generation = Graphics::contextGeneration();
    }
    if (!s.vao) {
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vbo);
        glGenBuffers(1, &s.ibo);
        // The vertex array records the attribute setup and the index buffer binding, so it must be
        // bound before either is made.
        detail::GlState::BindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(3);
        // Colour bytes are normalised, so 255 reaches the shader as 1. The offsets 0, 8 and 16 and
        // the 20 byte stride follow Vertex2D and must change with it.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<void*>(16));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    }
    detail::GlState::BindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    if (quads > s.vboQuads) {
        // At least doubles, so a slowly growing frame seldom reallocates: 300 quads after a
        // capacity of 256 give 512.
        s.vboQuads = std::max(quads, std::max(256, s.vboQuads * 2));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vboQuads * 4 * sizeof(Vertex2D)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (quads > s.iboQuads) {
        // 16-bit indices reach 16384 quads; larger frames draw in chunks of that size.
        const int n = std::min(16384, std::max(quads, std::max(256, s.iboQuads * 2)));
        std::vector<uint16_t> idx(static_cast<size_t>(n) * 6);
        for (int q = 0; q < n; ++q) {
            // The last quad, 16383, starts at vertex 65532 and ends at 65535, the highest value 16
            // bits hold.
            const auto b = static_cast<uint16_t>(q * 4);
            // Two triangles sharing the diagonal from corner 0 to corner 2.
            const uint16_t quad[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                      b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
            std::memcpy(&idx[static_cast<size_t>(q) * 6], quad, sizeof quad);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint16_t)), idx.data(),
                     GL_STATIC_DRAW);
        s.iboQuads = n;
    }
}

}  // namespace

void Batch2D::Submit(const Texture* texture, std::span<const Quad2D> quads, ClipRect clip, Batch2DMode mode) {
    if (quads.empty()) return;
    auto& s = State();
    // Any negative width means no clipping; bringing them all to the default lets such submissions
    // compare equal and merge.
    if (clip.width < 0) clip = {};
    // Taken before the vertices are added, so it is the index of the first new quad.
    const int first = static_cast<int>(s.vertices.size() / 4);
    for (const Quad2D& q : quads) {
        const uint8_t r = ToByte(q.color.r), g = ToByte(q.color.g), b = ToByte(q.color.b), a = ToByte(q.color.a);
        for (int i = 0; i < 4; ++i)
            s.vertices.push_back({q.corners[i].x, q.corners[i].y, q.uv[i].x, q.uv[i].y, r, g, b, a});
    }
    if (!s.runs.empty()) {
        Run& last = s.runs.back();
        // Only the latest run may grow, as joining an earlier one would change what overlaps what.
        // Textures A, B, A therefore make three runs.
        if (last.texture == texture && last.clip == clip && last.mode == mode) {
            last.quadCount += static_cast<int>(quads.size());
            return;
        }
    }
    s.runs.push_back({texture, clip, mode, first, static_cast<int>(quads.size())});
}

int Batch2D::screenWidth() { return Graphics::screenWidth(); }
int Batch2D::screenHeight() { return Graphics::screenHeight(); }
int Batch2D::pendingQuads() { return static_cast<int>(State().vertices.size() / 4); }
int Batch2D::pendingBatches() { return static_cast<int>(State().runs.size()); }

void Batch2D::Sign() {
    auto& s = State();
    // The raw bytes can be hashed because Vertex2D has no padding: four floats and four bytes fill
    // its 20 bytes.
    if (!s.vertices.empty()) Graphics::MixSignature(s.vertices.data(), s.vertices.size() * sizeof(Vertex2D));
    for (const Run& r : s.runs) {
        // Each word packs two 32-bit values. The cast to uint32_t keeps a negative low half, such
        // as the default height of -1, from spreading its sign over the upper half.
        const uint64_t words[4] = {
            reinterpret_cast<uintptr_t>(r.texture),
            (static_cast<uint64_t>(static_cast<uint32_t>(r.clip.x)) << 32) | static_cast<uint32_t>(r.clip.y),
            (static_cast<uint64_t>(static_cast<uint32_t>(r.clip.width)) << 32) | static_cast<uint32_t>(r.clip.height),
            (static_cast<uint64_t>(r.mode) << 32) | static_cast<uint32_t>(r.quadCount)};
        Graphics::MixSignature(words, sizeof words);
    }
    // How much of the screen the quads that moved cover, each over its old and new place: a
    // spinning icon or a pulsing title is a small change, a scrolled list a large one. The lesser
    // of the quads' areas summed (two small parts far apart stay small) and the box around them
    // all (a disc of many stacked quads stays one disc).
    if (s.vertices.size() != s.signedVertices.size()) {
        s.changedShare = 1.0f;
        s.largestMove = 1e9f;
    } else {
        float area = 0, move = 0;
        float ux0 = 1e30f, uy0 = 1e30f, ux1 = -1e30f, uy1 = -1e30f;
        for (size_t q = 0; q < s.vertices.size(); q += 4) {
            if (Same(s.vertices[q], s.signedVertices[q]) && Same(s.vertices[q + 1], s.signedVertices[q + 1]) &&
                Same(s.vertices[q + 2], s.signedVertices[q + 2]) && Same(s.vertices[q + 3], s.signedVertices[q + 3]))
                continue;
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (size_t i = q; i < q + 4; ++i) {
                const float dx = s.vertices[i].x - s.signedVertices[i].x, dy = s.vertices[i].y - s.signedVertices[i].y;
                // A change of colour or picture alone counts as a move across the slow part's budget.
                const bool recoloured = s.vertices[i].r != s.signedVertices[i].r ||
                                        s.vertices[i].g != s.signedVertices[i].g ||
                                        s.vertices[i].b != s.signedVertices[i].b ||
                                        s.vertices[i].a != s.signedVertices[i].a ||
                                        s.vertices[i].u != s.signedVertices[i].u ||
                                        s.vertices[i].v != s.signedVertices[i].v;
                move = std::max(move, recoloured ? 1e9f : std::sqrt(dx * dx + dy * dy));
                // The box spans the old and the new corners: a 10 by 10 quad moved 5 pixels right
                // covers 15 by 10, an area of 150.
                for (const Vertex2D* v : {&s.vertices[i], &s.signedVertices[i]}) {
                    x0 = std::min(x0, v->x);
                    y0 = std::min(y0, v->y);
                    x1 = std::max(x1, v->x);
                    y1 = std::max(y1, v->y);
                }
            }
            area += (x1 - x0) * (y1 - y0);
            ux0 = std::min(ux0, x0);
            uy0 = std::min(uy0, y0);
            ux1 = std::max(ux1, x1);
            uy1 = std::max(uy1, y1);
        }
        // When no quad changed, the outer box still has its inverted starting values, and this
        // test keeps them out of the result.
        if (ux1 > ux0) area = std::min(area, (ux1 - ux0) * (uy1 - uy0));
        s.largestMove = move;
        const float screen = static_cast<float>(Graphics::screenWidth()) * static_cast<float>(Graphics::screenHeight());
        // An area of 150 on a 100 by 100 screen gives 0.015. Overlapping quads can sum to more
        // than the screen, hence the cap at 1.
        s.changedShare = std::min(1.0f, area / std::max(1.0f, screen));
    }
    // Done even when the counts differed, so the next signed frame has this one to compare with.
    s.signedVertices.assign(s.vertices.begin(), s.vertices.end());
}

float Batch2D::changedShare() { return State().changedShare; }
float Batch2D::largestMove() { return State().largestMove; }

// Leaves signedVertices and the two change measures alone, since the next Sign compares against
// them.
void Batch2D::Clear() {
    auto& s = State();
    s.vertices.clear();
    s.runs.clear();
}

void Batch2D::Flush() {
    auto& s = State();
    const int quads = pendingQuads();
    Graphics::frameStats().batch2DQuads += quads;
    if (quads == 0 || !Graphics::IsAvailable()) {
        // The quads are dropped even when they can't be drawn; otherwise they would pile up and
        // appear in a later frame.
        Clear();
        return;
    }
    if (!s.shader) s.shader = Shader::Find("Batch2D");
    const unsigned program = s.shader ? s.shader->Program(0) : 0;
    if (!program) {
        Clear();
        return;
    }
    // A uniform location holds for one linked program only, so it is looked up again when the
    // stamp differs.
    if (s.stamp != s.shader->programStamp()) {
        s.modeLocation = glGetUniformLocation(program, "u_AlphaMask");
        s.stamp = s.shader->programStamp();
    }
    EnsureBuffers(s, quads);
    // Needs EnsureBuffers first, which binds this buffer and makes it large enough.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex2D)),
                    s.vertices.data());

    using detail::GlState;
    GlState::Apply({BlendMode::Alpha, false, false, CullMode::Off});
    GlState::UseProgram(program);
    GlState::Viewport(0, 0, Graphics::screenWidth(), Graphics::screenHeight());
    if (int loc = s.shader->BuiltinLocation(0, BuiltinUniform::ScreenSize); loc >= 0)
        glUniform2f(loc, static_cast<float>(Graphics::screenWidth()), static_cast<float>(Graphics::screenHeight()));
    if (int loc = s.shader->BuiltinLocation(0, BuiltinUniform::MainTex); loc >= 0) glUniform1i(loc, 0);

    // Matches neither mode, so the first run sets the uniform whatever the last Flush left in the
    // program.
    int currentMode = -1;
    for (const Run& run : s.runs) {
        (run.texture ? *run.texture : Texture::White()).Bind(0);
        // A width of 0 is a real clip that hides the run. A negative height is raised to 0 because
        // GL rejects negative scissor sizes.
        if (run.clip.width >= 0)
            GlState::Scissor(true, run.clip.x, run.clip.y, run.clip.width, std::max(0, run.clip.height));
        else
            GlState::Scissor(false);
        const int mode = run.mode == Batch2DMode::AlphaMask ? 1 : 0;
        if (mode != currentMode && s.modeLocation >= 0) glUniform1i(s.modeLocation, mode);
        currentMode = mode;
        // Indices are 16-bit: draw long runs in chunks, rebasing the vertices of each chunk.
        for (int done = 0; done < run.quadCount;) {
            // With 20000 quads in one run and a full index buffer, this draws 16384 and then 3616.
            const int n = std::min(run.quadCount - done, s.iboQuads);
            const int baseQuad = run.firstQuad + done;
            // The indices start from 0 in each draw, so the attribute pointers move instead: base
            // quad 16384 starts at byte 1310720, 80 bytes per quad.
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                                  reinterpret_cast<void*>(static_cast<size_t>(baseQuad) * 4 * sizeof(Vertex2D)));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                                  reinterpret_cast<void*>(static_cast<size_t>(baseQuad) * 4 * sizeof(Vertex2D) + 8));
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D),
                                  reinterpret_cast<void*>(static_cast<size_t>(baseQuad) * 4 * sizeof(Vertex2D) + 16));
            glDrawElements(GL_TRIANGLES, n * 6, GL_UNSIGNED_SHORT, nullptr);
            GlState::DrawCall();
            done += n;
        }
    }
    // Scissoring is switched off at the end, or the last run's clip would cut into later drawing
    // and clears.
    GlState::Scissor(false);
    Clear();
}

}  // namespace Engine
