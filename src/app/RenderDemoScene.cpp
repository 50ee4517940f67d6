// "Render Demo": the renderer's showcase until the play scene lands. A track of lit rounded tiles
// recedes into fog; a glossy ball hops from tile to tile on the beat, each landing throws a burst of
// sparks; glow sprites line the track; bloom makes the bright parts bleed; a 2D overlay draws a beat
// bar. Tiles that fall behind the camera are recycled ahead through their became-invisible call.
#include <array>
#include <cmath>
#include <vector>

#include "app/AppScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace Beatbound {

using namespace Engine;

namespace {

// Also the step a tile's index takes when it is recycled. The starting indices 0 to 27 differ
// modulo 28, so shifted tiles never land on an occupied slot.
constexpr int kTileCount = 28;
constexpr float kSpacing = 2.4f;     // world units between tile centres
constexpr float kBeat = 0.42f;       // seconds per hop
constexpr float kHopHeight = 1.1f;

// Sideways offset of a track slot. It depends on the index alone, so tiles, ball and sparks agree
// on where slot i lies without sharing state. The two sines together stay within 1.4 units of the
// centre line.
float Lane(int index) { return std::sin(index * 0.9f) * 0.9f + std::sin(index * 0.37f) * 0.5f; }

// Converts hue, saturation and value to RGB, with the hue in turns, so 1.2 and 0.2 give the same
// colour. For h = 0.55 and the defaults, h * 6 = 3.3 gives sector 3 and f = 0.3, so p = 0.35, q =
// 0.805 and the result is {0.35, 0.805, 1}.
Color Hue(float h, float s = 0.65f, float v = 1.0f) {
    h = h - std::floor(h);
    const float i = std::floor(h * 6), f = h * 6 - i;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (static_cast<int>(i) % 6) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

// A soft round glow, white with alpha falling off from the centre.
std::shared_ptr<Texture> GlowTexture(int size, float sharpness) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres and maps them to -1..1, which keeps the glow symmetric: at
            // size 128 the first column is at -0.992 and the last at 0.992.
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Corners lie about 1.4 from the centre, so 1 - r goes negative there. It is clamped
            // before pow, because a negative base with a fractional exponent such as 2.2 gives
            // NaN.
            const float a = std::pow(Mathf::Clamp01(1 - r), sharpness);
            // A four-pointed star over the glow.
            const float star = Mathf::Clamp01(1 - std::fabs(dx * dy) * 40) * Mathf::Clamp01(1 - r);
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Near the centre the glow and the star add up to almost 1.8. The clamp keeps the
            // product within 255, the most the byte can hold.
            p[3] = static_cast<uint8_t>(Mathf::Clamp01(a + star * 0.8f) * 255);
        }
    return Texture::FromPixels(size, size, TextureFormat::RGBA8, px.data());
}

class TrackTile final : public Behaviour {
public:
    int index = 0;
    // Sets everything that follows from the slot number: position, colour and the stored index
    // that a later move adds to. The colour is skipped when the object has no MeshRenderer yet, so
    // the renderer has to be added before this is called.
    void Place(int i) {
        index = i;
        transform().SetPosition({Lane(i), -0.15f, i * kSpacing});
        if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->color = Hue(0.55f + i * 0.021f, 0.75f, 0.8f);
    }
    // Behind the camera now: move to the far end of the track.
    void OnBecameInvisible() override {
        // A move shifts the tile by 28 * 2.4 = 67.2 units: index 3 at z = 7.2 becomes index 31 at
        // z = 74.4, with the lane and hue of its new slot.
        if (transform().position().z < Camera::main()->transform().position().z) Place(index + kTileCount);
    }
};

class DemoBall final : public Behaviour {
public:
    ParticleSystem* sparks = nullptr;
    int hop = 0;
    void Update() override {
        // Position comes straight from game time, not from added-up steps, so the ball cannot
        // drift off the beat. At 1.0 s, t is 2.38: the ball has left slot 2 and is 38% of the way
        // to slot 3.
        const float t = static_cast<float>(Time::time()) / kBeat;
        const int from = static_cast<int>(std::floor(t));
        const float s = t - static_cast<float>(from);
        // Fires when the slot number changes, so a landing gives one burst however many frames the
        // hop lasts. A long frame that skips several slots also gives one, at the newest slot. The
        // emitter is moved and coloured before Emit so that the new particles start from there.
        if (from != hop) {
            hop = from;
            if (sparks) {
                sparks->transform().SetPosition({Lane(from), 0.05f, from * kSpacing});
                sparks->startColor = Hue(0.55f + from * 0.021f, 0.35f);
                sparks->Emit(36);
            }
        }
        const Vector3 a{Lane(from), 0.3f, from * kSpacing}, b{Lane(from + 1), 0.3f, (from + 1) * kSpacing};
        Vector3 p = Vector3::LerpUnclamped(a, b, s);
        // A parabola that is zero at s = 0 and s = 1 and reaches kHopHeight at s = 0.5, so the
        // ball peaks at 0.3 + 1.1 = 1.4 and meets each slot at its resting height.
        p.y += 4 * kHopHeight * s * (1 - s);
        transform().SetPosition(p);
        // Squash on landing, stretch in the air.
        const float squash = 1 - 0.25f * std::exp(-s * 14) - 0.25f * std::exp(-(1 - s) * 14);
        // Width and depth grow by the inverse square root of the height scale, which keeps the
        // volume constant. At s = 0 the height is about 0.75 and the sides about 1.155, and 0.75 *
        // 1.155 * 1.155 is 1.
        transform().SetLocalScale({1.0f / std::sqrt(squash), squash, 1.0f / std::sqrt(squash)});
    }
};

