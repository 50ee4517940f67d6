#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "core/CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

// An empty world and no tweens; frames of exactly 1/8 s, so playheads land on exact values.
class TweenTest : public CoreTest {
protected:
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        CoreTest::SetUp();
        Engine::TweenEngine::Reset();
        driver.SetFixedDeltaTime(kFrame);
    }
    void TearDown() override {
        Engine::TweenEngine::Reset();
        CoreTest::TearDown();
    }
    void Play(float seconds) { driver.Step(static_cast<int>(std::lround(seconds / kFrame))); }
};

// A component with a float that counts its setter calls.
struct Dial final : Engine::Component {
    float value = 0;
    int sets = 0;
    float Get() const { return value; }
    void Set(float v) {
        value = v;
        ++sets;
    }
};

inline Engine::TweenHandle DialTo(Dial& dial, float to, float duration) {
    return Engine::Tween::To(
               dial, [&dial] { return dial.Get(); }, [&dial](float v) { dial.Set(v); }, to, duration)
        .SetEase(Engine::Ease::Linear);
}
