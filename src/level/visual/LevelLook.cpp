/*
 * Builds the visible parts of tiles, fake tiles, scenery and balls in code and registers those
 * builders as prefabs. RegisterTemplates ties each template name to a builder, which receives an
 * empty-handed root and adds children, renderers and effects to it. The tile builders first let
 * LevelRig create the logical parts and then dress them. Meshes, materials and sprites come from
 * one shared LevelLook, made on the first Get, so a change to one of them shows on every object
 * using it.
 */
#include "level/visual/LevelLook.h"

#include <string>

#include "level/LevelRig.h"
#include "level/PlatformController.h"
#include "level/visual/ChangeColor.h"
#include "level/visual/EffectPlayer.h"
#include "level/visual/FacingToCamera.h"
#include "level/visual/MoveRandom.h"
#include "level/visual/PercentMarkerView.h"
#include "level/visual/ProceduralArt.h"
#include "level/visual/RotateObj.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "player/BallData.h"

namespace Tonvale {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Tile size, units: narrower than half a lane so a fake tile beside a tile never touches it.
constexpr Vector3 kTileSize{0.46f, 0.14f, 0.62f};
// The slab is placed by its centre, so the builders subtract half its height: 0.16 - 0.07 = 0.09,
// which makes it span 0.02 to 0.16.
constexpr float kTileTopY = 0.16f;                        // the ball's underside when it rests on a tile
constexpr float kBallRadius = 0.25f;                      // of the model before the ball's 0.66 scale
constexpr Color kHazardColor{1.0f, 0.62f, 0.35f, 0.95f};  // warm and light: it reads against the dark slab in grey too

GameObject& Child(GameObject& parent, const char* name) { return GameObject::Create(name, &parent.transform()); }

// A null material leaves the new renderer with the one it already has.
Engine::SpriteRenderer& SpriteOn(GameObject& o, const std::shared_ptr<Engine::Sprite>& sprite,
                                 const std::shared_ptr<Engine::Material>& material, Color color) {
    auto& r = o.AddComponent<Engine::SpriteRenderer>();
    r.sprite = sprite;
    if (material) r.sharedMaterial = material;
    r.color = color;
    return r;
}

std::shared_ptr<Engine::Sprite> SpriteOf(std::shared_ptr<Engine::Texture> texture, float worldWidth) {
    // A texture 256 pixels wide shown 0.5 units wide needs 512 pixels per unit. The width is read
    // in a statement of its own because the texture is moved away in the next one.
    const float ppu = static_cast<float>(texture->width()) / worldWidth;
    return Engine::Sprite::Create(std::move(texture), {}, {0.5f, 0.5f}, ppu);
}

}  // namespace

LevelLook& LevelLook::Get() {
    // Built on the first call and kept for the rest of the process, so replays and further objects
    // create none of these assets again.
    static LevelLook look = [] {
        LevelLook l;
        l.tileMesh = Engine::Mesh::RoundedBox(kTileSize, 0.05f, 3);
        l.tileMaterial = Engine::Material::Create("Standard");
        l.tileMaterial->SetFloat("_Glossiness", 0.6f);
        l.tileMaterial->SetFloat("_Rim", 0.8f);
        l.tileMaterial->SetColor("_Emission", Color(0.5f, 0.4f, 1.0f, 0.4f));
        l.fakeTileMaterial = Engine::Material::Create("Standard");
        l.fakeTileMaterial->SetColor(Color(0.32f, 0.26f, 0.42f));
        l.fakeTileMaterial->SetFloat("_Glossiness", 0.3f);
        l.fakeTileMaterial->SetFloat("_Rim", 0.4f);
        l.fakeTileMaterial->SetColor("_Emission", Color(1.0f, 0.25f, 0.35f, 0.12f));
        // A clone, because switching the blend mode on the default material itself would make the
        // other sprites drawn with it additive too.
        l.additive = Engine::SpriteRenderer::DefaultMaterial()->Clone();
        l.additive->state.blend = Engine::BlendMode::Additive;
        // A clone of its own, so the colour of the flash can change without touching the skins,
        // labels and glows drawn with the additive material.
        l.flashMaterial = l.additive->Clone();
        l.flashMaterial->SetColor(Color(1, 1, 1, 0));
        // At 0.96 of the tile's 0.46 width a skin is about 0.44 units wide and leaves a thin
        // border of the slab on both sides.
        for (int k = 0; k < ProceduralArt::TileSkinCount; ++k)
            l.tileSkins.push_back(SpriteOf(ProceduralArt::TileSkin(k), kTileSize.x * 0.96f));
        l.star = SpriteOf(ProceduralArt::Star(), 0.42f);
        l.hazard = SpriteOf(ProceduralArt::HazardFace(), kTileSize.x * 0.96f);
        l.gem = SpriteOf(ProceduralArt::GemFace(), 0.4f);
        l.glow = SpriteOf(ProceduralArt::Glow(128, 2.2f), 1.0f);
        for (const char* label : {"20%", "40%", "60%", "80%"})
            l.percentLabels.push_back(SpriteOf(ProceduralArt::DotText(label, 8), 0.7f));
        return l;
    }();
    return look;
}

