// Screen-space overlay quads. Positions in pixels, origin bottom-left.
uniform vec2 u_ScreenSize;
uniform sampler2D _MainTex;
uniform int u_AlphaMask;  // 1: the texture is single-channel coverage (glyphs)

#vertex
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}

#fragment
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec4 t = texture(_MainTex, v_UV);
    o_Color = u_AlphaMask == 1 ? vec4(v_Color.rgb, v_Color.a * t.r) : t * v_Color;
}
