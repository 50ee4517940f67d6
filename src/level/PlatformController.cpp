/*
 * Runs one tile from spawn to landing. OnPoolSpawn clears the previous life, ApplyMode places the
 * tile and takes the fake tiles its mode needs, and the marker setters add stars, a percent or a
 * gem. A landing arrives through OnTriggerEnter, which scores it, drops the fake tiles and
 * collects what the tile carries. The root holds position and sway while its child body holds
 * fly-in and shake, so these motions do not overwrite each other.
 */
#include "level/PlatformController.h"

#include <charconv>
#include <cmath>

#include "level/GameController.h"
#include "level/Jumpable.h"
#include "level/LandingEvents.h"
#include "level/LevelEffects.h"
#include "level/Pool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trigger.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "player/PlayerStore.h"

namespace Tonvale {

using Engine::GameObject;
using Engine::Handle;
using Engine::Tween;
using Engine::Vector3;

namespace {

constexpr float kDropY = -3.0f;  // local y a dropped fake tile falls to
constexpr float kDropSeconds = 0.3f;
constexpr float kMarkerSpin = -1.3f;  // degrees about z per frame

void SetActive(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}

// Star marker layouts for 1, 2 and 3 stars: local positions of markers 1..3.
constexpr std::array<std::array<Vector3, 3>, 3> kStarLayouts{{
    {{{0, 0.5f, 0}, {}, {}}},
    {{{-0.4f, 0.5f, 0}, {0.4f, 0.5f, 0}, {}}},
    {{{0, 0.5f, 0}, {-0.85f, 0.5f, 0}, {0.85f, 0.5f, 0}}},
}};

}  // namespace

// baseScale is taken here, before a landing can enlarge top, so later resets return to the built
// size.
void PlatformController::Awake() {
    trigger_ = gameObject().GetComponent<Engine::TriggerVolume>();
    if (GameObject* t = top.Get()) baseScale = t->transform().localScale();
}

Engine::TriggerVolume* PlatformController::trigger() const { return trigger_.Get(); }

// Undoes what a previous life may have left: a trigger switched off by Shake, a top enlarged by a
// landing, markers, routines and sway. Listeners of onSpawned run last and see the tile already
// reset.
void PlatformController::OnPoolSpawn() {
    SetGem(false);
    SetStarMarker(0);
    percentShown = 0;
    SetActive(percentMarker, false);
    if (auto* t = trigger_.Get()) t->enabled = true;
    if (GameObject* t = top.Get()) {
        // A scale tween still running would overwrite the restored scale, so it is killed first.
        Tween::Kill(*t);
        t->transform().SetLocalScale(baseScale);
    }
    StopAllRoutines();
    StopSway();
    onSpawned.Raise();
}

void PlatformController::SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (auto* r = spriteRenderer.Get()) r->sprite = sprite;
}

void PlatformController::SettleBody() {
    if (GameObject* b = body.Get()) b->transform().SetLocalPosition({});
}

// The offset is relative to the root, so the tile's trigger stays at its final place while the
// body flies in. A zero offset settles the body at once, without raising onFlyInDone.
void PlatformController::FlyIn(Vector3 offset) {
    GameObject* b = body.Get();
    if (!b) return;
    Tween::Kill(*b);
    b->transform().SetLocalPosition(offset);
    if (offset == Vector3{}) return;
    GameController* game = GameController::Instance();
    // A missing controller or a factor of zero or less counts as 1, which keeps the division below
    // valid. At factor 1.5 the flight takes 0.3 / 1.5 = 0.2 seconds.
    const float speed = game && game->speedFactor > 0 ? game->speedFactor : 1.0f;
    // The tile may be gone when the tween completes, so the callback holds a handle instead of
    // this.
    Handle<PlatformController> self(this);
    Tween::LocalMove(b->transform(), {}, 0.3f / speed).SetEase(Engine::Ease::OutBack).OnComplete([self] {
        if (auto* s = self.Get()) s->onFlyInDone.Raise();
    });
}

// Any earlier sway ends first, so a null or empty curve leaves the tile still. The tile shares
// ownership of the curve until StopSway releases it.
void PlatformController::StartSway(std::shared_ptr<const SwayCurve> curve, float phase, float rate, float amplitude,
                                   bool loop) {
    StopSway();
    if (!curve || !*curve) return;
    swayCurve_ = std::move(curve);
    swayPhase_ = phase;
    swayRate_ = rate;
    swayAmplitude_ = amplitude;
    swayLoop_ = loop;
    swaying_ = true;
}

