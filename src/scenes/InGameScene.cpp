#include "scenes/InGameScene.h"

#include <array>
#include <cmath>

#include "endrun/EndRunPrefabs.h"
#include "frontend/FrontendScenes.h"
#include "frontend/splash/LoadingScreen.h"
#include "level/CharacterController.h"
#include "level/GameController.h"
#include "level/GenMap.h"
#include "level/Pool.h"
#include "level/ScoreControl.h"
#include "level/visual/Bloom2.h"
#include "level/visual/CameraControl.h"
#include "level/visual/ChangeColor.h"
#include "level/visual/EffectPlayer.h"
#include "level/visual/Ground.h"
#include "level/visual/LevelLook.h"
#include "level/visual/MaterialFollow.h"
#include "level/visual/SpawnEnvironment.h"
#include "music/engine/BeatAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BallData.h"
#include "player/GameData.h"
#include "player/GroundData.h"
#include "player/SongUserState.h"
#include "scenes/ComfortOptions.h"
#include "scenes/InGameBack.h"
#include "scenes/InGameHud.h"
#include "scenes/InPlaySettings.h"
#include "scenes/PlayViewFit.h"

namespace Tonvale {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// Camera rig, units and degrees: behind and above the ball, looking down the track. The ball
// rests in the lower third and its highest hop stays under the score.
constexpr Vector3 kRigPosition{0, 2.6f, -3.0f};
constexpr float kCameraPitch = 22.0f;
constexpr float kFieldOfView = 60.0f;
constexpr float kBackgroundDistance = 70.0f;
constexpr float kSceneryOffsetX = 3.0f;  // spawners either side of the track
constexpr int kSceneryCount = 24;
// The phase pictures are a backdrop: dimmed so the glowing track, not the sky, catches the bloom.
constexpr float kBackdropDim = 0.3f;
// The phase pictures paint their horizon about 0.6 down; enlarged and raised, that horizon sits
// near the track's vanishing point, so the tiles run over the painted land, not across its sky.
constexpr float kBackdropScale = 1.9f;  // × the view height
constexpr float kBackdropRaise = 0.4f;  // × the view height

// One decoration per theme: drifting particles in the theme's mood.
struct Decoration {
    Color color;
    float gravity;  // × 9.81 down; negative rises
    float speed;    // units per second
    float size;
    float rate;  // per second
};
constexpr std::array<Decoration, 16> kDecorations{{
    {Color(0.7f, 0.6f, 1.0f, 0.7f), 0.0f, 0.3f, 0.08f, 30},    // Night City: motes
    {Color(0.5f, 0.9f, 1.0f, 0.6f), -0.02f, 0.2f, 0.1f, 30},   // Ocean: bubbles
    {Color(1.0f, 0.8f, 0.5f, 0.5f), 0.0f, 1.2f, 0.05f, 40},    // Desert: sand
    {Color(1.0f, 1.0f, 1.0f, 0.9f), 0.0f, 0.05f, 0.06f, 60},   // Deep Space: stars
    {Color(0.7f, 1.0f, 0.5f, 0.8f), 0.0f, 0.4f, 0.07f, 25},    // Forest: fireflies
    {Color(1.0f, 1.0f, 1.0f, 0.9f), 0.03f, 0.3f, 0.1f, 60},    // Snowfield: snow
    {Color(1.0f, 0.5f, 0.2f, 0.9f), -0.04f, 0.5f, 0.07f, 45},  // Volcano: embers
    {Color(0.3f, 1.0f, 0.9f, 0.8f), 0.0f, 0.2f, 0.06f, 35},    // Neon Grid
    {Color(1.0f, 0.7f, 0.85f, 0.9f), 0.02f, 0.4f, 0.1f, 40},   // Sakura Hills: petals
    {Color(0.5f, 1.0f, 0.7f, 0.6f), 0.0f, 0.2f, 0.12f, 25},    // Aurora
    {Color(1.0f, 0.6f, 0.4f, 0.5f), 0.0f, 0.8f, 0.05f, 30},    // Canyon: dust
    {Color(0.5f, 0.9f, 1.0f, 0.6f), -0.02f, 0.2f, 0.09f, 35},  // Reef: bubbles
    {Color(1.0f, 0.6f, 0.8f, 0.7f), 0.0f, 0.3f, 0.07f, 30},    // Sunset Drive
    {Color(0.6f, 1.0f, 0.4f, 0.8f), 0.0f, 0.4f, 0.07f, 25},    // Jungle: fireflies
    {Color(0.9f, 0.9f, 1.0f, 0.8f), 0.0f, 0.05f, 0.05f, 50},   // Moon Base: stars
    {Color(1.0f, 0.7f, 0.9f, 0.9f), 0.01f, 0.3f, 0.1f, 40},    // Candy Land: sprinkles
}};

GameObject& BuildDecoration(Engine::Transform& parent, size_t index) {
    const Decoration& d = kDecorations[index];
    GameObject& o = GameObject::Create("Decoration " + std::to_string(index), &parent);
    o.transform().SetLocalPosition({0, 0, 18});
    auto& p = o.AddComponent<Engine::ParticleSystem>();
    p.rateOverTime = d.rate;
    p.maxParticles = 400;
    p.shape = Engine::ParticleShape::Sphere;
    p.shapeRadius = 14;
    p.startSpeedMin = d.speed * 0.3f;
    p.startSpeedMax = d.speed;
    p.startLifetimeMin = 3;
    p.startLifetimeMax = 6;
    p.startSizeMin = d.size * 0.5f;
    p.startSizeMax = d.size * 1.4f;
    p.startColor = d.color;
    p.startColorAlt = Color(1, 1, 1, d.color.a);
    p.gravityModifier = d.gravity;
    p.colorOverLifetimeEnabled = true;
    p.colorOverLifetimeStart = Color(1, 1, 1, 1);
    p.colorOverLifetimeEnd = Color(1, 1, 1, 0);
    p.sizeOverLifetime = Engine::AnimationCurve({{0, 0, 0, 4}, {0.3f, 1, 0, 0}, {1, 0.6f, 0, 0}});
    o.SetActive(false);
    return o;
}

const BallData* Balls() {
    static std::shared_ptr<BallData> balls = BallData::LoadPackaged();
    return balls.get();
}

}  // namespace

