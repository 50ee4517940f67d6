// Bloom in five passes over full-screen triangles:
//   0 threshold + downsample by two: keeps what is brighter than the threshold (soft knee)
//   1 downsample: 4-tap box at half-texel offsets scaled by _Spread
//   2 upsample: 9-tap tent scaled by _Spread
//   3 combine: source + _BloomTex x _BloomIntensity, into a third target
//   4 add: _MainTex x _BloomIntensity, one bilinear tap, drawn with additive blending straight
//     over the image (the cheap way: no full-size copy of the image is read)
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;  // 1/width, 1/height, width, height of the source
uniform sampler2D _BloomTex;
uniform float _Spread;
uniform vec4 _ThresholdParams;    // x: scale, y: -threshold
uniform float _BloomIntensity;

vec3 Box4(vec2 uv, float spread) {
    vec2 d = _MainTex_TexelSize.xy * spread;
    vec3 c = texture(_MainTex, uv + vec2(-d.x, -d.y)).rgb;
    c += texture(_MainTex, uv + vec2(d.x, -d.y)).rgb;
    c += texture(_MainTex, uv + vec2(-d.x, d.y)).rgb;
    c += texture(_MainTex, uv + vec2(d.x, d.y)).rgb;
    return c * 0.25;
}

#vertex
out vec2 v_UV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}

#pass Threshold
#fragment
in vec2 v_UV;
out vec4 o_Color;
void main() {
    // The source is the image at twice this size: one bilinear tap is the mean of its 2x2 texels.
    vec3 c = texture(_MainTex, v_UV).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    float contribution = max(brightness * _ThresholdParams.x + _ThresholdParams.y, 0.0);
    o_Color = vec4(c * (contribution / max(brightness, 1e-4)), 1.0);
}

#pass Downsample
#fragment
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = vec4(Box4(v_UV, max(_Spread, 0.0) + 0.5), 1.0); }

#pass Upsample
#fragment
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec2 d = _MainTex_TexelSize.xy * max(_Spread, 0.0);
    vec3 c = texture(_MainTex, v_UV).rgb * 4.0;
    c += texture(_MainTex, v_UV + vec2(-d.x, 0.0)).rgb * 2.0;
    c += texture(_MainTex, v_UV + vec2(d.x, 0.0)).rgb * 2.0;
    c += texture(_MainTex, v_UV + vec2(0.0, -d.y)).rgb * 2.0;
    c += texture(_MainTex, v_UV + vec2(0.0, d.y)).rgb * 2.0;
    c += texture(_MainTex, v_UV + vec2(-d.x, -d.y)).rgb;
    c += texture(_MainTex, v_UV + vec2(d.x, -d.y)).rgb;
    c += texture(_MainTex, v_UV + vec2(-d.x, d.y)).rgb;
    c += texture(_MainTex, v_UV + vec2(d.x, d.y)).rgb;
    o_Color = vec4(c / 16.0, 1.0);
}

#pass Combine
#fragment
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec4 base = texture(_MainTex, v_UV);
    vec3 bloom = texture(_BloomTex, v_UV).rgb * _BloomIntensity;
    o_Color = vec4(base.rgb + bloom, 1.0);
}

#pass Add
#fragment
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = vec4(texture(_MainTex, v_UV).rgb * _BloomIntensity, 1.0); }