void PlatformController::StopSway() {
    swaying_ = false;
    swayCurve_.reset();
}

void PlatformController::Update() {
    // The sway runs here rather than as a routine: a routine's frame would be a heap allocation
    // for every swaying tile.
    if (!swaying_) return;
    Vector3 p = transform().position();
    // The curve gives the world x itself, not an offset from where ApplyMode put the tile: value
    // 0.5 at amplitude 2 means x = 1.
    p.x = (*swayCurve_)(swayPhase_)*swayAmplitude_;
    transform().SetPosition(p);
    swayPhase_ += swayRate_ * Engine::Time::deltaTime();
    if (!swayLoop_) StopSway();
}

void PlatformController::ApplyMode(TileMode newMode, Vector3 position, float width, bool close) {
    // A close tile becomes Static whatever was asked, so it takes no fake tiles and ClearHazards
    // has nothing to do for it.
    mode = close ? TileMode::Static : newMode;
    transform().SetPosition(position);
    // Fake tiles of an earlier life belong to other tiles by now.
    fakeTileA.Reset();
    fakeTileB.Reset();
    const float x = position.x, half = width * 0.5f;
    auto at = [&](float fx) { return Vector3{fx, position.y, position.z}; };
    switch (mode) {
        // The fake tile goes half a width toward the centre, or to the left from x = 0. At width
        // 1, a tile at -0.5 puts it at 0 and a tile at 0 puts it at -0.5.
        case TileMode::StraightWith1Dead: fakeTileA = SpawnFakeTile(at(x < 0 ? x + half : x - half)); break;
        case TileMode::StraightWith2Dead:
            // The lanes are -half, 0 and half; the tile holds one and the fake tiles fill the
            // other two. At width 1, a tile at 0.5 gets them at -0.5 and 0. The last branch takes
            // any other x as the left lane.
            if (Engine::Mathf::Approximately(x, 0)) {
                fakeTileA = SpawnFakeTile(at(-half));
                fakeTileB = SpawnFakeTile(at(half));
            } else if (Engine::Mathf::Approximately(x, half)) {
                fakeTileA = SpawnFakeTile(at(-half));
                fakeTileB = SpawnFakeTile(at(0));
            } else {
                fakeTileA = SpawnFakeTile(at(0));
                fakeTileB = SpawnFakeTile(at(half));
            }
            break;
        default: break;
    }
}

// Returns null without a pool or when the pool gives nothing; the tile then simply has no fake
// tile there, since users of the handles test them.
GameObject* PlatformController::SpawnFakeTile(Vector3 position) {
    Pool* pool = Pool::Instance();
    if (!pool) return nullptr;
    GameObject* fake = pool->Take(Pool::PlatformDead, position, false);
    if (fake) fake->name = "Platform Dead ";
    return fake;
}

void PlatformController::SetStarMarker(int count) {
    starCount = count;
    for (auto& burst : starBursts) LevelEffects::Hide(burst.Get());
    for (size_t i = 0; i < starMarkers.size(); ++i) {
        GameObject* marker = starMarkers[i].Get();
        if (!marker) continue;
        // A count outside 1 to 3 hides every marker, and the same test keeps the layout index
        // count - 1 within 0 to 2.
        const bool shown = count >= 1 && count <= 3 && static_cast<int>(i) < count;
        marker->SetActive(shown);
        if (shown) marker->transform().SetLocalPosition(kStarLayouts[static_cast<size_t>(count - 1)][i]);
    }
}

void PlatformController::SetPercentMarker(int percent) {
    percentShown = percent;  // before the marker wakes: its view shows this value
    SetActive(percentMarker, true);
    if (auto* label = percentLabel.Get()) {
        char text[16];
        // One byte is held back for the percent sign. The longest int takes 11 characters, so the
        // conversion fits in the 15 offered.
        auto [end, ec] = std::to_chars(text, text + sizeof(text) - 1, percent);
        *end++ = '%';
        label->SetText(std::string_view(text, static_cast<size_t>(end - text)));
    }
}

