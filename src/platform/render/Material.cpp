/*
 * Keeps a shader together with a list of named parameters and uploads them when a pass is drawn.
 * Setters find or add a parameter by name, report a changed value through
 * Graphics::NoteContentChange and store it on the CPU; their values reach GL only in Apply. The
 * main texture lives in its own member, outside the list. Apply selects the pass's program, then
 * walks the list, caching uniform locations per parameter and pass under the shader's program
 * stamp.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace Engine {

// Stored at once so that Apply has a white to upload even if no caller sets a colour; a name
// without an entry is never uploaded.
Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) { SetColor("_Color", Color::White()); }

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        // If "Unlit" is not found either, the material has no shader: passCount() is 0 and Apply
        // returns false.
        auto m = std::make_shared<Material>(Shader::Find("Unlit"));
        m->SetColor(Color(1, 0, 1, 1));
        return m;
    }
    return std::make_shared<Material>(std::move(shader));
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->params_ = params_;
    for (Param& p : m->params_) p.stamp = 0;
    m->mainTexture_ = mainTexture_;
    m->state = state;
    m->renderQueue = renderQueue;
    return m;
}

void Material::SetTransparent(BlendMode blend) {
    state.blend = blend;
    state.depthTest = true;
    state.depthWrite = false;
    renderQueue = RenderQueue::Transparent;
}

// Linear search by name. The returned reference points into params_, so it holds only until
// another new name is added and the vector may reallocate. A known name takes on the new type in
// place.
Material::Param& Material::Slot(std::string_view name, Type type) {
    for (Param& p : params_)
        if (p.name == name) {
            p.type = type;
            return p;
        }
    Param& p = params_.emplace_back();
    p.name = std::string(name);
    p.type = type;
    return p;
}

const Material::Param* Material::FindParam(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Material::SetColor(std::string_view name, Color c) {
    Param& p = Slot(name, Type::Vector);
    if (p.value[0] != c.r || p.value[1] != c.g || p.value[2] != c.b || p.value[3] != c.a) Graphics::NoteContentChange();
    p.value[0] = c.r;
    p.value[1] = c.g;
    p.value[2] = c.b;
    p.value[3] = c.a;
}

void Material::SetFloat(std::string_view name, float v) {
    Param& p = Slot(name, Type::Float);
    if (p.value[0] != v) Graphics::NoteContentChange();
    p.value[0] = v;
}

void Material::SetVector(std::string_view name, Vector4 v) {
    Param& p = Slot(name, Type::Vector);
    if (p.value[0] != v.x || p.value[1] != v.y || p.value[2] != v.z || p.value[3] != v.w) Graphics::NoteContentChange();
    p.value[0] = v.x;
    p.value[1] = v.y;
    p.value[2] = v.z;
    p.value[3] = v.w;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    // Kept out of params_, so Apply's loop gives this texture no unit from 1 upwards.
    if (name == "_MainTex") {
        if (mainTexture_ != texture) Graphics::NoteContentChange();
        mainTexture_ = std::move(texture);
        return;
    }
    Param& p = Slot(name, Type::Texture);
    if (p.texture != texture) Graphics::NoteContentChange();
    p.texture = std::move(texture);
}

void Material::SetTexture(std::string_view name, const RenderTexture* texture) {
    SetTexture(name, texture ? texture->colorTexture() : nullptr);
}

Color Material::GetColor(std::string_view name) const {
    const Param* p = FindParam(name);
    // The type must match as well as the name: after SetFloat("_Color", 0.5f) this returns white,
    // not a colour built from that float.
    return p && p->type == Type::Vector ? Color(p->value[0], p->value[1], p->value[2], p->value[3]) : Color::White();
}

float Material::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == Type::Float ? p->value[0] : 0.0f;
}

Vector4 Material::GetVector(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == Type::Vector ? Vector4{p->value[0], p->value[1], p->value[2], p->value[3]} : Vector4{};
}

const Texture* Material::GetTexture(std::string_view name) const {
    if (name == "_MainTex") return mainTexture_.get();
    const Param* p = FindParam(name);
    return p && p->type == Type::Texture ? p->texture.get() : nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    return FindParam(name) != nullptr || (name == "_MainTex" && mainTexture_);
}

bool Material::Apply(int pass) const {
    if (!shader_) return false;
    const unsigned program = shader_->Program(pass);
    if (!program) return false;
    detail::GlState::UseProgram(program);
    const uint32_t stamp = shader_->programStamp();
    int unit = 1;
    for (const Param& p : params_) {
        if (p.stamp != stamp) {
            // -2 means "not looked up yet", as opposed to the -1 that GL returns for a name the
            // program lacks. That -1 is cached too, so an absent uniform is queried once per pass
            // until the stamp changes.
            p.location.fill(-2);
            p.stamp = stamp;
        }
        int& loc = p.location[static_cast<size_t>(pass)];
        if (loc == -2) loc = glGetUniformLocation(program, p.name.c_str());
        if (loc < 0) continue;
        switch (p.type) {
            case Type::Float: glUniform1f(loc, p.value[0]); break;
            case Type::Vector: glUniform4fv(loc, 1, p.value); break;
            case Type::Texture:
                (p.texture ? *p.texture : Texture::White()).Bind(unit);
                glUniform1i(loc, unit);
                // Only textures the program uses take a unit: if the first of two has no uniform,
                // the second still gets unit 1.
                ++unit;
                break;
        }
    }
    return true;
}

}  // namespace Engine