// Puts the burst on a new child, which can then be hidden or moved apart from its parent. BurstOn
// is for an object that has to receive the "Play" message itself.
GameObject& LevelLook::Burst(GameObject& parent, const char* name, Color color, int count, float speed, float size) {
    return BurstOn(Child(parent, name), color, count, speed, size);
}

GameObject& LevelLook::BurstOn(GameObject& o, Color color, int count, float speed, float size) {
    auto& p = o.AddComponent<Engine::ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    // The system emits nothing by itself; its particles come only from the Emit call that
    // EffectPlayer makes on "Play".
    p.rateOverTime = 0;
    // Room for two bursts, so a second "Play" fits while particles of the first, which live up to
    // 0.8 s, are still in the air. A count of 40 gives 80.
    p.maxParticles = count * 2;
    p.simulationSpace = Engine::ParticleSimulationSpace::World;
    p.shape = Engine::ParticleShape::Sphere;
    p.shapeRadius = 0.1f;
    p.startSpeedMin = speed * 0.4f;
    p.startSpeedMax = speed;
    p.startLifetimeMin = 0.35f;
    p.startLifetimeMax = 0.8f;
    p.startSizeMin = size * 0.5f;
    p.startSizeMax = size;
    p.startColor = color;
    p.startColorAlt = Color(1, 1, 1, color.a);
    p.gravityModifier = 0.35f;
    p.drag = 2.0f;
    p.colorOverLifetimeEnabled = true;
    p.colorOverLifetimeStart = Color(1.5f, 1.5f, 1.5f, 1);
    p.colorOverLifetimeEnd = Color(1, 1, 1, 0);
    p.sizeOverLifetime = Engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
    auto& player = o.AddComponent<EffectPlayer>();
    // Has to precede Prepare, which copies the value into its listener. The particle system must
    // also exist and have its limit set by then, since Prepare reserves its store.
    player.burst = count;
    player.Prepare();
    return o;
}

