/*
 * Remembers the GL state last set and skips calls that would set it again. The cache is static, so
 * it describes a single context and holds only while other code changes these states through it;
 * after anything else has touched them, Invalidate has to run before the next draw. Apply handles
 * blend, depth and cull as one group guarded by valid_, while bindings, viewport and scissor are
 * compared one by one.
 */
#include "platform/render/GlState.h"

#include "platform/render/Gl.h"
#include "platform/render/Graphics.h"

namespace Engine::detail {

// ~0u and -1 are values no caller passes as an object name, size or unit, so the next bind or
// viewport call misses the cache and reaches GL. Clearing valid_ makes Apply send its whole group.
void GlState::Invalidate() {
    valid_ = false;
    program_ = fbo_ = vao_ = ~0u;
    viewport_[2] = viewport_[3] = -1;
    scissorOn_ = true;
    for (unsigned& t : textures_) t = ~0u;
    activeUnit_ = -1;
}

void GlState::Apply(const RenderState& s) {
    if (valid_ && s == state_) return;
    if (!valid_ || s.blend != state_.blend) {
        switch (s.blend) {
            case BlendMode::Opaque: glDisable(GL_BLEND); break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has its own factors so an opaque target stays opaque: source alpha 0.5
                // over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Premultiplied:
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Adds colour weighted by source alpha and keeps the target's alpha, as Multiply
                // does below.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Multiply:
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
                break;
        }
    }
    if (!valid_ || s.depthTest != state_.depthTest) {
        if (s.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // Equal depth passes too, so a second draw of the same surface isn't rejected by the
        // first.
        glDepthFunc(GL_LEQUAL);
    }
    // The mask also governs glClear: a depth clear does nothing while depth writes are off.
    if (!valid_ || s.depthWrite != state_.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (!valid_ || s.cull != state_.cull) {
        if (s.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    state_ = s;
    valid_ = true;
}

void GlState::UseProgram(unsigned program) {
    if (program_ == program) return;
    glUseProgram(program);
    program_ = program;
}

void GlState::BindFramebuffer(unsigned fbo) {
    if (fbo_ == fbo) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    fbo_ = fbo;
}

void GlState::BlitFramebuffer(unsigned read, int readWidth, int readHeight, unsigned draw, int drawWidth,
                              int drawHeight) {
    // The scissor test clips blits as well, so a rectangle left on would crop the copy.
    Scissor(false);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    glBlitFramebuffer(0, 0, readWidth, readHeight, 0, 0, drawWidth, drawHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // fbo_ holds one name for both targets, so read and draw must agree again before it is stored.
    glBindFramebuffer(GL_FRAMEBUFFER, draw);
    fbo_ = draw;
}

void GlState::Viewport(int x, int y, int w, int h) {
    if (viewport_[0] == x && viewport_[1] == y && viewport_[2] == w && viewport_[3] == h) return;
    glViewport(x, y, w, h);
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = w;
    viewport_[3] = h;
}

// The rectangle is ignored when disabling, so turning the test back on with the same one costs a
// single glEnable.
void GlState::Scissor(bool enabled, int x, int y, int w, int h) {
    if (enabled != scissorOn_) {
        if (enabled)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
        scissorOn_ = enabled;
    }
    if (enabled && (scissor_[0] != x || scissor_[1] != y || scissor_[2] != w || scissor_[3] != h)) {
        glScissor(x, y, w, h);
        scissor_[0] = x;
        scissor_[1] = y;
        scissor_[2] = w;
        scissor_[3] = h;
    }
}

void GlState::BindVertexArray(unsigned vao) {
    if (vao_ == vao) return;
    glBindVertexArray(vao);
    vao_ = vao;
}

void GlState::ActiveTextureBind(int unit, unsigned texture) {
    // Units from 8 up aren't cached and bind each time. A hit returns before glActiveTexture, so
    // the active unit may differ from `unit` afterwards.
    if (unit < 8 && textures_[unit] == texture) return;
    if (activeUnit_ != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    if (unit < 8) textures_[unit] = texture;
}

void GlState::DrawCall() { ++Graphics::frameStats().drawCalls; }

}  // namespace Engine::detail
