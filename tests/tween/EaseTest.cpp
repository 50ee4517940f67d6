/*
 * Samples Easing::Evaluate and compares it with known values of the curves, with the exact ends
 * each curve must hit, and with the range it may leave in between. The tests share only a constant
 * table and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using Engine::Ease;
using Engine::Easing;

namespace {

struct Point {
    Ease ease;
    float t;
    // For example, InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and its mirror at 0.75 is 1 - 0.0625
    // = 0.9375.
    float expected;
};

// Values of the closed forms at known points.
constexpr Point kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 2.25f / 2.75f, 0.9375f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

}  // namespace

TEST(EaseTest, KnownPoints) {
    for (const Point& p : kPoints)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5f)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // Runs up to Ease::Count, so a curve added before it is covered without a change here. The
    // comparison is exact: an end of 0.99999 fails.
    for (int e = 0; e < static_cast<int>(Ease::Count); ++e) {
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << "ease " << e;
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << "ease " << e;
    }
}

TEST(EaseTest, BackAndElasticLeaveTheUnitRangeBounceDoesNot) {
    // bounceMin starts at 1 and the maxima at 0, so that real samples replace them.
    float outBackMax = 0, inBackMin = 0, elasticMax = 0, bounceMin = 1, bounceMax = 0;
    // The ends 0 and 1 are left out, as the test above fixes them.
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.0f;
        outBackMax = std::max(outBackMax, Easing::Evaluate(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, Easing::Evaluate(Ease::InBack, t));
        elasticMax = std::max(elasticMax, Easing::Evaluate(Ease::OutElastic, t));
        bounceMin = std::min(bounceMin, Easing::Evaluate(Ease::OutBounce, t));
        bounceMax = std::max(bounceMax, Easing::Evaluate(Ease::OutBounce, t));
    }
    EXPECT_NEAR(outBackMax, 1.1f, 0.01f) << "overshoot 1.70158 peaks about 10 % past the end";
    // InBack is OutBack mirrored, so it dips as far below 0 as the other rises above 1.
    EXPECT_NEAR(inBackMin, -0.1f, 0.01f);
    EXPECT_GT(elasticMax, 1.0f);
    EXPECT_GE(bounceMin, 0.0f);
    EXPECT_LE(bounceMax, 1.0f);
}
