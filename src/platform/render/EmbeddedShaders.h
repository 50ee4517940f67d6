#pragma once
// Shader sources compiled into the library (generated from assets/shaders at build time).

namespace Engine::detail {

struct EmbeddedShader {
    const char* name;  // file name without ".glsl"; nullptr ends the table
    const char* source;
};

extern const EmbeddedShader kEmbeddedShaders[];

}  // namespace Engine::detail
