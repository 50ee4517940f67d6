/*
 * Turns shader text with #pass, #vertex and #fragment sections into GL programs, one per pass.
 * Find looks in the cache, then loads the text, expands its includes and hands it to FromSource,
 * which only splits it into complete stage sources. Nothing is compiled until Program is asked for
 * a pass; Build then compiles, links and stores the built-in uniform locations. A new GL context
 * makes every pass build anew on its next use.
 */
#include "platform/render/Shader.h"

#include <cstring>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/EmbeddedShaders.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/Graphics.h"
#include "platform/storage/Files.h"

namespace Engine {

namespace {

// Indexed by BuiltinUniform, so the order must follow that enum; the assert below catches only a
// wrong count, not two names swapped.
constexpr const char* kBuiltinNames[] = {
    "u_ViewProj", "u_Model",     "u_CameraPos", "u_LightDir", "u_LightColor",       "u_Ambient",   "u_AmbientGround",
    "u_FogColor", "u_FogParams", "u_Time",      "_MainTex",   "_MainTex_TexelSize", "u_ScreenSize"};
static_assert(std::size(kBuiltinNames) == static_cast<size_t>(BuiltinUniform::Count));

// GLSL ES wants #version before everything else, so this goes ahead of the shader's own text,
// which therefore must not carry a #version line.
constexpr const char* kPrologue = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// One counter for all shaders, so a stamp given to one is not given to another.
uint32_t gStampCounter = 0;

// std::less<> lets Find look up a string_view without building a string; the shared_ptr keeps a
// found shader alive after its users let go.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> cache;
    return cache;
}

unsigned CompileStage(GLenum type, const std::string& source, const std::string& label) {
    const unsigned s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        Debug::LogError("[Render] shader " + label + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                        " does not compile: " + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The text of a shader by name: built in, else the packaged file; empty if neither.
std::string SourceText(std::string_view name) {
    for (const detail::EmbeddedShader* e = detail::kEmbeddedShaders; e->name; ++e)
        if (name == e->name) return e->source;
    return Files::ReadPackagedText("shaders/" + std::string(name) + ".glsl");
}

// "#include NAME" lines take the text of that shader, so a variant (a "#define" and an include)
// does not copy its base. False and a log line if an included shader is missing or nests too deep.
bool ExpandIncludes(const std::string& shaderName, std::string_view source, std::string& out, int depth = 0) {
    // out may already hold part of the text when this fails, so callers must drop it.
    size_t pos = 0;
    while (pos < source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        pos = end + 1;
        if (!line.starts_with("#include ")) {
            out.append(line);
            out.push_back('\n');
            continue;
        }
        std::string_view inc = line.substr(9);
        while (!inc.empty() && (inc.front() == ' ' || inc.front() == '\t')) inc.remove_prefix(1);
        while (!inc.empty() && (inc.back() == ' ' || inc.back() == '\r')) inc.remove_suffix(1);
        // The shader itself is depth 0, so four levels of includes are resolved and a fifth fails;
        // this also ends a shader that includes itself.
        const std::string text = depth < 4 ? SourceText(inc) : std::string();
        if (text.empty()) {
            Debug::LogError("[Render] shader " + shaderName + " includes '" + std::string(inc) +
                            (depth < 4 ? "', which is not found" : "', nested too deep"));
            return false;
        }
        if (!ExpandIncludes(shaderName, text, out, depth + 1)) return false;
    }
    return true;
}

}  // namespace

Shader::Shader(Token, std::string name) : name_(std::move(name)) {}

Shader::~Shader() {
    if (generation_ != Graphics::contextGeneration() || !Graphics::IsAvailable()) return;
    for (const Pass& p : passes_)
        if (p.program) glDeleteProgram(p.program);
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string_view source) {
    auto shader = std::make_shared<Shader>(Token{}, std::move(name));
    std::string common, defaultVertex;
    // target is where plain lines go: text before any section is common to every stage, and a
    // #vertex before the first #pass becomes the vertex stage of passes without their own. For
    // example, the lines #vertex, V, #fragment, F yield one unnamed pass with V as its vertex text
    // and F as its fragment text.
    std::string* target = &common;
    size_t pos = 0;
    while (pos < source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        pos = end + 1;
        if (line.starts_with("#pass")) {
            Pass& p = shader->passes_.emplace_back();
            std::string_view n = line.substr(5);
            while (!n.empty() && (n.front() == ' ' || n.front() == '\t')) n.remove_prefix(1);
            while (!n.empty() && (n.back() == ' ' || n.back() == '\r')) n.remove_suffix(1);
            p.name = std::string(n);
            target = nullptr;
            continue;
        }
        if (line.starts_with("#vertex")) {
            target = shader->passes_.empty() ? &defaultVertex : &shader->passes_.back().vertex;
            continue;
        }
        if (line.starts_with("#fragment")) {
            if (shader->passes_.empty()) shader->passes_.emplace_back();
            target = &shader->passes_.back().fragment;
            continue;
        }
        if (!target) continue;  // text between "#pass" and its first stage is ignored
        target->append(line);
        target->push_back('\n');
    }
    if (shader->passes_.empty()) {
        Debug::LogError("[Render] shader " + shader->name_ + " has no #fragment section");
        return nullptr;
    }
    for (Pass& p : shader->passes_) {
        if (p.vertex.empty()) p.vertex = defaultVertex;
        if (p.vertex.empty() || p.fragment.empty()) {
            Debug::LogError("[Render] shader " + shader->name_ + " pass '" + p.name +
                            "' lacks a vertex or fragment stage");
            return nullptr;
        }
        // The stage macro comes before the common text, so that text can use #ifdef VERTEX to
        // differ between stages.
        p.vertex = std::string(kPrologue) + "#define VERTEX 1\n" + common + p.vertex;
        p.fragment = std::string(kPrologue) + "#define FRAGMENT 1\n" + common + p.fragment;
    }
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string text = SourceText(name);
    if (text.empty()) {
        Debug::LogError("[Render] shader not found: " + std::string(name));
        return nullptr;
    }
    std::string expanded;
    if (!ExpandIncludes(std::string(name), text, expanded)) return nullptr;
    std::shared_ptr<Shader> shader = FromSource(std::string(name), expanded);
    // Failures are not cached, so each Find of a bad name loads and logs again.
    if (shader) cache.emplace(std::string(name), shader);
    return shader;
}

// The first of several passes with the same name wins. Program and BuiltinLocation turn away the
// -1 of a miss, so it can be passed on to them.
int Shader::FindPass(std::string_view passName) const {
    for (size_t i = 0; i < passes_.size(); ++i)
        if (passes_[i].name == passName) return static_cast<int>(i);
    return -1;
}

void Shader::Build(const Pass& p) const {
    const std::string label = name_ + (p.name.empty() ? "" : "/" + p.name);
    p.program = 0;
    // A failed build leaves every location at -1, which GL ignores in uniform calls.
    p.builtins.fill(-1);
    const unsigned vs = CompileStage(GL_VERTEX_SHADER, p.vertex, label);
    const unsigned fs = vs ? CompileStage(GL_FRAGMENT_SHADER, p.fragment, label) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        p.failed = true;
        return;
    }
    const unsigned prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // Attached shaders are only marked for deletion here; GL frees them with the program, on
    // either path below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(prog, sizeof info, nullptr, info);
        Debug::LogError("[Render] shader " + label + " does not link: " + info);
        glDeleteProgram(prog);
        p.failed = true;
        return;
    }
    for (size_t i = 0; i < p.builtins.size(); ++i) p.builtins[i] = glGetUniformLocation(prog, kBuiltinNames[i]);
    p.program = prog;
}

