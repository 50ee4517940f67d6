// Camera-facing particle quads. With no texture each particle is a soft round glow.
uniform mat4 u_ViewProj;
uniform sampler2D _MainTex;
uniform float _SoftDisc;   // 1: shape the quad into a soft disc (untextured particles)

#vertex
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}

#fragment
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV) * v_Color;
    if (_SoftDisc > 0.5) {
        float r = length(v_UV * 2.0 - 1.0);
        c.a *= clamp(1.0 - r, 0.0, 1.0) * clamp(1.0 - r, 0.0, 1.0) * 1.6;
    }
    o_Color = c;
}
