/*
 * Keeps off-screen colour targets and the framebuffers that let GL draw into them. GetTemporary
 * takes a matching free entry from a shared pool or adds one, ReleaseTemporary marks it free, and
 * CollectUnused destroys entries left free too long; Create makes a target the caller owns outside
 * the pool. The first BindTarget makes the framebuffer, and a changed context generation makes the
 * next bind build it again.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/Graphics.h"

namespace Engine {

namespace {

// The texture is held by pointer, so the addresses GetTemporary hands out stay valid when the pool
// vector grows or shifts its entries.
struct PoolEntry {
    std::unique_ptr<RenderTexture> texture;
    bool inUse = false;
    int64_t lastUsedFrame = 0;
};

std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}

}  // namespace

// color_ is built from the clamped width_ and height_, so those members must stay declared before
// it.
RenderTexture::RenderTexture(Token, int width, int height, int depthBits, TextureFormat format)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      depthBits_(depthBits),
      format_(format),
      color_(Texture::MakeRenderTarget(width_, height_, format)) {}

// Names from a lost context are not deleted: the current context may have given the same numbers
// to other objects.
RenderTexture::~RenderTexture() {
    if (!fbo_ || generation_ != Graphics::contextGeneration() || !Graphics::IsAvailable()) return;
    glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, TextureFormat format) {
    // Clamped as in the constructor, before the search: a request for 0x0 is stored as 1x1 and
    // would otherwise never match its own entry again, adding one per call.
    width = std::max(1, width);
    height = std::max(1, height);
    auto& pool = Pool();
    for (PoolEntry& e : pool) {
        const RenderTexture& t = *e.texture;
        if (!e.inUse && t.width_ == width && t.height_ == height && t.depthBits_ == depthBits && t.format_ == format) {
            e.inUse = true;
            e.lastUsedFrame = Time::frameCount();
            return e.texture.get();
        }
    }
    pool.push_back(
        {std::make_unique<RenderTexture>(Token{}, width, height, depthBits, format), true, Time::frameCount()});
    return pool.back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    for (PoolEntry& e : Pool())
        if (e.texture.get() == texture) {
            e.inUse = false;
            e.lastUsedFrame = Time::frameCount();
            return;
        }
    if (texture) Debug::LogWarning("[Render] ReleaseTemporary of a texture the pool does not own");
}

std::unique_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, TextureFormat format) {
    return std::make_unique<RenderTexture>(Token{}, width, height, depthBits, format);
}

// Age counts from the last take or release: with the default 30, a texture released in frame 100
// survives frame 130 and goes in frame 131.
void RenderTexture::CollectUnused(int frames) {
    const int64_t now = Time::frameCount();
    std::erase_if(Pool(), [&](const PoolEntry& e) { return !e.inUse && now - e.lastUsedFrame > frames; });
}

int RenderTexture::pooledCount() { return static_cast<int>(Pool().size()); }

int RenderTexture::inUseCount() {
    return static_cast<int>(std::count_if(Pool().begin(), Pool().end(), [](const PoolEntry& e) { return e.inUse; }));
}

void RenderTexture::ClearPool() { Pool().clear(); }

bool RenderTexture::BindTarget() const {
    if (!Graphics::IsAvailable()) return false;
    if (generation_ != Graphics::contextGeneration()) {
        // The old names died with their context, so they are dropped without a delete call.
        fbo_ = depth_ = 0;
        generation_ = Graphics::contextGeneration();
    }
    if (!fbo_) {
        const unsigned colour = color_->GlName();
        glGenFramebuffers(1, &fbo_);
        detail::GlState::BindFramebuffer(fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        if (depthBits_ > 0) {
            glGenRenderbuffers(1, &depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_);
            glRenderbufferStorage(GL_RENDERBUFFER, depthBits_ > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                                  width_, height_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        }
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            Debug::LogError("[Render] render texture " + std::to_string(width_) + "x" + std::to_string(height_) +
                            " is incomplete (status " + std::to_string(status) + ")");
    }
    detail::GlState::BindFramebuffer(fbo_);
    detail::GlState::Viewport(0, 0, width_, height_);
    return true;
}

}  // namespace Engine
