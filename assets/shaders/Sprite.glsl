// World-space sprite quads; the vertex colour already holds the material colour and the tint.
uniform mat4 u_ViewProj;
uniform sampler2D _MainTex;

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
void main() { o_Color = texture(_MainTex, v_UV) * v_Color; }
