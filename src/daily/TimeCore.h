#pragma once
// Base of the day clocks (the daily gift chain, the daily quests): one live clock per kind T,
// found or made on first use, the first one created wins and, with isSingleton, survives scene
// changes. `now` is read from the device clock once, then advanced with each frame's unscaled time
// (it runs while the game is paused or slowed) and read again whenever the app comes back from the
// background, so time spent away counts at once.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Time.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"
#include "platform/device/DeviceClock.h"
#include "platform/storage/PlayerPrefs.h"

namespace Tonvale {

using TimePoint = Engine::DeviceClock::TimePoint;
using TimeSpan = std::chrono::system_clock::duration;

// The test shift in whole hours both day clocks read and write.
inline constexpr const char* kDebugTimeKey = "DebugTime";

// "HH:mm:ss" of a span: the hours component only (whole days are not shown), so a span of
// 1 d 2 h 3 min 4 s reads 02:03:04. A negative span shows its magnitude. Written into out, which
// keeps a view's countdown from allocating; the string form is the same text.
inline void FormatDayCountdown(int64_t totalSeconds, char (&out)[16]) {
    const int64_t total = totalSeconds < 0 ? -totalSeconds : totalSeconds;
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", static_cast<int>(total / 3600 % 24),
                  static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
}

inline std::string FormatDayCountdown(TimeSpan span) {
    using namespace std::chrono;
    char text[16];
    FormatDayCountdown(duration_cast<seconds>(span < TimeSpan::zero() ? -span : span).count(), text);
    return text;
}

template <class T>
class TimeCore : public Engine::Behaviour {
public:
    using OnInitialize = std::function<void(bool error, const std::string& message)>;

    static T* instance() {
        if (T* known = instance_.Get()) return known;
        if (T* found = Engine::World::FindObjectOfType<T>()) {
            instance_ = Engine::Handle<T>(found);
            return found;
        }
        auto& object = Engine::GameObject::Create("[" + Engine::TypeName<T>() + "]");
        return &object.template AddComponent<T>();  // its Awake registers it
    }
    static bool HasInstance() { return instance_.IsValid(); }

    bool isSingleton = true;
    Engine::Event<bool, std::string> onInitialize;
    bool isInitialized = false;
    std::string errorMessage;
    bool isErrorConnect = false;
    TimePoint now{};
    TimeSpan debugTime{};  // whole hours, added to now in every day computation

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* known = instance_.Get(); known && known != self) {
            Engine::GameObject::Destroy(gameObject());  // the first one wins
            return;
        }
        instance_ = Engine::Handle<T>(self);
        if (isSingleton) Engine::GameObject::DontDestroyOnLoad(gameObject());
    }

    void OnApplicationPause(bool paused) override {
        if (!paused) RefreshTime();
    }

    void InitializeDate() {
        RefreshTime();
        isInitialized = true;
    }
    // Once per frame however many views call it. A move of the device clock's shift (a test or
    // script clock step) carries over at once, as it would on a phone whose clock was changed.
    virtual void TickTime() {
        if (!isInitialized || Engine::Time::frameCount() == tickedFrame_) return;
        tickedFrame_ = Engine::Time::frameCount();
        const auto shift = Engine::DeviceClock::Shift();
        now += std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(Engine::Time::unscaledDeltaTime())) +
               (shift - shift_);
        shift_ = shift;
    }
    void RefreshTime() {
        now = Engine::DeviceClock::Now();
        shift_ = Engine::DeviceClock::Shift();
    }
    static std::string GetFormattedTime(TimeSpan span) { return FormatDayCountdown(span); }

    void LoadDebugTime() { debugTime = std::chrono::hours(Engine::PlayerPrefs::GetInt(kDebugTimeKey, 0)); }
    int DebugHours() const {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(debugTime).count());
    }
    TimePoint ShiftedNow() const { return now + debugTime; }

protected:
    // The clock's first frame: date, then (unless an error is flagged) the shift and the derived
    // class's day check, then the listeners.
    void InitializeTimer() {
        InitializeDate();
        if (isErrorConnect) {
            onInitialize.Raise(true, errorMessage);
            return;
        }
        LoadDebugTime();
        EvaluateDay();
        onInitialize.Raise(false, std::string());
    }
    virtual void EvaluateDay() = 0;

    static inline Engine::Handle<T> instance_{};

private:
    std::chrono::seconds shift_{};
    int64_t tickedFrame_ = -1;
};

}  // namespace Tonvale
