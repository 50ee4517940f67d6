#pragma once
// Plays named states made of keyframed tracks: position, rotation (Euler degrees), scale, alpha,
// colour (of the target's renderer) and sprite swaps. A state loops or plays once and then holds
// its last frame (or moves on to `next`). Tracks may address a child by path ("Star1/Icon").
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/AnimationCurve.h"

namespace Engine {

class Sprite;

enum class AnimationProperty { Position, Rotation, Scale, Alpha, Color, Sprite };

struct AnimationTrack {
    std::string path;  // child path from the animator's object; empty = itself
    AnimationProperty property = AnimationProperty::Position;
    AnimationCurve curves[4];  // x y z (position, rotation, scale), r g b a (colour), [0] alpha
    std::vector<std::pair<float, std::shared_ptr<Engine::Sprite>>> sprites;  // (time, sprite), in time order
};

struct AnimationState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    float speed = 1.0f;
    std::string next;  // state to play when a once-state ends (empty: hold)
    std::vector<AnimationTrack> tracks;
};

class Animator final : public Behaviour {
public:
    bool updateUnscaled = false;  // advance with unscaled time
    std::string defaultState;     // played when the animator starts, if set
    // Alpha and colour go to the target's SpriteRenderer (else any Renderer's tint); a UI element
    // can take them instead through this callback (path, colour with alpha).
    std::function<void(const std::string& path, Engine::Color color, bool alphaOnly)> applyColor;

    void AddState(AnimationState state);
    bool HasState(std::string_view name) const;
    // Starts a state from the beginning (or at normalisedTime). Unknown names log and do nothing.
    void Play(std::string_view name, float normalizedTime = 0);
    bool IsPlaying(std::string_view name) const;
    const std::string& currentState() const;
    float normalizedTime() const;
    bool isFinished() const { return finished_; }
    // Applies the current state at its current time (also what Update does after advancing).
    void Sample();

    void Start() override;
    void Update() override;

private:
    const AnimationState* Current() const;
    std::vector<AnimationState> states_;
    int current_ = -1;
    float time_ = 0;
    bool finished_ = false;
};

}  // namespace Engine
