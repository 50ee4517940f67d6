/*
 * Advances one current state through time and writes its tracks to the object, its children or a
 * colour callback. Play picks the state and rewinds it, Update moves time_ on, and both end in
 * Sample, which evaluates the tracks at time_. The states live in one vector and current_ is an
 * index into it, -1 until something has been played.
 */
#include "platform/render/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Engine {

// A state of the same name is replaced in its slot, so current_ stays valid; if it is the one
// playing, the new version goes on from the present time_.
void Animator::AddState(AnimationState state) {
    for (AnimationState& s : states_)
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    states_.push_back(std::move(state));
}

bool Animator::HasState(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return true;
    return false;
}

void Animator::Play(std::string_view name, float normalizedTime) {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) {
            current_ = static_cast<int>(i);
            // The argument is a fraction of the length: 0.5 of a 2 second state starts at 1
            // second.
            time_ = normalizedTime * states_[i].length;
            finished_ = false;
            Sample();
            return;
        }
    Debug::LogWarning("[Render] Animator on " + gameObject().name + " has no state " + std::string(name));
}

// The pointer leads into states_, so it must not be kept across AddState, which may move the
// elements.
const AnimationState* Animator::Current() const {
    return current_ >= 0 ? &states_[static_cast<size_t>(current_)] : nullptr;
}

bool Animator::IsPlaying(std::string_view name) const {
    const AnimationState* s = Current();
    return s && s->name == name && !finished_;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    const AnimationState* s = Current();
    return s ? s->name : none;
}

float Animator::normalizedTime() const {
    const AnimationState* s = Current();
    return s && s->length > 0 ? time_ / s->length : 0.0f;
}

void Animator::Start() {
    // A state played before Start is left running.
    if (current_ < 0 && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    const AnimationState* s = Current();
    if (!s || finished_) return;
    time_ += (updateUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime()) * s->speed;
    if (time_ >= s->length) {
        if (s->loop && s->length > 0) {
            // Keeps the overshoot: 2.3 seconds in a 2 second loop goes on at 0.3.
            time_ = Mathf::Repeat(time_, s->length);
        } else {
            // Pins the time so the last frame is applied exactly, however far the step overshot.
            time_ = s->length;
            Sample();
            // Must be set before Play, which clears it for the next state. If `next` names no
            // state, this one stays finished and holds.
            finished_ = true;
            if (!s->next.empty()) Play(s->next);
            return;
        }
    }
    Sample();
}

void Animator::Sample() {
    const AnimationState* s = Current();
    if (!s) return;
    for (const AnimationTrack& track : s->tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        // A path that finds no child skips its track, even when applyColor is set.
        if (!target) continue;
        auto v3 = [&] {
            return Vector3{track.curves[0].Evaluate(time_), track.curves[1].Evaluate(time_),
                           track.curves[2].Evaluate(time_)};
        };
        switch (track.property) {
            case AnimationProperty::Position: target->SetLocalPosition(v3()); break;
            case AnimationProperty::Rotation: target->SetLocalEulerAngles(v3()); break;
            case AnimationProperty::Scale: target->SetLocalScale(v3()); break;
            case AnimationProperty::Alpha:
            case AnimationProperty::Color: {
                const bool alphaOnly = track.property == AnimationProperty::Alpha;
                Color c = alphaOnly ? Color(1, 1, 1, track.curves[0].Evaluate(time_))
                                    : Color(track.curves[0].Evaluate(time_), track.curves[1].Evaluate(time_),
                                            track.curves[2].Evaluate(time_), track.curves[3].Evaluate(time_));
                if (applyColor) {
                    applyColor(track.path, c, alphaOnly);
                    break;
                }
                Renderer* r = target->gameObject().GetComponent<Renderer>();
                if (!r) break;
                r->color = alphaOnly ? r->color.WithAlpha(c.a) : c;
                break;
            }
            case AnimationProperty::Sprite: {
                auto* sr = target->gameObject().GetComponent<SpriteRenderer>();
                if (!sr || track.sprites.empty()) break;
                // The last sprite whose time has come wins: with times 0, 0.5 and 1, time 0.7
                // shows the second. Before the first time the first sprite is used.
                const std::shared_ptr<Engine::Sprite>* chosen = &track.sprites.front().second;
                for (const auto& [t, sprite] : track.sprites)
                    if (t <= time_) chosen = &sprite;
                sr->sprite = *chosen;
                break;
            }
        }
    }
}

}  // namespace Engine
