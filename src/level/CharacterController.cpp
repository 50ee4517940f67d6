/*
 * Flies the ball from tile to tile on a curve whose progress comes from the run's distance, while
 * touch or keys set its sideways place. A frame first turns input into targetX, then Move places
 * the ball on the current hop. Trigger contacts drive the rest: a landing sets the current tile
 * and plans the next hop, while a fake tile, the dead ground or a deep fall goes to Dead. The
 * flags isPlaying, isDead and isFinishing live in GameController and gate nearly everything here.
 * After a continue, Revive puts the ball and the clock back on a tile, and StartRun must follow to
 * set them moving.
 */
#include "level/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level/GameController.h"
#include "level/GenMap.h"
#include "level/Jumpable.h"
#include "level/LandingEvents.h"
#include "level/LevelEffects.h"
#include "level/PlatformController.h"
#include "music/engine/LoadMusicData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Screen.h"
#include "player/PlayerStore.h"
#include "services/Base.h"
#include "services/Logger.h"

namespace Tonvale {

using Engine::Debug;
using Engine::GameObject;
using Engine::Handle;
using Engine::Input;
using Engine::KeyCode;
using Engine::Vector3;

namespace {

constexpr int kLandingsPerGroundPhase = 30;
constexpr float kModelHeight = 0.325f;
constexpr float kModelScale = 0.66f;

// Arguments travel as doubles, so the patterns use %g even for tile ids; text past 95 characters
// is cut.
std::string Format(const char* pattern, double a, double b = 0) {
    char text[96];
    std::snprintf(text, sizeof(text), pattern, a, b);
    return text;
}

float ReplaceNaN(float v) { return std::isnan(v) ? 0.0f : v; }

}  // namespace

void CharacterController::Awake() { FitSteeringToScreen(); }

void CharacterController::FitSteeringToScreen() {
    // A drag across the portrait column (the whole width of a phone) steers as far at any shape;
    // integer halving of the width, as the steering was tuned; a zero width would make it infinite.
    const int width = static_cast<int>(Engine::Screen::PortraitColumn().width);
    // The initial width of −1 matches no real width, so the first call sets the gain.
    if (width == steeringWidth_) return;
    steeringWidth_ = width;
    // A column 1080 pixels wide gives half = 540 and about 0.0057 units per pixel, before
    // sensitivity is applied.
    const int half = std::max(1, width / 2);
    unitsPerPixel = 3.1f / static_cast<float>(half);
}

void CharacterController::Start() {
    LoadBallModel(PlayerStore::GetLastPlayedBall());
    if (GameController* game = GameController::Instance()) laneWidth = game->laneWidth;
    Handle<CharacterController> self(this);
    // The handler holds a handle and resolves it on each event, so it does not rely on the ball
    // still being there.
    landingToken_ = LandingEvents::Subscribe([self](bool perfect) {
        if (perfect)
            if (CharacterController* ball = self.Get()) ball->PlayPerfectFlash();
    });
}

void CharacterController::OnDestroy() {
    if (landingToken_) LandingEvents::Unsubscribe(landingToken_);
    landingToken_ = 0;
}

void CharacterController::LoadBallModel(int id) {
    ballId = id;
    GameObject* built = createModel ? createModel(id, transform()) : nullptr;
    if (built) {
        // The model just built is already a child here, so it is the one child spared.
        for (Engine::Transform* child : transform().children())
            if (&child->gameObject() != built) GameObject::Destroy(child->gameObject());
        built->name = "Ball" + std::to_string(id);
        model = built;
    } else if (transform().childCount() > 0) {
        model = &transform().GetChild(0).gameObject();
    }
    GameObject* m = model.Get();
    // With no factory result and no child there is nothing to place, and the effect handles stay
    // as they were.
    if (!m) return;
    m->transform().SetLocalPosition({0, kModelHeight, 0});
    m->transform().SetLocalScale(Vector3::One() * kModelScale);
    auto child = [m](const char* name) -> GameObject* {
        Engine::Transform* t = m->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    smokeEffect = child("Smoke");
    sparkEffect = child("Spark");
    perfectEffect = child("Perfect");
    // Endless loops raise the trail from the look's own alpha, not from full opacity.
    smokeAlpha = LevelEffects::StartAlpha(smokeEffect.Get(), 1.0f);
}

// Starts the first life and also the one after a continue, where it is what clears isDead. The
// music must be playing before OnRunStarted, which looks at the source to decide whether the clock
// has to wait for it.
void CharacterController::StartRun() {
    GameController* game = GameController::Instance();
    if (!game) return;
    Engine::Time::SetTimeScale(1.0f);
    game->isDead = false;
    if (auto* music = game->Music()) {
        music->Play();
        music->FadeVolume(0.0f, 1.0f, 0.5f);
    }
    game->isPlaying = true;
    // Read at each start, so a changed setting counts from the next life: setting 4 gives 1.6 +
    // 0.4 = 2.0.
    sensitivity = baseSensitivity + 0.1f * static_cast<float>(PlayerStore::GetSensitivity());
    game->OnRunStarted();
}

void CharacterController::Update() {
    FitSteeringToScreen();  // the window may have been resized
    ReadTouch();
    GameController* game = GameController::Instance();
    if (game && game->isPlaying && !touching) {
        const bool left = Input::GetKey(KeyCode::Left) || Input::GetKey(KeyCode::A);
        const bool right = Input::GetKey(KeyCode::Right) || Input::GetKey(KeyCode::D);
        // Holding both directions cancels out to 0.
        const float direction = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
        if (direction != 0) {
            targetX += direction * keySteerSpeed * Engine::Time::deltaTime();
            Vector3 p = transform().position();
            p.x = targetX;
            transform().SetPosition(p);
        }
    }
    Move();
}

// The first frame of a press only records where the finger and the ball are; steering begins with
// the next frame, measured from that pair.
void CharacterController::ReadTouch() {
    const Engine::Touch* touch = Input::GameTouch();  // a finger that pressed on the UI never steers
    const bool down = touch && touch->phase != Engine::TouchPhase::Ended &&
                      touch->phase != Engine::TouchPhase::Canceled;
    if (!down) {
        // Forgetting the press makes the next one take a new anchor, so lifting the finger and
        // pressing elsewhere does not make the ball jump.
        wasTouching = false;
        touching = false;
        return;
    }
    touchPosition = touch->position;
    touching = true;
    if (wasTouching) {
        Steer(touchPosition);
    } else {
        xAtTouchStart = transform().position().x;
        touchStart = touchPosition;
    }
    wasTouching = touching;
}

void CharacterController::Steer(Engine::Vector2 position) {
    GameController* game = GameController::Instance();
    if (!game || !game->isPlaying) return;
    // Measured from the start of the press, not from the last frame, so errors do not add up. With
    // 0.0057 units per pixel and sensitivity 2.0, a drag of 100 pixels moves the ball about 1.15
    // units.
    targetX = xAtTouchStart + (position.x - touchStart.x) * unitsPerPixel * sensitivity;
    Vector3 p = transform().position();
    p.x = targetX;
    transform().SetPosition(p);
    // The roll turns the model alone and depends on frame time, so it goes on while the finger is
    // held still.
    if (GameObject* m = model.Get()) {
        auto& t = m->transform();
        t.SetLocalRotation(t.localRotation() *
                           Engine::Quaternion::AngleAxis(rollSpeed * Engine::Time::deltaTime(), rollAxis));
    }
}

// A quadratic Bézier: a at t = 0, c at t = 1, pulled toward b between them. With both ends at
// height 0 and b at 3.5, the peak is 1.75 at t = 0.5. Past t = 1 the curve carries on downward, to
// about −2.19 at t = 1.25, and that is how a missed tile becomes a fall.
Vector3 CharacterController::QuadraticPoint(float t, Vector3 a, Vector3 b, Vector3 c) {
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}

void CharacterController::Move() {
    GameController* game = GameController::Instance();
    if (!game || !game->isPlaying) return;
    distance = game->distance;
    // The first hop is planned in the first playing frame, not in Start, because it needs the
    // map's live tiles.
    if (needsHop) {
        needsHop = false;
        SetUpHop();
    }
    const Vector3 position = transform().position();
    if (game->isFinishing) {
        target = Vector3::Lerp(position, {0, maxHopHeight * 0.5f, position.z + 20.0f}, follow);
        // GameController stops advancing the distance while finishing, so the ball moves on from
        // its own position, at 1.5 times the forward speed, and drifts to the middle.
        target.z = position.z + Engine::Time::deltaTime() * game->forwardSpeed * 1.5f;
    } else {
        // A hop from z = 10 to z = 14 is at 0.5 when the distance is 12. A landing can come before
        // the tile's centre, leaving the distance behind hopStart; the clamp keeps the ball at the
        // start of the curve until then.
        hopProgress = std::max(0.0f, (distance - hopStart.z) / (hopEnd.z - hopStart.z));
        Jumpable* current = CurrentTile();
        // Noted before this frame's contacts, so OnTriggerEnter can tell whether a landing has
        // happened since.
        hopTileId = current ? current->node.Id : 0;
        const Vector3 p = QuadraticPoint(hopProgress, hopStart, hopControl, hopEnd);
        target = {targetX, p.y, distance};
        if (hopProgress > 1.0f) {
            if (nextTile.IsValid() && std::fabs(position.x - hopEnd.x) < restRadius) {
                target.y = 0;  // rests on the tile until its trigger fires
                target.z = std::min(target.z, hopEnd.z);
            } else if (justLanded) {
                // Away from the tile's centre the ball gets one frame at track height per landing;
                // after that it follows the curve down.
                justLanded = false;
                target.y = 0;
            }
        }
        // If a hop has no length along z, the division above can spoil the curve's height; 0 keeps
        // the transform usable.
        target = {ReplaceNaN(target.x), ReplaceNaN(target.y), ReplaceNaN(target.z)};
    }
    // The blend starts with the target's y and z already in place, so only x is eased and the ball
    // stays on the clock.
    transform().SetPosition(Vector3::Lerp({position.x, target.y, target.z}, target, follow));
    if (target.y < deathHeight) Dead();
}

// Until the first landing the front of the live list stands in for the current tile.
Jumpable* CharacterController::CurrentTile() const {
    if (Jumpable* t = currentTile.Get()) return t;
    GenMap* map = GenMap::Exists() ? GenMap::Instance() : nullptr;
    return map && !map->liveTiles.empty() ? map->liveTiles.front().Get() : nullptr;
}

Jumpable* CharacterController::NextTile() const {
    if (Jumpable* t = nextTile.Get()) return t;
    GenMap* map = GenMap::Exists() ? GenMap::Instance() : nullptr;
    return map && map->liveTiles.size() > 1 ? map->liveTiles[1].Get() : nullptr;
}

void CharacterController::SetUpHop() {
    nextTile = FindNextTile();
    Jumpable* current = CurrentTile();
    Jumpable* next = nextTile.Get();
    GameController* game = GameController::Instance();
    const float forwardSpeed = game ? game->forwardSpeed : 8.0f;
    if (current && next) {
        const float gap = next->transform().position().z - current->transform().position().z;
        // Height grows with the time between tiles, within limits. At speed 8 a gap of 4 gives 3.5
        // × 0.5 × 1.3 = 2.275, a gap of 2 is raised to 1.5 and a gap of 8 is cut to 3.5.
        hopHeight = std::clamp(maxHopHeight * gap / forwardSpeed * 1.3f, minHopHeight, maxHopHeight);
    } else {
        hopHeight = maxHopHeight;
    }
    hopStart = current ? current->transform().position() : Vector3{};
    hopControl = hopStart + Vector3::Up() * hopHeight;
    // With no next tile the end lies one unit ahead, which keeps the divisor in hopProgress from
    // being zero.
    hopEnd = next ? next->transform().position() : hopStart + Vector3{0, hopHeight * 0.5f, 1};
}

Jumpable* CharacterController::FindNextTile() {
    GenMap* map = GenMap::Instance();
    if (!map || map->liveTiles.empty()) return nullptr;
    Jumpable* current = CurrentTile();
    if (!current) return map->liveTiles.front().Get();
    GameController* game = GameController::Instance();
    const bool endless = game && game->endlessMode;
    // Outside endless mode the last node has no successor; in endless mode ids run on past
    // nodeCount.
    if (!endless && current->node.Id >= map->nodeCount - 1) {
        Logger::LogError("end map");
        return nullptr;
    }
    // Stays 0 if the current tile has left the list, which makes the second live tile the next
    // one.
    size_t k = 0;
    for (size_t i = 0; i < map->liveTiles.size(); ++i) {
        Jumpable* t = map->liveTiles[i].Get();
        if (t && t->node.Id == current->node.Id) {
            k = i;
            break;
        }
    }
    // The current tile is the last one laid, so more track is forced out before a next tile can be
    // picked.
    if (k + 1 >= map->liveTiles.size()) {
        Debug::Log("Force gen: " + std::to_string(current->node.Id + 1));
        map->SpawnAhead(true);
        return map->liveTiles.back().Get();
    }
    return map->liveTiles[k + 1].Get();
}

void CharacterController::OnTriggerEnter(GameObject& other) {
    GameController* game = GameController::Instance();
    if (!game || game->isDead) return;
    Jumpable* current = CurrentTile();
    const int currentId = current ? current->node.Id : 0;
    if (other.CompareTag("Jumpable")) {
        auto* tile = other.GetComponent<Jumpable>();
        // Tile 0 and tiles already passed do not count as landings; the current tile's own id does
        // pass.
        if (!tile || tile->node.Id == 0 || tile->node.Id < currentId) return;
        GenMap* map = GenMap::Instance();
        justLanded = true;
        ++landings;
        if (landings % kLandingsPerGroundPhase == 0 && map) map->NextGroundPhase();
        // Must come before SetUpHop, which plans from the current tile.
        currentTile = tile;
        game->NoteLandingBeat(tile->node.Appear);
        SetUpHop();
        const int id = tile->node.Id;
        // Ids count from 0, so with 100 nodes this holds at 99, and in endless mode again at 199,
        // 299 and so on.
        if (map && map->nodeCount > 0 && id > 0 && (id + 1) % map->nodeCount == 0) {
            if (game->endlessMode) {
                smokeAlpha = std::min(1.0f, smokeAlpha + 0.3f);
                LevelEffects::SetStartAlpha(smokeEffect.Get(), smokeAlpha);
                game->NextMusicLoop();
            } else {
                smokeAlpha = 1.0f;
                LevelEffects::SetStartAlpha(smokeEffect.Get(), smokeAlpha);
                game->Finish();
            }
        }
    } else if (other.CompareTag("Fake Jumpable")) {
        Dead();
    } else if (other.CompareTag("DeadGround")) {
        // For example, hopTileId 7 with current id 8 means tile 8 was reached after Move ran, so
        // the ball lives.
        if (hopTileId != currentId) return;  // a ground contact in the frame of a landing on a new tile
        if (Base::IS_DEBUG()) {
            Jumpable* next = NextTile();
            const float gap = next && current ? next->node.Appear - current->node.Appear : 0.0f;
            const float t = (distance - hopStart.z) / (hopEnd.z - hopStart.z);
            Debug::Log(Format("Current y: %g", transform().localPosition().y));
            Debug::Log(Format("Curent Id %g. Next Id %g", currentId, next ? next->node.Id : 0));
            Debug::Log(Format("Offset time: %g", gap));
            Debug::Log(Format("Delta time: %g", Engine::Time::deltaTime()));
            Debug::Log(Format("t: %g and new t : %g", hopProgress, t));
            Debug::Log(Format("old CurrentID: %g", hopTileId));
        }
        Dead();
    }
}

void CharacterController::SetFlash(Engine::Color c) {
    flashColor = c;
    if (flashMaterial) flashMaterial->SetColor(c);
}

void CharacterController::PlayPerfectFlash() {
    LevelEffects::Play(perfectEffect.Get());
    // Ends a flash still running, so two perfect landings in quick succession do not write the
    // colour against each other.
    Engine::Tween::Kill(gameObject());
    SetFlash(flashIdle);
    Handle<CharacterController> self(this);
    auto get = [self] { return self ? self->flashColor : Engine::Color{}; };
    auto set = [self](Engine::Color c) {
        if (CharacterController* b = self.Get()) b->SetFlash(c);
    };
    Engine::Tween::To(gameObject(), get, set, flashLit, 0.1f);
    // The delay counts from now: lit by 0.1 s, held until 0.3 s, idle again at 0.4 s.
    Engine::Tween::To(gameObject(), get, set, flashIdle, 0.1f).SetDelay(0.3f);
}

// The isDead check lets one life end once, however many contacts follow. Clearing isPlaying stops
// the clock and steering at once, while the end-of-ball handling waits for the music's fade.
void CharacterController::Dead() {
    GameController* game = GameController::Instance();
    if (!game || game->isDead) return;
    game->isDead = true;
    Debug::Log("Dead");
    game->isPlaying = false;
    game->FadeOutThenEndBall();
}

// Leaves isDead set and play stopped until StartRun. The hop planned at the landing already starts
// from this tile, so it is kept.
void CharacterController::Revive() {
    Jumpable* tile = CurrentTile();
    GameController* game = GameController::Instance();
    if (!tile || !game) return;
    const Vector3 position = tile->transform().position();
    Debug::Log(Format("Revive at: %.7g", position.z));
    // The music waits, paused since the end of the ball, at the tile's beat: the next tap starts
    // the music and the clock together from here.
    if (auto* music = game->Music()) music->SetTime(game->MusicTimeAt(tile->node.Appear));
    transform().SetPosition(position);
    // Without this, Move would pull the ball back toward the x where it died.
    targetX = position.x;
    if (auto* platform = tile->gameObject().GetComponent<PlatformController>()) platform->ClearHazards();
    game->MoveClockTo(position.z);
    distance = position.z;
}

}  // namespace Tonvale