void LevelLook::DressTile(GameObject& root) {
    // Creates the PlatformController and the part objects used below, so it must run first. The
    // top is used without a check and has to exist; the star, percent and gem parts may be absent
    // and are then skipped.
    LevelRig::BuildTile(root);
    LevelLook& look = Get();
    auto* tile = root.GetComponent<PlatformController>();
    GameObject* top = tile->top.Get();
    top->transform().SetLocalPosition({0, kTileTopY - kTileSize.y * 0.5f, 0});
    auto& mesh = top->AddComponent<Engine::MeshRenderer>();
    mesh.mesh = look.tileMesh;
    mesh.sharedMaterial = look.tileMaterial;

    // The run's skin lies on the top face and glows.
    GameObject& skin = Child(*top, "Skin");
    // Half the slab's height brings the skin to the top face, and the extra 0.004 keeps the two
    // surfaces from flickering through each other. The turn by 90 degrees lays the upright sprite
    // flat.
    skin.transform().SetLocalPosition({0, kTileSize.y * 0.5f + 0.004f, 0});
    skin.transform().SetLocalEulerAngles({90, 0, 0});
    // Saturated and below full value: near the camera a paler skin blooms to a white block.
    auto& skinRenderer = SpriteOn(skin, look.tileSkins[0], look.additive,
                                  ChangeColor::HsvToRgb(0.7f, 0.6f, 0.85f, 0.8f));
    tile->spriteRenderer = &skinRenderer;
    // Only the skin is listed, so it alone follows the ground hue, while stars, gem and percent
    // label keep their fixed colours. The 0.7 hue given above is a starting value; its saturation,
    // value and alpha are what last.
    auto& recolour = root.AddComponent<ChangeColor>();
    recolour.Renderer.emplace_back(&skinRenderer);

    for (size_t i = 0; i < 3; ++i) {
        if (GameObject* m = tile->starMarkers[i].Get()) SpriteOn(*m, look.star, nullptr, Color(1.0f, 0.86f, 0.3f, 1));
        if (GameObject* b = tile->starBursts[i].Get()) {
            // Set up by hand rather than through BurstOn because these sparks differ: they get no
            // gravity and no shrinking over their life.
            auto& p = b->AddComponent<Engine::ParticleSystem>();
            p.playOnAwake = false;
            p.looping = false;
            p.rateOverTime = 0;
            p.maxParticles = 48;
            p.simulationSpace = Engine::ParticleSimulationSpace::World;
            p.shape = Engine::ParticleShape::Sphere;
            p.startSpeedMin = 1.0f;
            p.startSpeedMax = 3.0f;
            p.startLifetimeMin = 0.4f;
            p.startLifetimeMax = 0.9f;
            p.startSizeMin = 0.05f;
            p.startSizeMax = 0.14f;
            p.startColor = Color(1.0f, 0.85f, 0.3f, 1);
            p.drag = 2.0f;
            p.colorOverLifetimeEnabled = true;
            p.colorOverLifetimeEnd = Color(1, 1, 1, 0);
            auto& player = b->AddComponent<EffectPlayer>();
            // Half of maxParticles, so two bursts fit at once here as well.
            player.burst = 24;
            player.Prepare();
        }
    }
    if (GameObject* pm = tile->percentMarker.Get()) {
        pm->transform().SetLocalPosition({0, 0.62f, 0});
        auto& view = pm->AddComponent<PercentMarkerView>();
        // The first label is only what the marker starts with; the view gets the whole list as
        // well, in the order 20% to 80%.
        view.label = &SpriteOn(*pm, look.percentLabels[0], look.additive, Color(0.55f, 0.95f, 1.0f, 1));
        view.labels = look.percentLabels;
    }
    if (GameObject* g = tile->gem.Get()) {
        g->transform().SetLocalPosition({0, 0.55f, 0});
        SpriteOn(*g, look.gem, nullptr, Color(0.4f, 0.95f, 1.0f, 1));
        GameObject& halo = Child(*g, "Halo");
        halo.transform().SetLocalScale(Vector3::One() * 0.8f);
        SpriteOn(halo, look.glow, look.additive, Color(0.3f, 0.8f, 1.0f, 0.6f)).sortingOrder = -1;
    }
    if (GameObject* gb = tile->gemBurst.Get()) {
        gb->transform().SetLocalPosition({0, 0.55f, 0});
        // On the burst object itself: the "Play" message goes to that object only.
        BurstOn(*gb, Color(0.4f, 0.95f, 1.0f, 1), 32, 3.0f, 0.12f);
    }
}

