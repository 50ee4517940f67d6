// Texture x colour with no lighting (also the stand-in for a missing shader).
uniform mat4 u_ViewProj;
uniform sampler2D _MainTex;
uniform vec4 _Color;

#vertex
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
layout(location = 8) in vec4 a_Tint;
out vec2 v_UV;
out vec4 v_Tint;
void main() {
    v_UV = a_UV;
    v_Tint = a_Tint;
    gl_Position = u_ViewProj * (mat4(a_Model0, a_Model1, a_Model2, a_Model3) * vec4(a_Position, 1.0));
}

#fragment
in vec2 v_UV;
in vec4 v_Tint;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV) * _Color * v_Tint; }