unsigned Shader::Program(int pass) const {
    if (pass < 0 || pass >= passCount() || !Graphics::IsAvailable()) return 0;
    if (generation_ != Graphics::contextGeneration()) {
        // New context: every pass rebuilds (the old names died with the old context).
        for (const Pass& p : passes_) {
            p.program = 0;
            p.failed = false;
        }
        generation_ = Graphics::contextGeneration();
        stamp_ = ++gStampCounter;
    }
    const Pass& p = passes_[static_cast<size_t>(pass)];
    // The failed flag keeps a broken pass from compiling and logging on every call; a new stamp is
    // given even when the build fails.
    if (!p.program && !p.failed) {
        Build(p);
        stamp_ = ++gStampCounter;
    }
    return p.program;
}

// Reads what Build stored and builds nothing itself, so call Program for this pass first, also
// after a context change.
int Shader::BuiltinLocation(int pass, BuiltinUniform u) const {
    if (pass < 0 || pass >= passCount()) return -1;
    return passes_[static_cast<size_t>(pass)].builtins[static_cast<size_t>(u)];
}

// Builds the pass if needed and asks GL on each call, unlike the stored built-in locations.
int Shader::UniformLocation(int pass, const char* uniformName) const {
    const unsigned prog = Program(pass);
    return prog ? glGetUniformLocation(prog, uniformName) : -1;
}

}  // namespace Engine