void LevelLook::DressFakeTile(GameObject& root) {
    // Makes the controller and its body, on which the rest is built. No ChangeColor is added, so
    // the warning colours stay the same in every phase.
    LevelRig::BuildFakeTile(root);
    LevelLook& look = Get();
    auto* tile = root.GetComponent<PlatformController>();
    GameObject* body = tile->body.Get();
    GameObject& slab = Child(*body, "Slab");
    // The same height and mesh as a real tile, so both tops lie level at kTileTopY.
    slab.transform().SetLocalPosition({0, kTileTopY - kTileSize.y * 0.5f, 0});
    auto& mesh = slab.AddComponent<Engine::MeshRenderer>();
    mesh.mesh = look.tileMesh;
    mesh.sharedMaterial = look.fakeTileMaterial;
    // A second cue besides the hue: the hazard face, a cross no tile skin has, bright on the dark slab.
    GameObject& face = Child(slab, "Hazard");
    face.transform().SetLocalPosition({0, kTileSize.y * 0.5f + 0.004f, 0});
    face.transform().SetLocalEulerAngles({90, 0, 0});
    SpriteOn(face, look.hazard, nullptr, kHazardColor);
}

// The renderer gets a colour and an order but no picture; that has to be assigned on the copy.
// ChangeColor sits on the root and swaps the 0.7 hue for the ground's, while saturation 0.25,
// value 0.5 and alpha 0.95 are kept.
void LevelLook::BuildScenery(GameObject& root) {
    root.AddComponent<MoveRandom>();
    GameObject& sprite = Child(root, "Sprite");
    sprite.AddComponent<FacingToCamera>();
    sprite.transform().SetLocalScale(Vector3::One() * 3.2f);
    auto& r = sprite.AddComponent<Engine::SpriteRenderer>();
    r.color = ChangeColor::HsvToRgb(0.7f, 0.25f, 0.5f, 0.95f);
    r.sortingOrder = -10;
    auto& recolour = root.AddComponent<ChangeColor>();
    recolour.Renderer.emplace_back(&r);
}

