#pragma once
// Resumable routines as C++20 coroutines, started on a behaviour and resumed by the runtime:
//
//   Routine FadeOut(Handle<Image> image) {
//       co_await WaitForSeconds{0.3f};
//       co_await request;              // any std::shared_ptr<AsyncOperation>
//   }
//   StartRoutine(FadeOut(image));
//
// A routine runs at once up to its first wait. It stops when its owner is disabled, deactivated or
// destroyed, or when stopped by id.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/AsyncOperation.h"

namespace Engine {

class Behaviour;

struct NextFrame {};   // resume after the next frame's updates
struct EndOfFrame {};  // resume after this frame is rendered
struct WaitForSeconds {
    float seconds;
};  // scaled time: pauses while time scale is 0
struct WaitForSecondsRealtime {
    float seconds;
};  // real time: runs while time scale is 0
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

using RoutineId = uint64_t;

class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Scaled, Realtime, Until, While, Async, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;                        // Scaled / Realtime target
        std::function<bool()> condition;            // Until / While
        std::shared_ptr<AsyncOperation> operation;  // Async
        RoutineId child = 0;                        // Child

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // no exception crosses a behaviour

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(EndOfFrame);
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        Awaiter await_transform(std::shared_ptr<AsyncOperation> op);
        template <class Op>
        requires std::is_base_of_v<AsyncOperation, Op> Awaiter await_transform(std::shared_ptr<Op> op) {
            return await_transform(std::shared_ptr<AsyncOperation>(std::move(op)));
        }
        Awaiter await_transform(Routine child);  // runs the child to its end, on the same owner
    };

    Routine() = default;
    explicit Routine(HandleType h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    HandleType Release() {
        HandleType h = handle_;
        handle_ = {};
        return h;
    }
    bool IsValid() const { return static_cast<bool>(handle_); }

private:
    HandleType handle_{};
};

// The runtime's list of running routines.
class RoutineScheduler {
public:
    static RoutineId Start(Behaviour& owner, Routine routine);
    static void Stop(RoutineId id);
    static void StopAll(const Behaviour& owner);
    static bool IsRunning(RoutineId id);
    static void ResumeFrame();       // after the updates of a frame
    static void ResumeEndOfFrame();  // after rendering
    static size_t RunningCount();
    static void Clear();
};

}  // namespace Engine