void PlatformController::SetGem(bool on) {
    hasGem = on;
    SetActive(gem, on);
    LevelEffects::Hide(gemBurst.Get());
}

void PlatformController::CollectStars() {
    for (int i = 0; i < starCount && i < 3; ++i) {
        GameObject* marker = starMarkers[static_cast<size_t>(i)].Get();
        // An inactive marker was already collected, so its burst is not played again.
        if (!marker || !marker->activeSelf()) continue;
        marker->SetActive(false);
        if (GameObject* burst = starBursts[static_cast<size_t>(i)].Get()) {
            burst->transform().SetLocalPosition(marker->transform().localPosition());
            LevelEffects::Play(burst);
        }
    }
}

void PlatformController::CollectGem() {
    GameObject* g = gem.Get();
    if (g) g->SetActive(false);
    if (GameObject* burst = gemBurst.Get()) {
        if (g) burst->transform().SetLocalPosition(g->transform().localPosition());
        LevelEffects::Play(burst);
    }
    PlayerStore::AddGems(1);
}

// Empties the caller's handle at once, so a second call does nothing, and keeps its own handle to
// switch the object off after the fall.
void PlatformController::DropFakeTile(Handle<GameObject>& fake) {
    GameObject* f = fake.Get();
    fake.Reset();
    if (!f) return;
    Vector3 p = f->transform().localPosition();
    Handle<GameObject> dropped(f);
    Tween::LocalMove(f->transform(), {p.x, kDropY, p.z}, kDropSeconds).OnComplete([dropped] {
        if (GameObject* o = dropped.Get()) o->SetActive(false);
    });
}

// Removes what makes the tile hard, according to its mode: two fake tiles vanish at once, a single
// one falls, and a swaying tile stops at its current x.
void PlatformController::ClearHazards() {
    switch (mode) {
        case TileMode::StraightWith2Dead:
            SetActive(fakeTileA, false);
            SetActive(fakeTileB, false);
            fakeTileA.Reset();
            fakeTileB.Reset();
            break;
        case TileMode::StraightWith1Dead:
            if (GameObject* f = fakeTileA.Get()) {
                Vector3 p = f->transform().localPosition();
                Tween::LocalMove(f->transform(), {p.x, kDropY, p.z}, kDropSeconds);
            }
            fakeTileA.Reset();
            break;
        case TileMode::MoveWithCurver: StopSway(); break;
        default: break;
    }
}

void PlatformController::Shake() {
    // With the trigger off the tile takes no further landing until OnPoolSpawn enables it again.
    if (auto* t = trigger_.Get()) t->enabled = false;
    if (GameObject* b = body.Get()) Tween::PunchPosition(b->transform(), {0, -0.8f, 0}, 0.4f, 2, 1.0f);
}

void PlatformController::LateUpdate() {
    // The gem takes precedence: on a tile with both, the stars do not spin.
    if (hasGem) {
        if (GameObject* g = gem.Get()) g->transform().Rotate({0, 0, kMarkerSpin});
    } else if (starCount > 0) {
        for (auto& marker : starMarkers)
            if (GameObject* m = marker.Get()) m->transform().Rotate({0, 0, kMarkerSpin});
    }
}

void PlatformController::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player")) return;
    GameController* game = GameController::Instance();
    if (game && game->isDead) return;
    auto* jumpable = gameObject().GetComponent<Jumpable>();
    if (!jumpable || jumpable->node.Id == 0) return;  // the first tile scores nothing

    // The target comes from baseScale rather than the current scale, so repeated landings do not
    // compound.
    if (GameObject* t = top.Get()) Tween::Scale(t->transform(), baseScale * 1.33f, 0.5f);
    onLanded.Raise();
    // Only the sideways distance counts: a ball at x = 0.42 on a tile at 0.5 is 0.08 off, which is
    // perfect when perfectRadius is at least that.
    const bool perfect = std::fabs(transform().position().x - other.transform().position().x) <= perfectRadius;
    // Listeners run while the fake tiles, stars and gem are still in place; those are handled
    // below.
    LandingEvents::RaiseLanded(perfect);
    if (perfect) onPerfect.Raise();
    DropFakeTile(fakeTileA);
    DropFakeTile(fakeTileB);
    if (starCount > 0) CollectStars();
    if (hasGem) CollectGem();
}

}  // namespace Tonvale