InGameScene::Launch& InGameScene::NextLaunch() {
    static Launch launch;
    return launch;
}

void InGameScene::Register() {
    Engine::SceneManager::Register(std::string(Name), [](Engine::Scene&) { Build(); });
}

void InGameScene::ApplyLighting() {
    Engine::RenderSettings::Reset();
    Engine::RenderSettings::fog = true;
    Engine::RenderSettings::fogStart = 12;
    Engine::RenderSettings::fogEnd = 42;
    Engine::RenderSettings::lightDirection = {-0.3f, -0.85f, 0.45f};
    Engine::RenderSettings::ambientSky = Color::Hex(0x7a6aa8);
    Engine::RenderSettings::ambientGround = Color::Hex(0x241a38);
}

LevelRig::Objects InGameScene::Build() {
    // The long-lived objects, when the game started straight in this scene.
    BuildPersistentServices();
    // A catalogue download ending mid-run reports once the ball stops.
    BeatAudio::GameInterface::BeatAudio::SetHoldCompletionsWhile([] {
        const GameController* game = Engine::World::FindObjectOfType<GameController>();
        return game != nullptr && game->isPlaying;
    });
    if (!Engine::Resources::Load<GroundData>(GroundData::TemplatePath(0))) GroundData::RegisterPackaged();
    const BallData* balls = Balls();
    LevelLook::RegisterTemplates(balls);
    LevelLook& look = LevelLook::Get();
    const Launch& launch = NextLaunch();

    LevelSong song = launch.song.value_or(LevelSong{});
    GenMap::ResolveSelectedSong(song);

    ApplyLighting();

    LevelRig::Options options;
    options.tileTemplate = std::string(LevelLook::TileTemplate);
    options.fakeTileTemplate = std::string(LevelLook::FakeTileTemplate);
    LevelRig::Objects level = LevelRig::Build(song, options);

    level.pool->entries.push_back(
        {std::string(Pool::EnvironmentObj), std::string(LevelLook::SceneryTemplate), kSceneryCount, {}, 0});
    level.map->tileSprites = look.tileSkins;
    level.map->loadAudio = launch.loadAudio;
    level.map->randomSeed = launch.randomSeed;
    level.popups->continueAnswer = launch.continueAnswer;
    // The real continue and results popups (and the first-run tutorial) take over from the logged ones.
    if (GameController* game = level.game.Get()) InstallEndRunPopups(*game);

    CharacterController& ball = *level.ball;
    ball.flashMaterial = look.flashMaterial;
    ball.createModel = [balls](int id, Engine::Transform& parent) -> GameObject* {
        if (!balls || balls->balls.empty()) return nullptr;
        return Engine::Resources::Instantiate(balls->ModelOf(id), &parent);
    };

    // Camera rig riding on the track.
    GameObject& track = *level.track.Get();
    GameObject& rig = GameObject::Create("Camera Rig", &track.transform());
    rig.transform().SetLocalPosition(kRigPosition);
    GameObject& camObject = GameObject::Create("Main Camera", &rig.transform());
    camObject.tag = "MainCamera";
    camObject.transform().SetLocalEulerAngles({kCameraPitch, 0, 0});
    auto& cam = camObject.AddComponent<Engine::Camera>();
    cam.fieldOfView = kFieldOfView;
    cam.nearClipPlane = 0.2f;
    cam.farClipPlane = kBackgroundDistance + 10;
    cam.backgroundColor = Color::Hex(0x0c0818);
    Bloom2& bloom = camObject.AddComponent<Bloom2>();
    auto& follow = rig.AddComponent<CameraControl>();
    follow.target = ball.gameObject();
    follow.camera = &cam;

    // The ground: the phase pictures far behind everything, facing the camera.
    GameObject& groundObject = GameObject::Create("Ground");
    Ground& ground = groundObject.AddComponent<Ground>();
    ground.songId = song.id;
    GameObject& backgrounds = GameObject::Create("Backgrounds", &camObject.transform());
    backgrounds.transform().SetLocalPosition({0, 0, kBackgroundDistance});
    GameObject& first = GameObject::Create("Background 0", &backgrounds.transform());
    const float viewHeight = 2 * kBackgroundDistance * std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    first.transform().SetLocalPosition({0, viewHeight * kBackdropRaise, 0});
    first.transform().SetLocalScale(Vector3::One() * viewHeight * kBackdropScale);
    auto& firstImage = first.AddComponent<Engine::SpriteRenderer>();
    firstImage.sortingOrder = -1000;
    firstImage.color = Color(kBackdropDim, kBackdropDim, kBackdropDim * 1.1f, 1);
    // Behind everything without a depth test; blended only while it fades.
    firstImage.sharedMaterial = Engine::SpriteRenderer::MakeBackdropMaterial(true);
    firstImage.solidMaterial = Engine::SpriteRenderer::MakeBackdropMaterial();
    ground.backgroundParent = backgrounds;
    // Any window shape: the track's width and the ball in view, the pictures covering the view.
    PlayViewFit& fit = camObject.AddComponent<PlayViewFit>();
    fit.camera = &cam;
    fit.backdrops = &backgrounds;
    fit.picture = &firstImage;
    fit.referenceFieldOfView = kFieldOfView;
    fit.pictureHeight = kBackdropScale;
    ground.backgrounds.emplace_back(&firstImage);
    for (size_t i = 0; i < kDecorations.size(); ++i)
        ground.decorations.emplace_back(BuildDecoration(camObject.transform(), i));

    // Tiles follow the ground colour.
    MaterialFollow& tileColour = groundObject.AddComponent<MaterialFollow>();
    tileColour.material = look.tileMaterial;

    // Scenery either side of the track, strewn ahead as the track moves.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& spawner = GameObject::Create(side < 0 ? "Scenery Left" : "Scenery Right", &track.transform());
        spawner.transform().SetLocalPosition({side * kSceneryOffsetX, 0, 0});
        spawner.AddComponent<SpawnEnvironment>().seed = launch.randomSeed ? launch.randomSeed + (side < 0 ? 1u : 2u)
                                                                          : 0u;
    }

    InGameHud::Build(level);
    ComfortOptions::Stored().Apply(&ball, level.score.Get(), &follow, &bloom, &tileColour);
    GameObject& settings = GameObject::Create("In-Play Settings");
    settings.AddComponent<InPlaySettings>().tapToStart = level.tapToStart;
    GameObject::Create("Back Key").AddComponent<InGameBack>().tapToStart = level.tapToStart;

    // The loading overlay follows the level's build and goes once it is built; the frame that
    // draws every material once (the warm-up) is drawn under it as it starts to fade.
    GameObject& ready = GameObject::Create("Level Ready");
    struct DismissLoading final : Engine::Behaviour {
        Engine::EventToken token = 0, progressToken = 0;
        void Awake() override {
            progressToken = GenMap::buildProgress.Subscribe([](float done) {
                if (LoadingScreen* loading = LoadingScreen::Existing()) loading->ReportPreparation(done);
            });
            token = GenMap::levelReady.Subscribe([] {
                if (LoadingScreen* loading = LoadingScreen::Existing()) loading->Hide({});
            });
        }
        void OnDestroy() override {
            if (token) GenMap::levelReady.Unsubscribe(token);
            if (progressToken) GenMap::buildProgress.Unsubscribe(progressToken);
        }
    };
    ready.AddComponent<DismissLoading>();

    // A song given by the launcher (local files) is the selection for the whole scene, so the
    // results store its best score under its own id. Set at Start: the game data, created in the
    // same frame, picks the packaged default song at its own Start, which runs first.
    if (launch.song && launch.song->id >= 0) {
        struct SelectLaunchSong final : Engine::Behaviour {
            LevelSong song;
            void Start() override {
                GameData* data = GameData::Instance();
                if (!data) return;
                BeatAudio::Data::SongInfor info;
                info.Id = song.id;
                info.Name = song.name;
                info.source_Audio = song.sourceAudio;
                info.source_Beat = song.sourceBeat;
                info.Hard = static_cast<int32_t>(song.hard);
                data->SetSelectedSong(std::make_shared<SongUserState>(std::move(info)));
            }
        };
        ready.AddComponent<SelectLaunchSong>().song = song;
    }
    return level;
}

}  // namespace Tonvale