class DemoCamera final : public Behaviour {
public:
    Transform* target = nullptr;
    // Depth is locked 5.5 units behind the ball, while x closes 8% of its remaining distance per
    // call towards 0.6 of the ball's x, which softens the lane swings. Height is constant, so the
    // hops do not shake the view.
    void LateUpdate() override {
        if (!target) return;
        const Vector3 t = target->position();
        Vector3 p = transform().position();
        p.x = Mathf::Lerp(p.x, t.x * 0.6f, 0.08f);
        p.z = t.z - 5.5f;
        transform().SetPosition({p.x, 3.4f, p.z});
    }
};

// The four-pass bloom over the camera's HDR image.
class DemoBloom final : public Behaviour {
public:
    float threshold = 1.0f, intensity = 0.8f, spread = 1.0f;
    int iterations = 3;
    std::shared_ptr<Material> material = Material::Create("Bloom");
    void Awake() override {
        // Needs a Camera on the same object, since the result is used without a null test;
        // BuildRenderDemo adds the camera first. The callback captures this component, so it must
        // not be called after the component is gone.
        gameObject().GetComponent<Camera>()->onRenderImage = [this](RenderTexture* src, RenderTexture* dst) {
            RenderTexture* t = RenderTexture::GetTemporary(src->width() / 4, src->height() / 4, 0, TextureFormat::R11G11B10F);
            material->SetFloat("_Spread", spread);
            material->SetVector("_ThresholdParams", {1.0f, -threshold, 0, 0});
            Graphics::Blit(src, t, *material, 0);
            std::array<RenderTexture*, 8> chain{};
            int depth = 0;
            // Each pass stores the current image and halves it. With iterations at 3 the chain
            // holds the 1/4 and 1/8 images and t ends at 1/16. The depth test keeps the writes
            // inside the eight-slot array.
            for (int i = 1; i < iterations && depth < 8; ++i) {
                chain[static_cast<size_t>(depth++)] = t;
                t = RenderTexture::GetTemporary(t->width() / 2, t->height() / 2, 0, TextureFormat::R11G11B10F);
                Graphics::Blit(chain[static_cast<size_t>(depth - 1)], t, *material, 1);
            }
            // Walks back up: the smaller image is drawn into the next larger one and then
            // released. Afterwards t is the quarter-size image and the only temporary still held.
            // With iterations at 1 both loops are skipped and the first image is used directly.
            while (depth > 0) {
                RenderTexture* up = chain[static_cast<size_t>(--depth)];
                Graphics::Blit(t, up, *material, 2);
                RenderTexture::ReleaseTemporary(t);
                t = up;
            }
            material->SetFloat("_BloomIntensity", intensity);
            material->SetTexture("_BloomTex", t);
            Graphics::Blit(src, dst, *material, 3);
            // Released after the final blit, because the material still reads this texture as
            // _BloomTex during it.
            RenderTexture::ReleaseTemporary(t);
        };
    }
};

