#pragma once
// A cache of the fixed-function state so batches change only what differs. Invalidated whenever
// the context is (re)made or somebody else may have touched GL.
#include <cstdint>

namespace Engine {

enum class BlendMode : uint8_t { Opaque, Alpha, Premultiplied, Additive, Multiply };
enum class CullMode : uint8_t { Off, Back, Front };

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    bool depthTest = true;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    bool operator==(const RenderState&) const = default;
};

namespace detail {

class GlState {
public:
    static void Invalidate();
    static void Apply(const RenderState& state);
    static void UseProgram(unsigned program);
    static void BindFramebuffer(unsigned fbo);
    // Copies a read framebuffer's colour into a draw framebuffer, scaled with linear filtering;
    // leaves `draw` bound for both.
    static void BlitFramebuffer(unsigned read, int readWidth, int readHeight, unsigned draw, int drawWidth,
                                int drawHeight);
    static void Viewport(int x, int y, int w, int h);
    static void Scissor(bool enabled, int x = 0, int y = 0, int w = 0, int h = 0);
    static void BindVertexArray(unsigned vao);
    static void ActiveTextureBind(int unit, unsigned texture);
    static void DrawCall();  // counts one draw call in the frame stats

private:
    static inline bool valid_ = false;
    static inline RenderState state_{};
    static inline unsigned program_ = 0, fbo_ = 0, vao_ = 0;
    static inline int viewport_[4] = {0, 0, 0, 0};
    static inline bool scissorOn_ = false;
    static inline int scissor_[4] = {0, 0, 0, 0};
    static inline unsigned textures_[8] = {};
    static inline int activeUnit_ = -1;
};

}  // namespace detail
}  // namespace Engine
