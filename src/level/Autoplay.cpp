#include "level/Autoplay.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <thread>

#include "level/CharacterController.h"
#include "level/GameController.h"
#include "level/GenMap.h"
#include "level/Jumpable.h"
#include "level/PlatformController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/net/Http.h"
#include "platform/ui/Screen.h"

namespace Tonvale {

using Engine::GameObject;
using Engine::Input;
using Engine::Vector2;

namespace {
constexpr float kOffTrackX = 3.0f;    // units: far beside every lane
constexpr float kSteerStart = 0.15f;  // share of a hop before the finger moves toward the next tile
constexpr float kSteerEnd = 0.6f;     // share of a hop by which it is over the next tile
}  // namespace

std::optional<Autoplay::Options> Autoplay::Parse(std::string_view text) {
    Options options;
    if (text == "perfect") return options;
    if (text == "good") {
        options.mode = Mode::Good;
        return options;
    }
    constexpr std::string_view miss = "miss:";
    if (text.substr(0, miss.size()) == miss) {
        const std::string_view number = text.substr(miss.size());
        int n = -1;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        if (ec != std::errc() || end != number.data() + number.size() || n < 0) return std::nullopt;
        options.mode = Mode::Miss;
        options.missAfter = n;
        return options;
    }
    return std::nullopt;
}

Autoplay::Autoplay(Options options) : options_(options) {
    hook_ = Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, [this] { Tick(); });
}

Autoplay::~Autoplay() {
    if (hook_) Engine::World::RemoveHook(hook_);
    Release();  // a finger left down would carry its touch start into the next one
}

bool Autoplay::Find() {
    if (!ball_) ball_ = Engine::World::FindObjectOfType<CharacterController>();
    if (!game_) {
        game_ = Engine::World::FindObjectOfType<GameController>();
        // Each play scene has its own controller: a new one is a new run.
        if (game_) {
            ++runs_;
            deathsSeen_ = 0;
            lifeStartLandings_ = 0;
        }
    }
    if (!map_) map_ = Engine::World::FindObjectOfType<GenMap>();
    return ball_ && game_ && map_;
}

void Autoplay::Press(Vector2 position) {
    finger_ = position;
    if (fingerDown_) {
        Input::InjectTouchMove(0, position);
    } else {
        Input::InjectTouchDown(0, position);
        fingerDown_ = true;
    }
}

void Autoplay::Release() {
    if (!fingerDown_) return;
    Input::InjectTouchUp(0, finger_);
    fingerDown_ = false;
}

float Autoplay::TileX(const Jumpable& tile) const {
    const float x = tile.transform().position().x;
    if (options_.mode != Mode::Good) return x;
    // Off the centre toward the outside, unless a fake tile waits on that side.
    float side = x >= 0 ? 1.0f : -1.0f;
    if (auto* platform = tile.gameObject().GetComponent<PlatformController>()) {
        for (const auto& fake : {platform->fakeTileA, platform->fakeTileB}) {
            GameObject* f = fake.Get();
            if (!f) continue;
            const float dx = f->transform().position().x - x;
            if (std::fabs(dx) < 0.75f && dx * side > 0) side = -side;
        }
    }
    return x + side * options_.goodOffset;
}

bool Autoplay::Missing(const CharacterController& ball) const {
    return options_.mode == Mode::Miss && runs_ <= 1 && ball.landings - lifeStartLandings_ >= options_.missAfter;
}

float Autoplay::DesiredX(const CharacterController& ball) const {
    if (Missing(ball)) return kOffTrackX;
    const Jumpable* current = ball.CurrentTile();
    const Jumpable* next = ball.NextTile();
    if (!next) return ball.targetX;
    if (!current || current == next) return TileX(*next);
    // Like a finger: leave the tile first (its fake tiles stand beside it), be over the next one
    // well before the ball comes down.
    // From the clock and the hop as the last landing set it up (the ball's own progress is a frame old).
    const float length = ball.hopEnd.z - ball.hopStart.z;
    const float progress = length > 0 ? (game_->distance - ball.hopStart.z) / length : 1.0f;
    const float s = Engine::Mathf::Clamp01((progress - kSteerStart) / (kSteerEnd - kSteerStart));
    return Engine::Mathf::Lerp(TileX(*current), TileX(*next), s);
}

void Autoplay::Tick() {
    if (!Find()) {
        Release();
        return;
    }
    CharacterController& ball = *ball_;
    GameController& game = *game_;
    // A continue gives a new ball life: the miss counts landings from there.
    if (game.deathCount != deathsSeen_) {
        deathsSeen_ = game.deathCount;
        lifeStartLandings_ = ball.landings;
    }
    const Vector2 centre{static_cast<float>(Engine::Screen::width()) * 0.5f,
                         static_cast<float>(Engine::Screen::height()) * 0.3f};
    if (game.isPlaying && !game.isFinishing) {
        if (!fingerDown_) {
            Press(centre);
            return;
        }
        if (!ball.wasTouching) return;  // the ball has not taken the touch start yet
        const float gain = ball.unitsPerPixel * ball.sensitivity;
        if (gain <= 0) return;
        const float x = ball.touchStart.x + (DesiredX(ball) - ball.xAtTouchStart) / gain;
        Press({x, finger_.y});
        return;
    }
    GameObject* panel = game.tapToStartPanel.Get();
    const bool waiting = map_->isLevelReady && !game.isFinishing && panel && panel->activeInHierarchy();
    if (!waiting) {
        overlayFrames_ = 0;
        Release();
        return;
    }
    if (++overlayFrames_ <= options_.settleFrames) return;
    // The launch's downloads finish before the bot starts, so what play allocates is play's own.
    // A headless frame takes microseconds, so the wait gives the network real time frame by frame
    // and costs the run little game time.
    if (Engine::Http::ActiveCount() > 0 && overlayFrames_ <= options_.settleFrames + options_.networkWaitFrames) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return;
    }
    // A fresh touch starts the run: lift the finger for a frame first if it is down.
    if (fingerDown_) {
        Release();
        return;
    }
    Press(centre);
    ++taps_;
    overlayFrames_ = 0;
}

}  // namespace Tonvale
