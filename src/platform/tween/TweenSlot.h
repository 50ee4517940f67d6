#pragma once
// Internal: one pooled tween or sequence. Not for use outside platform/tween.
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace Engine::detail {

inline constexpr uint32_t kNoSlot = 0xffffffffu;

// Every tweened type as four floats, so one interpolation serves float, Vector2, Vector3 and Color.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    TweenValue operator+(const TweenValue& o) const {
        return {{v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2], v[3] + o.v[3]}};
    }
    TweenValue operator-(const TweenValue& o) const {
        return {{v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2], v[3] - o.v[3]}};
    }
    TweenValue operator*(float s) const { return {{v[0] * s, v[1] * s, v[2] * s, v[3] * s}}; }

    static TweenValue Of(float f) { return {{f, 0, 0, 0}}; }
    static TweenValue Of(Vector2 p) { return {{p.x, p.y, 0, 0}}; }
    static TweenValue Of(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
    static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    float AsFloat() const { return v[0]; }
    Vector2 AsVector2() const { return {v[0], v[1]}; }
    Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
};

template <class T>
struct Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
};
using AnyAccessor =
    std::variant<std::monostate, Accessor<float>, Accessor<Vector2>, Accessor<Vector3>, Accessor<Color>>;

enum class SlotState : uint8_t { Free, Live, Dead };
enum class SlotKind : uint8_t { Tweener, Sequence };
// What a tweener writes: a transform channel of a GameObject target, or a getter/setter pair.
enum class Property : uint8_t { Custom, Position, LocalPosition, Rotation, LocalRotation, LocalScale };
enum class Effect : uint8_t { None, Punch, Shake };
// Known at creation, so the frame loop can see a pending destruction without a cast.
enum class TargetKind : uint8_t { None, GameObject, Component, Other };

enum class ItemOp : uint8_t { Append, Join, Insert, Interval, AppendCallback, InsertCallback };

struct SequenceItem {
    ItemOp op = ItemOp::Append;
    float insertAt = 0;  // Insert, InsertCallback: the given time; Interval: its length
    float at = 0;        // laid out: start on the sequence's timeline
    float span = 0;      // laid out: the child's delay and all its loops
    uint32_t child = kNoSlot;
    uint32_t childGeneration = 0;
    std::function<void()> callback;
};

struct TweenSlot {
    uint32_t generation = 1;
    SlotState state = SlotState::Free;
    SlotKind kind = SlotKind::Tweener;
    Property property = Property::Custom;
    Effect effect = Effect::None;
    LoopType loopType = LoopType::Restart;
    TargetKind targetKind = TargetKind::None;
    bool realTime = false;
    bool paused = false;
    bool relative = false;
    bool started = false;    // the delay has passed and OnStart fired
    bool captured = false;   // start and end values are known
    bool completed = false;  // the last loop ended (a child of a sequence may rewind and clear it)
    Handle<Object> target;
    uint32_t parent = kNoSlot;  // the sequence that drives this slot
    uint64_t bornPass = 0;      // update pass in which it was created: it waits for the next one

    float duration = 0;  // one loop; a sequence's laid-out length
    float delay = 0;
    int loops = 1;       // -1: endless
    double elapsed = 0;  // delay included
    EaseFunction ease = nullptr;

    TweenValue to;  // as given: end value, offset, punch vector or shake strength
    TweenValue start;
    TweenValue end;
    int vibrato = 10;
    float elasticity = 1;   // punch: how far it swings back past the start, 0..1
    float randomness = 90;  // shake: degrees of spread between two jolts, 0..180
    bool fadeOut = true;    // shake: jolts shrink towards the end
    uint32_t seed = 0;      // shake: per-tween noise

    AnyAccessor accessor;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Sequences.
    std::vector<SequenceItem> items;
    float head = -1;   // playhead on the timeline; -1 before the start of a forward pass
    int lastLoop = 0;  // the loop the playhead is in

    bool IsLive() const { return state == SlotState::Live; }
    bool HasTarget() const { return targetKind != TargetKind::None; }
    bool Endless() const { return loops < 0; }
    // Delay and every loop; an endless slot counts one loop.
    float Span() const { return delay + duration * static_cast<float>(loops < 1 ? 1 : loops); }
};

}  // namespace Engine::detail
