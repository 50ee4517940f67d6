#pragma once
// An off-screen colour target with an optional depth buffer. Temporary ones come from a pool keyed
// by size, depth bits and format, so effects that ask every frame reuse the same GPU objects.
#include <memory>

#include "platform/render/Texture.h"

namespace Engine {

class RenderTexture {
    struct Token {};

public:
    // A pooled texture; hand it back with ReleaseTemporary. depthBits: 0, 16 or 24.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                       TextureFormat format = TextureFormat::RGBA8);
    static void ReleaseTemporary(RenderTexture* texture);
    // An owned target (a camera's permanent target texture).
    static std::unique_ptr<RenderTexture> Create(int width, int height, int depthBits = 24,
                                                 TextureFormat format = TextureFormat::RGBA8);

    // Pool bookkeeping: textures free for `frames` frames are destroyed (called once a frame).
    static void CollectUnused(int frames = 30);
    static int pooledCount();  // textures the pool holds, in use or free
    static int inUseCount();
    static void ClearPool();

    RenderTexture(Token, int width, int height, int depthBits, TextureFormat format);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    TextureFormat format() const { return format_; }
    const std::shared_ptr<Texture>& colorTexture() const { return color_; }

    // Renderer: binds as the draw target (made on demand); false without a context.
    bool BindTarget() const;
    // The framebuffer name (made on demand); 0 without a context.
    unsigned Framebuffer() const { return BindTarget() ? fbo_ : 0; }

private:
    int width_, height_, depthBits_;
    TextureFormat format_;
    std::shared_ptr<Texture> color_;
    mutable unsigned fbo_ = 0, depth_ = 0;
    mutable uint32_t generation_ = 0;
};

}  // namespace Engine