// The sphere mesh is shared by all balls, but each build creates its own material, because
// surface, edge, tint and emission come from the ball's look. Mesh, flash, smoke, spark and
// perfect burst are separate children of the root, so each can be moved, hidden or messaged by
// itself.
void LevelLook::BuildBallModel(GameObject& root, const BallLook& ball) {
    LevelLook& look = Get();
    static std::shared_ptr<Engine::Mesh> sphere = Engine::Mesh::Sphere(kBallRadius, 40, 20);
    GameObject& mesh = Child(root, "Mesh");
    auto& r = mesh.AddComponent<Engine::MeshRenderer>();
    r.mesh = sphere;
    // Lit as the tiles are, with a dark edge at the silhouette so the ball reads on a glowing tile
    // of its own tone (the tiles always glow, so a dark edge always stands apart).
    auto material = Engine::Material::Create("Ball");
    material->SetMainTexture(ProceduralArt::BallSurface(ball));
    material->SetColor("_EdgeColor", ball.edgeColor);
    material->SetFloat("_Edge", ball.edge);
    material->SetColor(Color(ball.tint, ball.tint, ball.tint, 1));
    const bool shiny = ball.pattern == "glossy" || ball.pattern == "metallic" || ball.pattern == "disco";
    material->SetFloat("_Glossiness", shiny ? 0.95f : 0.7f);
    material->SetFloat("_Rim", 1.0f);
    material->SetColor("_Emission", ball.emissiveColor.WithAlpha(ball.emissiveStrength));
    r.sharedMaterial = material;
    // Placed on the mesh child and not on the root, so turning the ball does not turn the halo or
    // the particle objects.
    mesh.AddComponent<RotateObj>();

    // The perfect flash: a warm halo around the ball, at part strength so the bloomed ball stays
    // a ball and not a white blot.
    GameObject& halo = Child(root, "Flash");
    // The glow sprite is 1 unit wide, so the halo measures 1.2 units against the ball's diameter
    // of 0.5.
    halo.transform().SetLocalScale(Vector3::One() * 1.2f);
    SpriteOn(halo, look.glow, look.flashMaterial, Color(1.0f, 0.85f, 0.55f, 0.5f)).sortingOrder = 5;

    GameObject& smoke = Child(root, "Smoke");
    {
        auto& p = smoke.AddComponent<Engine::ParticleSystem>();
        p.simulationSpace = Engine::ParticleSimulationSpace::World;
        // At 30 particles a second living at most 0.8 s, about 24 are alive at once, well under
        // the limit of 80.
        p.rateOverTime = 30;
        p.maxParticles = 80;
        p.shape = Engine::ParticleShape::Sphere;
        p.shapeRadius = 0.08f;
        p.startSpeedMin = 0.05f;
        p.startSpeedMax = 0.3f;
        p.startLifetimeMin = 0.4f;
        p.startLifetimeMax = 0.8f;
        p.startSizeMin = 0.12f;
        p.startSizeMax = 0.22f;
        p.startColor = ball.baseColor.WithAlpha(0.18f);
        p.startColorAlt = ball.secondColor.WithAlpha(0.18f);
        p.colorOverLifetimeEnabled = true;
        p.colorOverLifetimeStart = Color(1, 1, 1, 1);
        p.colorOverLifetimeEnd = Color(1, 1, 1, 0);
        p.sizeOverLifetime = Engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
        // With burst left at 0, "Play" clears and restarts the steady emission instead of adding a
        // single burst. The spark effect below works the same way.
        smoke.AddComponent<EffectPlayer>().Prepare();
    }
    GameObject& spark = Child(root, "Spark");
    {
        auto& p = spark.AddComponent<Engine::ParticleSystem>();
        p.simulationSpace = Engine::ParticleSimulationSpace::World;
        p.rateOverTime = 18;
        p.maxParticles = 60;
        p.shape = Engine::ParticleShape::Sphere;
        p.shapeRadius = 0.2f;
        p.startSpeedMin = 0.3f;
        p.startSpeedMax = 1.2f;
        p.startLifetimeMin = 0.3f;
        p.startLifetimeMax = 0.6f;
        p.startSizeMin = 0.03f;
        p.startSizeMax = 0.07f;
        p.startColor = ball.emissiveColor;
        p.startColorAlt = Color(1, 1, 1, 1);
        p.colorOverLifetimeEnabled = true;
        p.colorOverLifetimeStart = Color(2, 2, 2, 1);
        p.colorOverLifetimeEnd = Color(1, 1, 1, 0);
        spark.AddComponent<EffectPlayer>().Prepare();
    }
    GameObject& perfect = Burst(root, "Perfect", Color(1.0f, 0.95f, 0.6f, 1), 40, 4.0f, 0.12f);
    // Hidden only after Burst has run Prepare, so its listeners and particle store are ready
    // before it is first shown.
    perfect.SetActive(false);
}

// May be called repeatedly: names already registered are left alone, so the first registration
// wins. With null balls only the tile, fake tile and scenery templates are registered.
void LevelLook::RegisterTemplates(const BallData* balls) {
    using Engine::Resources;
    if (!Resources::HasPrefab(TileTemplate)) Resources::RegisterPrefab(std::string(TileTemplate), DressTile);
    if (!Resources::HasPrefab(FakeTileTemplate))
        Resources::RegisterPrefab(std::string(FakeTileTemplate), DressFakeTile);
    if (!Resources::HasPrefab(SceneryTemplate)) Resources::RegisterPrefab(std::string(SceneryTemplate), BuildScenery);
    if (!balls) return;
    for (const BallData::Ball& ball : balls->balls) {
        // Two balls naming the same model share one prefab, which has the look of the first in the
        // list.
        if (ball.model.empty() || Resources::HasPrefab(ball.model)) continue;
        // Copied into the builder, which may run long after this call and so must not refer to the
        // ball data.
        const BallLook look = ball.look;
        Resources::RegisterPrefab(ball.model, [look](GameObject& root) { BuildBallModel(root, look); });
    }
}

}  // namespace Tonvale
