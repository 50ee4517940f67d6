#pragma once
// A shader plus named parameters and fixed-function state. Renderers hold materials through
// shared_ptr, so a change to a shared material shows on every renderer that uses it; Clone() makes
// a private copy. "_Color" (default white) and "_MainTex" are the conventional names.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GlState.h"
#include "platform/render/Shader.h"

namespace Engine {

class RenderTexture;
class Texture;

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int Transparent = 3000;  // and above: drawn back to front after the opaque queue
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A material of a built-in or packaged shader; a magenta "Unlit" stand-in (and a log line) if absent.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    int passCount() const { return shader_ ? shader_->passCount() : 0; }

    void SetColor(std::string_view name, Color value);
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vector4 value);
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);
    void SetTexture(std::string_view name, const RenderTexture* texture);  // its colour texture
    Color GetColor(std::string_view name) const;                           // white when unset
    float GetFloat(std::string_view name) const;                           // 0 when unset
    Vector4 GetVector(std::string_view name) const;
    const Texture* GetTexture(std::string_view name) const;  // nullptr when unset
    bool HasProperty(std::string_view name) const;

    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    const Texture* mainTexture() const { return mainTexture_.get(); }
    void SetMainTexture(std::shared_ptr<const Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    RenderState state{};  // blend, depth test/write, culling
    int renderQueue = RenderQueue::Geometry;
    // Transparent preset: alpha blending, depth test without depth write, transparent queue.
    void SetTransparent(BlendMode blend = BlendMode::Alpha);
    bool IsTransparent() const { return renderQueue >= RenderQueue::Transparent; }

    // Renderer: makes the pass's program current and uploads every parameter. Texture parameters
    // take units 1, 2, …; unit 0 is "_MainTex". False when the pass cannot be used.
    bool Apply(int pass) const;

private:
    enum class Type : uint8_t { Float, Vector, Texture };
    struct Param {
        std::string name;
        Type type = Type::Float;
        float value[4] = {0, 0, 0, 0};
        std::shared_ptr<const Texture> texture;
        mutable std::array<int, Shader::MaxPasses> location{};
        mutable uint32_t stamp = 0;  // shader program stamp the locations belong to
    };
    Param& Slot(std::string_view name, Type type);
    const Param* FindParam(std::string_view name) const;

    std::shared_ptr<Shader> shader_;
    std::vector<Param> params_;
    std::shared_ptr<const Texture> mainTexture_;
};

}  // namespace Engine
