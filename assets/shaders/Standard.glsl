// Lit surfaces: one sun (wrapped diffuse + Blinn-Phong), hemisphere ambient, rim light, emission,
// distance fog. Per-instance model matrix and tint, so equal meshes draw in one call.
uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform vec3 u_AmbientGround;
uniform vec3 u_FogColor;
uniform vec3 u_FogParams;   // start, end, enabled
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Emission;     // rgb x a
uniform float _Glossiness;  // 0..1
uniform float _Rim;         // rim light strength
#ifdef SILHOUETTE_EDGE
uniform vec4 _EdgeColor;    // colour the silhouette's edge turns to
uniform float _Edge;        // 0..1, how far it turns
#endif

#vertex
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
layout(location = 8) in vec4 a_Tint;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Tint;
void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = mat3(model) * a_Normal;
    v_UV = a_UV;
    v_Tint = a_Tint;
    gl_Position = u_ViewProj * world;
}

#fragment
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Tint;
out vec4 o_Color;
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Tint;
    vec3 n = normalize(v_Normal);
    vec3 l = -normalize(u_LightDir);
    vec3 v = normalize(u_CameraPos - v_World);
    float wrap = max(dot(n, l) * 0.8 + 0.2, 0.0);
    vec3 ambient = mix(u_AmbientGround, u_Ambient, n.y * 0.5 + 0.5);
    float gloss = clamp(_Glossiness, 0.0, 1.0);
    float specular = pow(max(dot(n, normalize(l + v)), 0.0), mix(8.0, 96.0, gloss)) * gloss;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * _Rim;
    vec3 colour = albedo.rgb * (ambient + u_LightColor * wrap) + u_LightColor * specular + albedo.rgb * rim
                + _Emission.rgb * _Emission.a;
#ifdef SILHOUETTE_EDGE
    // The edge: the outer part of the disc as seen, where the surface turns away from the eye.
    colour = mix(colour, _EdgeColor.rgb, _Edge * (1.0 - smoothstep(0.45, 0.8, max(dot(n, v), 0.0))));
#endif
    if (u_FogParams.z > 0.5) {
        float d = length(u_CameraPos - v_World);
        float f = clamp((d - u_FogParams.x) / max(u_FogParams.y - u_FogParams.x, 0.001), 0.0, 1.0);
        colour = mix(colour, u_FogColor, f);
    }
    o_Color = vec4(colour, albedo.a);
}
