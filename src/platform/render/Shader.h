#pragma once
// A GLSL ES 3.0 program with one or more passes, read from a ".glsl" source split into sections:
//   text before any section   shared by every stage of every pass (uniforms, helpers)
//   #vertex                   a vertex stage (before the first #pass: the default of every pass)
//   #pass NAME                starts a pass; its own #vertex (optional) and #fragment follow
// A file without #pass is one pass. "#version 300 es" and the precision line are added.
// Vertex inputs: 0 position, 1 normal, 2 uv, 3 colour, 4..7 instance matrix columns, 8 instance colour.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Uniforms the renderer sets on every program that declares them.
enum class BuiltinUniform : uint8_t {
    ViewProj,
    Model,
    CameraPos,
    LightDir,
    LightColor,
    Ambient,
    AmbientGround,
    FogColor,
    FogParams,
    Time,
    MainTex,
    MainTexTexelSize,
    ScreenSize,
    Count
};

class Shader {
    struct Token {};

public:
    static constexpr int MaxPasses = 8;

    // A built-in shader ("Standard", "Unlit", "Sprite", "Particle", "Blit", "Bloom", "Batch2D") or
    // "shaders/<name>.glsl" in the packaged folder. Cached by name; nullptr and a log line if absent.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Parses the source now; compiles on first use. nullptr and a log line on a malformed source.
    static std::shared_ptr<Shader> FromSource(std::string name, std::string_view source);

    Shader(Token, std::string name);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    int passCount() const { return static_cast<int>(passes_.size()); }
    int FindPass(std::string_view passName) const;  // -1 when absent

    // Renderer: the linked program of a pass (compiled on demand), 0 if it failed or no context.
    unsigned Program(int pass) const;
    int BuiltinLocation(int pass, BuiltinUniform u) const;  // -1 when the pass does not use it
    int UniformLocation(int pass, const char* uniformName) const;
    // Changes whenever programs are rebuilt, so cached uniform locations can be checked.
    uint32_t programStamp() const { return stamp_; }

private:
    struct Pass {
        std::string name, vertex, fragment;
        mutable unsigned program = 0;
        mutable bool failed = false;
        mutable std::array<int, static_cast<size_t>(BuiltinUniform::Count)> builtins{};
    };
    void Build(const Pass& pass) const;

    std::string name_;
    std::vector<Pass> passes_;
    mutable uint32_t generation_ = 0;
    mutable uint32_t stamp_ = 0;
};

}  // namespace Engine
