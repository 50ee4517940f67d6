/*
 * Keeps texture pixels in memory and brings the GL object up to date only when it is needed.
 * Creation and UpdateRegion touch the CPU copy alone, the latter also widening a pending
 * rectangle. Bind gets the name through GlName, which uploads everything if there is no object for
 * the current context, then sends the pending rectangle and any changed sampler settings. Render
 * targets hold no CPU copy, so they get storage without content.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/Graphics.h"
#include "platform/storage/Files.h"
#include "stb_image.h"

namespace Engine {

namespace {

struct GlFormat {
    GLenum internal, format, type;
};

GlFormat ToGl(TextureFormat f) {
    switch (f) {
        case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::R11G11B10F: return {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV};
        case TextureFormat::RGBA8: break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace

// R11G11B10F packs its three channels into one 32-bit word, so it takes 4 bytes just like RGBA8.
int Texture::BytesPerPixel(TextureFormat f) { return f == TextureFormat::R8 ? 1 : 4; }

// Sizes below 1 become 1, so a kept pixel buffer is never empty.
Texture::Texture(Token, int width, int height, TextureFormat format, bool keepPixels)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), keepPixels_(keepPixels) {
    if (keepPixels_) pixels_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(format_), 0);
}

Texture::~Texture() {
    // In a later context the same number may belong to another texture, so only a name of the
    // current generation is deleted.
    if (name_ && generation_ == Graphics::contextGeneration() && Graphics::IsAvailable()) glDeleteTextures(1, &name_);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, TextureFormat format, const void* pixels) {
    auto t = std::make_shared<Texture>(Token{}, width, height, format, true);
    // The copy fills the whole buffer, so the source must hold width * height tightly packed
    // pixels. The size test matters because a width of 0 was raised to 1, a pixel the caller never
    // supplied. Without a copy the buffer stays zeroed.
    if (pixels && width > 0 && height > 0) std::memcpy(t->pixels_.data(), pixels, t->pixels_.size());
    return t;
}

std::shared_ptr<Texture> Texture::MakeRenderTarget(int width, int height, TextureFormat format) {
    return std::make_shared<Texture>(Token{}, width, height, format, false);
}

std::shared_ptr<Texture> Texture::LoadPng(std::string_view path) {
    std::optional<std::vector<uint8_t>> bytes;
    std::error_code ec;
    // A file on disk wins over a packaged one of the same path.
    if (std::filesystem::is_regular_file(std::filesystem::path(path), ec))
        bytes = Files::ReadBytes(std::filesystem::path(path));
    else
        bytes = Files::ReadPackagedBytes(path);
    if (!bytes || bytes->empty()) {
        Debug::LogError("[Render] texture not found: " + std::string(path));
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // This setting is per thread, so it is made on whichever thread decodes, including a loading
    // worker.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 forces RGBA output whatever the file holds, which matches the RGBA8 buffer size
    // below.
    stbi_uc* data = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!data) {
        Debug::LogError("[Render] cannot decode " + std::string(path) + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto t = FromPixels(w, h, TextureFormat::RGBA8, data);
    stbi_image_free(data);
    return t;
}

const Texture& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        const uint8_t px[4] = {255, 255, 255, 255};
        return FromPixels(1, 1, TextureFormat::RGBA8, px);
    }();
    return *white;
}

void Texture::UpdateRegion(int x, int y, int w, int h, const void* pixels) {
    Graphics::NoteContentChange();
    // Drops the cached answer, so the next opaque() call scans again.
    opaque_ = -1;
    if (!keepPixels_ || !pixels) return;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    const int bpp = BytesPerPixel(format_);
    const auto* src = static_cast<const uint8_t*>(pixels);
    for (int row = y0; row < y1; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(row) * width_ + x0) * bpp],
                    src + (static_cast<size_t>(row - y) * w + (x0 - x)) * bpp, static_cast<size_t>(x1 - x0) * bpp);
    if (dirtyX0_ >= dirtyX1_) {
        dirtyX0_ = x0;
        dirtyY0_ = y0;
        dirtyX1_ = x1;
        dirtyY1_ = y1;
    } else {
        // Grows to the box around both regions: columns 0 to 4 and 10 to 12 become 0 to 12. The
        // pixels between are sent too, unchanged from the CPU copy.
        dirtyX0_ = std::min(dirtyX0_, x0);
        dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyX1_ = std::max(dirtyX1_, x1);
        dirtyY1_ = std::max(dirtyY1_, y1);
    }
}

void Texture::SetFilter(bool linear) {
    if (linear_ != linear) samplerDirty_ = true;
    linear_ = linear;
}

void Texture::SetWrapRepeat(bool repeat) {
    if (repeat_ != repeat) samplerDirty_ = true;
    repeat_ = repeat;
}

bool Texture::opaque() const {
    if (opaque_ < 0) {
        bool solid = keepPixels_ && format_ == TextureFormat::RGBA8;
        // Every fourth byte from index 3 is an alpha value; the scan stops at the first one below
        // 255.
        for (size_t i = 3; solid && i < pixels_.size(); i += 4) solid = pixels_[i] == 255;
        opaque_ = solid ? 1 : 0;
    }
    return opaque_ == 1;
}

unsigned Texture::GlName() const {
    if (!Graphics::IsAvailable()) return 0;
    if (name_ == 0 || generation_ != Graphics::contextGeneration()) Upload();
    return name_;
}

void Texture::Upload() const {
    // A lost context took the old name with it; never delete a name of another generation.
    name_ = 0;
    glGenTextures(1, &name_);
    generation_ = Graphics::contextGeneration();
    // This changes what unit 0 has bound; Bind selects its own unit afterwards.
    detail::GlState::ActiveTextureBind(0, name_);
    const GlFormat f = ToGl(format_);
    // Rows have no padding. GL's default alignment of 4 would misread an R8 texture 5 pixels wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internal), width_, height_, 0, f.format, f.type,
                 keepPixels_ ? pixels_.data() : nullptr);
    // A new GL object starts with default parameters, whose minifying filter expects mipmaps, so
    // ours must be set again.
    samplerDirty_ = true;
    // The full upload already included any pending region.
    dirtyX0_ = dirtyX1_ = 0;
}

void Texture::Bind(int unit) const {
    if (!Graphics::IsAvailable()) return;
    // Fetch the name before looking at the pending region, since this may upload everything and
    // clear it.
    const unsigned name = GlName();
    detail::GlState::ActiveTextureBind(unit, name);
    if (dirtyX0_ < dirtyX1_) {
        const GlFormat f = ToGl(format_);
        const int bpp = BytesPerPixel(format_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Makes GL step by full texture rows while reading a narrower rectangle. It is global
        // state, so it goes back to 0 before another upload can inherit it.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_, f.format,
                        f.type, &pixels_[(static_cast<size_t>(dirtyY0_) * width_ + dirtyX0_) * bpp]);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        dirtyX0_ = dirtyX1_ = 0;
    }
    if (samplerDirty_) {
        const GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
        const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        samplerDirty_ = false;
    }
}

}  // namespace Engine
