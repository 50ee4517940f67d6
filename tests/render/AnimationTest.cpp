// Curves in every wrap mode and animator states; no GPU needed.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

namespace {
// Both ends get the same mode, so one parameter covers times before the first key and after the
// last.
AnimationCurve Ramp(WrapMode mode) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 4);  // value = 2t on [0, 2]
    c.preWrapMode = c.postWrapMode = mode;
    return c;
}
}  // namespace

struct WrapCase {
    WrapMode mode;
    float time, expected;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << "mode " << static_cast<int>(c.mode) << " at " << c.time; }

class CurveWrapTest : public ::testing::TestWithParam<WrapCase> {};

// The curve is 2t over a period of 2, so the expected value is twice the time after wrapping.
TEST_P(CurveWrapTest, EvaluatesOutsideAndInsideTheKeys) {
    const WrapCase c = GetParam();
    EXPECT_NEAR(Ramp(c.mode).Evaluate(c.time), c.expected, 1e-4f);
}

// Loop takes 2.5 to 0.5 (value 1) and -0.5 to 1.5 (value 3). PingPong runs backwards in every
// second period: 2.5 mirrors to 1.5 (value 3), 3.5 to 0.5 (value 1), and -0.5 to 0.5 (value 1).
// Clamp holds the nearest end, 4 or 0.
INSTANTIATE_TEST_SUITE_P(AllModes, CurveWrapTest,
                         ::testing::Values(WrapCase{WrapMode::Clamp, 1.0f, 2.0f}, WrapCase{WrapMode::Clamp, 5.0f, 4.0f},
                                           WrapCase{WrapMode::Clamp, -1.0f, 0.0f}, WrapCase{WrapMode::Loop, 2.5f, 1.0f},
                                           WrapCase{WrapMode::Loop, -0.5f, 3.0f}, WrapCase{WrapMode::Loop, 4.25f, 0.5f},
                                           WrapCase{WrapMode::PingPong, 2.5f, 3.0f},
                                           WrapCase{WrapMode::PingPong, 3.5f, 1.0f},
                                           WrapCase{WrapMode::PingPong, -0.5f, 1.0f}));

TEST(AnimationCurveTest, HermiteHonoursTangents) {
    // Flat tangents: smoothstep, value 0.5 at the middle, slow at the ends.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    // Smoothstep is 3t² - 2t³, so 0.03 - 0.002 = 0.028 at 0.1.
    EXPECT_NEAR(ease.Evaluate(0.1f), 0.028f, 1e-3f);
    // Out tangent 4 at the first key overshoots a straight line early on.
    AnimationCurve steep({{0, 0, 0, 4}, {1, 1, 0, 0}});
    // The tangent adds 4 × 0.140625 and the end value adds 0.15625, about 0.72 in all, where a
    // straight line would be at 0.25.
    EXPECT_GT(steep.Evaluate(0.25f), 0.5f);
    // Infinite tangent: a step.
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
    // The left key's value holds right up to the next key's time, and at that time the new value
    // applies exactly.
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    // Keys added out of order are kept sorted.
    AnimationCurve c;
    c.AddKey(2, 2);
    c.AddKey(0, 0);
    c.AddKey(1, 1);
    // The three keys lie on one line, so 1.5 comes out only if they were sorted by time.
    EXPECT_NEAR(c.Evaluate(1.5f), 1.5f, 1e-4f);
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
    }
    void TearDown() override { World::Reset(); }
    // Each step lasts 0.1 s, so step counts below are tenths of a second.
    HeadlessDriver driver{0.1f};
};

TEST_F(AnimatorTest, PlaysNamedStatesOnceOrLooping) {
    GameObject& o = GameObject::Create("Stars");
    GameObject& star = GameObject::Create("Star1", &o.transform());
    auto& sr = star.AddComponent<SpriteRenderer>();
    auto& anim = o.AddComponent<Animator>();
    AnimationState show{"Show1Star", 1.0f, false};
    // A track names the child it moves. The empty name used for the rotation track further down
    // stands for the animator's own object.
    AnimationTrack scale{"Star1", AnimationProperty::Scale};
    for (auto& c : scale.curves) c = AnimationCurve::Linear(0, 0, 1, 1);
    AnimationTrack alpha{"Star1", AnimationProperty::Alpha};
    alpha.curves[0] = AnimationCurve::Linear(0, 0, 1, 1);
    show.tracks = {scale, alpha};
    anim.AddState(show);
    AnimationState spin{"Spin", 1.0f, true};
    AnimationTrack rot{"", AnimationProperty::Rotation};
    // The curves are the x, y and z angles; only z turns, through 360 degrees in the state's 1 s.
    rot.curves[0] = rot.curves[1] = AnimationCurve::Constant(0);
    rot.curves[2] = AnimationCurve::Linear(0, 0, 1, 360);
    spin.tracks = {rot};
    anim.AddState(spin);

    anim.Play("Show1Star");
    // 0.4 s into a 1 s ramp from 0 to 1 gives 0.4 for both scale and alpha.
    driver.Step(4);
    EXPECT_NEAR(star.transform().localScale().x, 0.4f, 1e-4f);
    EXPECT_NEAR(sr.color.a, 0.4f, 1e-4f);
    // 11 steps in all, 0.1 s past the end of a state that does not loop.
    driver.Step(7);
    EXPECT_FLOAT_EQ(star.transform().localScale().x, 1.0f);  // holds the last frame
    EXPECT_TRUE(anim.isFinished());
    EXPECT_FALSE(anim.IsPlaying("Show1Star"));

    anim.Play("Spin");
    driver.Step(13);  // 1.3 s: looped once
    EXPECT_TRUE(anim.IsPlaying("Spin"));
    // The time is the fraction of the current round, so 1.3 s reads as 0.3 and the angle is 0.3 ×
    // 360 = 108.
    EXPECT_NEAR(anim.normalizedTime(), 0.3f, 1e-3f);
    EXPECT_NEAR(o.transform().localEulerAngles().z, 108.0f, 0.1f);
}
