#pragma once
// A GPU texture. The GL object is made lazily on first use, so textures can be created before the
// context exists; a CPU copy of the pixels is kept so a lost context can rebuild them.
// Rows go up in v: row 0 of `pixels` is at v = 0. LoadPng flips, so an image shows upright with
// v = 0 at its bottom edge.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

enum class TextureFormat { RGBA8, R8, R11G11B10F };

class Texture {
    struct Token {};

public:
    static std::shared_ptr<Texture> FromPixels(int width, int height, TextureFormat format,
                                               const void* pixels);  // pixels may be null
    // A file path, or a path inside the packaged folder. nullptr and a log line on failure.
    static std::shared_ptr<Texture> LoadPng(std::string_view pathOrPackagedPath);
    // 1×1 opaque white: what "no texture" samples as.
    static const Texture& White();

    Texture(Token, int width, int height, TextureFormat format, bool keepPixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Tightly packed pixels of the texture's format (glyph atlas pages change this way).
    void UpdateRegion(int x, int y, int w, int h, const void* pixels);
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // The CPU copy of the pixels, rows bottom up (empty for render targets, whose content is drawn).
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetFilter(bool linear);
    void SetWrapRepeat(bool repeat);
    bool filterLinear() const { return linear_; }
    // True when no texel is transparent (render targets: never), so a sprite of it may be drawn
    // without blending. Worked out once per change of the pixels.
    bool opaque() const;

    // Renderer: binds to a texture unit, creating and uploading first as needed.
    void Bind(int unit) const;
    // The GL name, created on demand; 0 without a context.
    unsigned GlName() const;
    static int BytesPerPixel(TextureFormat format);

private:
    friend class RenderTexture;
    static std::shared_ptr<Texture> MakeRenderTarget(int width, int height, TextureFormat format);
    void Upload() const;

    int width_, height_;
    TextureFormat format_;
    bool keepPixels_;              // false for render targets: their content is drawn
    std::vector<uint8_t> pixels_;  // CPU copy (kept for context loss)
    bool linear_ = true, repeat_ = false;
    mutable unsigned name_ = 0;
    mutable uint32_t generation_ = 0;  // context generation the GL object belongs to
    mutable bool samplerDirty_ = true;
    mutable int8_t opaque_ = -1;  // -1: not yet worked out since the pixels last changed
    mutable int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // pending region, half-open
};

}  // namespace Engine
