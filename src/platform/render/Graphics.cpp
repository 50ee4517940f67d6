/*
 * Holds the context's readiness and generation, the screen size and the frame counters, and runs
 * full-screen passes, scaled copies and pixel readbacks. The GL work checks IsAvailable first and
 * binds through GlState, whose cache is reset whenever a context arrives or is lost. Objects made
 * here are tagged with the generation and remade when it moves on.
 */
#include "platform/render/Graphics.h"

#include "platform/render/Gl.h"
#include "platform/render/GlState.h"

#include <algorithm>

namespace Engine {

void Graphics::SetContextReady(bool ready) {
    contextReady_ = ready;
    if (ready) detail::GlState::Invalidate();
}

// Nothing is deleted here; owners notice the new generation when they next use their objects.
void Graphics::NotifyContextLost() {
    ++generation_;
    detail::GlState::Invalidate();
}

// Sizes below 1 become 1, so divisions by the screen size stay defined.
void Graphics::SetScreenSize(int width, int height) {
    screenWidth_ = width > 0 ? width : 1;
    screenHeight_ = height > 0 ? height : 1;
}

void Graphics::SetRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.25f, 1.0f); }

// Belongs after the frame's last draw; later draws count towards the next frame.
void Graphics::EndFrameStats() {
    lastStats_ = frameStats_;
    frameStats_ = {};
}

// On false the outputs keep the caller's values. Otherwise the screen is left bound as the
// framebuffer.
bool Graphics::ReadScreenPixels(std::vector<uint8_t>& out, int& width, int& height) {
    if (!IsAvailable()) return false;
    width = screenWidth_;
    height = screenHeight_;
    out.resize(static_cast<size_t>(width) * height * 4);
    detail::GlState::BindFramebuffer(0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return true;
}

}  // namespace Engine

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace Engine {

namespace {
// An empty vertex array: a pass reads no vertex attributes, so its vertex shader has to place the
// three corners from gl_VertexID.
struct BlitState {
    unsigned vao = 0;
    uint32_t generation = 0;
};
BlitState& Blitter() {
    static BlitState b;
    return b;
}
}  // namespace

void Graphics::Blit(const RenderTexture* source, RenderTexture* dest, Material& material, int pass) {
    // Apply comes before the uniforms below because glUniform writes to the program in use. Source
    // and dest must be different textures, since sampling the texture being drawn into is
    // undefined in GL.
    if (!IsAvailable() || !material.Apply(pass)) return;
    BlitState& b = Blitter();
    if (b.generation != generation_) {
        b.vao = 0;
        b.generation = generation_;
    }
    if (!b.vao) glGenVertexArrays(1, &b.vao);
    if (dest) {
        dest->BindTarget();
    } else {
        detail::GlState::BindFramebuffer(0);
        detail::GlState::Viewport(0, 0, screenWidth_, screenHeight_);
    }
    const Shader& sh = *material.shader();
    (source ? *source->colorTexture() : Texture::White()).Bind(0);
    if (int l = sh.BuiltinLocation(pass, BuiltinUniform::MainTex); l >= 0) glUniform1i(l, 0);
    // A 540 x 960 source gives (1/540, 1/960, 540, 960); a null source counts as 1 x 1.
    if (int l = sh.BuiltinLocation(pass, BuiltinUniform::MainTexTexelSize); l >= 0) {
        const float w = source ? static_cast<float>(source->width()) : 1.0f;
        const float h = source ? static_cast<float>(source->height()) : 1.0f;
        glUniform4f(l, 1.0f / w, 1.0f / h, w, h);
    }
    // Only the blend mode comes from the material. Depth and culling are off so that the target's
    // depth can't reject the triangle and its winding doesn't matter.
    detail::GlState::Apply({material.state.blend, false, false, CullMode::Off});
    detail::GlState::Scissor(false);
    detail::GlState::BindVertexArray(b.vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    detail::GlState::DrawCall();
}

void Graphics::Blit(const RenderTexture* source, RenderTexture* dest) {
    static const std::shared_ptr<Material> copy = Material::Create("Blit");
    Blit(source, dest, *copy, 0);
}

void Graphics::BlitScaled(const RenderTexture* source, RenderTexture* dest) {
    if (!IsAvailable()) return;
    const unsigned read = source ? source->Framebuffer() : 0;
    const unsigned draw = dest ? dest->Framebuffer() : 0;
    // Framebuffer 0 is the screen, so a texture that returned 0 must stop here or the copy would
    // read or overwrite the screen instead.
    if ((source && !read) || (dest && !draw)) return;
    detail::GlState::BlitFramebuffer(read, source ? source->width() : screenWidth_,
                                     source ? source->height() : screenHeight_, draw,
                                     dest ? dest->width() : screenWidth_, dest ? dest->height() : screenHeight_);
    detail::GlState::DrawCall();
}

bool Graphics::ReadPixels(const RenderTexture& texture, std::vector<uint8_t>& out) {
    if (!IsAvailable() || !texture.BindTarget()) return false;
    out.resize(static_cast<size_t>(texture.width()) * texture.height() * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (texture.format() == TextureFormat::RGBA8) {
        glReadPixels(0, 0, texture.width(), texture.height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return true;
    }
    // Float targets read as floats, clamped to bytes.
    std::vector<float> f(out.size());
    // Float targets are read as GL_FLOAT, which takes 16 bytes a pixel in between. A value of 3.2
    // clamps to 255, and 0.5 rounds to 128.
    glReadPixels(0, 0, texture.width(), texture.height(), GL_RGBA, GL_FLOAT, f.data());
    for (size_t i = 0; i < f.size(); ++i) out[i] = static_cast<uint8_t>(std::clamp(f[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    return true;
}

}  // namespace Engine