// A beat bar along the bottom of the screen, drawn as overlay quads.
class DemoOverlay final : public Behaviour {
public:
    int hook = 0;
    // Slot 0 is the dark strip and slots 1 to 16 are the beat squares. The array is a member, so
    // its storage is reused from frame to frame.
    std::array<Quad2D, 17> quads{};
    // The hook lives only while the component is enabled. OnDisable needs the stored handle to
    // remove it, otherwise the captured pointer could be called after the component is gone.
    void OnEnable() override { hook = World::AddHook(FramePhase::Render, [this] { Draw(); }); }
    void OnDisable() override { World::RemoveHook(hook); }
    void Draw() {
        const float w = static_cast<float>(Batch2D::screenWidth()), h = static_cast<float>(Batch2D::screenHeight());
        // Sizes are written for a screen 960 pixels high and scaled from there, so at 1920 pixels
        // one unit is 2 pixels.
        const float unit = h / 960.0f;
        const float phase = static_cast<float>(Time::time()) / kBeat;
        auto rect = [](float x, float y, float rw, float rh, Color c) {
            return Quad2D{{{x, y}, {x + rw, y}, {x + rw, y + rh}, {x, y + rh}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, c};
        };
        quads[0] = rect(0, 0, w, 70 * unit, Color(0.02f, 0.02f, 0.06f, 0.55f));
        for (int i = 0; i < 16; ++i) {
            // Centres a row of sixteen 22-unit steps, 352 units in all. On a 540 by 960 screen the
            // first step starts at x = 94 and the last at 424.
            const float x = (w - 16 * 22 * unit) * 0.5f + i * 22 * unit;
            const bool on = i == static_cast<int>(phase) % 16;
            // The lit square jumps to full size on the beat and shrinks until the next one, from
            // 22 units to 12. At 1.0 s the phase is 2.38, so square 2 is lit with a pulse of 0.62
            // and a size of about 18 units.
            const float pulse = on ? 1.0f - (phase - std::floor(phase)) : 0.0f;
            const Color c = on ? Hue(0.55f + i * 0.021f, 0.4f) : Color(1, 1, 1, 0.18f);
            const float size = (12 + 10 * pulse) * unit;
            // Half the difference between the 20-unit cell and the square's size is the offset, so
            // the square grows about its own centre. At 22 units the offset is -1.
            quads[static_cast<size_t>(i + 1)] = rect(x + (20 * unit - size) * 0.5f, (35 * unit) - size * 0.5f, size, size, c);
        }
        Batch2D::Submit(nullptr, quads);
    }
};

}  // namespace

// Builds the whole scene in code. Objects others point to come first: the ball and the sparks
// exist before they are linked, and the camera follower is added last because it needs the ball's
// transform.
void BuildRenderDemo() {
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::Hex(0x1a0f2e);
    RenderSettings::fogStart = 14;
    RenderSettings::fogEnd = 60;
    RenderSettings::lightDirection = {-0.4f, -0.85f, 0.35f};
    RenderSettings::ambientSky = Color::Hex(0x6a5a9a);
    RenderSettings::ambientGround = Color::Hex(0x201830);

    GameObject& camObject = GameObject::Create("Main Camera");
    camObject.tag = "MainCamera";
    auto& cam = camObject.AddComponent<Camera>();
    // Matching the fog colour lets distant tiles melt into the background. Fog is complete at 60
    // units, before the far plane at 80 would cut geometry off visibly.
    cam.backgroundColor = RenderSettings::fogColor;
    cam.fieldOfView = 58;
    cam.farClipPlane = 80;
    camObject.transform().SetPosition({0, 3.4f, -5.5f});
    camObject.transform().SetEulerAngles({22, 0, 0});
    camObject.AddComponent<DemoBloom>();

    // Tiles: one mesh, one material, so the whole track is a single instanced draw.
    auto tileMesh = Mesh::RoundedBox({1.5f, 0.3f, 1.5f}, 0.12f, 3);
    auto tileMaterial = Material::Create("Standard");
    tileMaterial->SetFloat("_Glossiness", 0.55f);
    tileMaterial->SetFloat("_Rim", 0.35f);
    tileMaterial->SetColor("_Emission", Color(0.3f, 0.2f, 0.6f, 0.15f));
    for (int i = 0; i < kTileCount; ++i) {
        GameObject& tile = GameObject::Create("Tile");
        auto& r = tile.AddComponent<MeshRenderer>();
        r.mesh = tileMesh;
        r.sharedMaterial = tileMaterial;
        // Placed after the renderer is set up, because Place looks the renderer up to colour the
        // tile.
        tile.AddComponent<TrackTile>().Place(i);
    }

    // The ball, bright enough to bloom.
    GameObject& ball = GameObject::Create("Ball");
    auto& br = ball.AddComponent<MeshRenderer>();
    br.mesh = Mesh::Sphere(0.3f, 40, 20);
    br.sharedMaterial = Material::Create("Standard");
    br.sharedMaterial->SetColor(Color(1.0f, 0.42f, 0.18f));
    br.sharedMaterial->SetFloat("_Glossiness", 0.9f);
    br.sharedMaterial->SetFloat("_Rim", 1.2f);
    br.sharedMaterial->SetColor("_Emission", Color(1.0f, 0.35f, 0.1f, 0.7f));
    auto& ballLogic = ball.AddComponent<DemoBall>();

    // Landing sparks, simulated in world space so they stay where the ball landed.
    GameObject& sparksObject = GameObject::Create("Sparks");
    auto& sparks = sparksObject.AddComponent<ParticleSystem>();
    // No automatic start and a zero rate leave DemoBall's Emit(36) as the source of particles.
    // Sparks live at most 0.9 s and hops take 0.42 s, so at most three bursts overlap: 108
    // particles, well under the limit of 400.
    sparks.playOnAwake = false;
    sparks.rateOverTime = 0;
    sparks.maxParticles = 400;
    sparks.simulationSpace = ParticleSimulationSpace::World;
    sparks.shape = ParticleShape::Cone;
    sparks.shapeAngle = 70;
    sparks.shapeRadius = 0.5f;
    sparks.startSpeedMin = 1.5f;
    sparks.startSpeedMax = 4.0f;
    sparks.startLifetimeMin = 0.4f;
    sparks.startLifetimeMax = 0.9f;
    sparks.startSizeMin = 0.08f;
    sparks.startSizeMax = 0.2f;
    sparks.gravityModifier = 0.6f;
    sparks.drag = 1.5f;
    sparks.colorOverLifetimeEnabled = true;
    sparks.colorOverLifetimeStart = Color(1.6f, 1.6f, 1.6f, 1);
    sparks.colorOverLifetimeEnd = Color(1, 1, 1, 0);
    sparks.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.3f);
    ballLogic.sparks = &sparks;

    // Drifting motes above the track, following the camera.
    GameObject& motes = GameObject::Create("Motes", &camObject.transform());
    motes.transform().SetLocalPosition({0, 0, 16});
    auto& mp = motes.AddComponent<ParticleSystem>();
    // At 30 a second and a life of at most 6 s, about 180 motes are alive at once, so the limit of
    // 300 does not thin them out.
    mp.rateOverTime = 30;
    mp.maxParticles = 300;
    mp.shape = ParticleShape::Sphere;
    mp.shapeRadius = 9;
    mp.startSpeedMin = 0.05f;
    mp.startSpeedMax = 0.3f;
    mp.startLifetimeMin = 3;
    mp.startLifetimeMax = 6;
    mp.startSizeMin = 0.05f;
    mp.startSizeMax = 0.14f;
    mp.startColor = Color(0.6f, 0.8f, 1.0f, 0.7f);
    mp.startColorAlt = Color(1.0f, 0.6f, 0.9f, 0.7f);
    mp.colorOverLifetimeEnabled = true;
    mp.colorOverLifetimeStart = Color(1, 1, 1, 0);
    mp.colorOverLifetimeEnd = Color(1, 1, 1, 0);
    mp.sizeOverLifetime = AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
    mp.colorOverLifetimeEnd = Color(1, 1, 1, 1);  // fade in then the size curve takes them away

    // Glow sprites beside the track, pulsing through an animator.
    auto glowSprite = Sprite::Create(GlowTexture(128, 2.2f), {}, {0.5f, 0.5f}, 64);
    // Cloned because the blend mode is changed next; doing that on the shared default material
    // would make other sprites that use it additive too.
    auto glowMaterial = SpriteRenderer::DefaultMaterial()->Clone();
    glowMaterial->state.blend = BlendMode::Additive;
    for (int i = 0; i < 14; ++i) {
        GameObject& g = GameObject::Create("Glow");
        // Even sprites go left and odd ones right, 3.2 to 4.8 units out, clear of the track, whose
        // tile edges reach about 2.15. Sprite 5 lands at x = 4.8, y = 1.7, z = 24.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        g.transform().SetPosition({side * (3.2f + (i % 3) * 0.8f), 1.2f + (i % 4) * 0.5f, 3.0f + i * 4.2f});
        auto& sr = g.AddComponent<SpriteRenderer>();
        sr.sprite = glowSprite;
        sr.sharedMaterial = glowMaterial;
        sr.color = Hue(0.75f + i * 0.05f, 0.55f);
        auto& anim = g.AddComponent<Animator>();
        AnimationState pulse{"Pulse", kBeat * 2, true};
        AnimationTrack scale{"", AnimationProperty::Scale};
        const float base = 0.8f + (i % 3) * 0.35f;
        for (int k = 0; k < 3; ++k) {
            // The same curve on all three axes scales evenly. It starts and ends at 1.3 times the
            // base, so the two-beat loop closes without a jump, and it dips to 0.9 times one beat
            // in.
            scale.curves[k] = AnimationCurve({{0, base * 1.3f, 0, 0}, {kBeat, base * 0.9f, 0, 0}, {kBeat * 2, base * 1.3f, 0, 0}});
        }
        pulse.tracks = {scale};
        anim.AddState(pulse);
        // The start offset cycles through 0, 0.25, 0.5 and 0.75, so neighbouring sprites do not
        // pulse together.
        anim.Play("Pulse", static_cast<float>(i % 4) * 0.25f);
    }

    GameObject& overlay = GameObject::Create("Overlay");
    overlay.AddComponent<DemoOverlay>();

    // The follower keeps a plain pointer, so the ball has to live as long as the camera follows
    // it.
    camObject.AddComponent<DemoCamera>().target = &ball.transform();
}

}  // namespace Beatbound
