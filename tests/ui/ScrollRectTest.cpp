#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/ui/ScrollRect.h"
#include "ui/UiFixture.h"

namespace UiTest {
namespace {

using Engine::ScrollRect;
using Engine::Vector2;

// A 600×800 view in the middle of the screen over 3000 units of content: 2200 units of travel.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas();
        auto& view = Box("View", canvas, {0.5f, 0.5f}, {600, 800});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = &Element("Content", view, {0.5f, 1}, {600, 3000});
        scroll->content = content;
        driver.Step();
    }
    // A finger from (540, fromY) moving by dy per frame; lifted at the end when release is set.
    void Drag(float fromY, float dy, int frames, bool release = true) {
        driver.TouchDown({540, fromY});
        driver.Step();
        for (int i = 1; i <= frames; ++i) {
            driver.TouchMove({540, fromY + dy * i});
            driver.Step();
        }
        if (!release) return;
        driver.TouchUp({540, fromY + dy * frames});
        driver.Step();
    }
    float y() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(ScrollTest, InertiaCarriesOnAfterReleaseAndSlowsDown) {
    Drag(700, 40, 10);
    const float released = y();
    EXPECT_GT(released, 300);
    float speed = scroll->velocity().y;
    EXPECT_GT(speed, 1000);
    float last = released;
    for (int frame = 0; frame < 240; ++frame) {
        driver.Step();
        EXPECT_GE(y(), last);                            // keeps going the same way
        EXPECT_LE(scroll->velocity().y, speed + 1e-3f);  // never speeds up
        last = y();
        speed = scroll->velocity().y;
    }
    EXPECT_GT(y(), released + 200);
    EXPECT_EQ(scroll->velocity().y, 0);
}

struct EdgeCase {
    const char* name;
    ScrollRect::MovementType type;
    float dragDy;  // per frame, 10 frames; negative pulls the content down past its top
    float minDuring, maxDuring;
    float settled;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

const EdgeCase kEdgeCases[] = {
    {"elastic top stretches then springs back", ScrollRect::MovementType::Elastic, -40, -300, -50, 0},
    {"elastic bottom stretches then springs back", ScrollRect::MovementType::Elastic, 300, 2250, 2700, 2200},
    {"clamped top never passes the edge", ScrollRect::MovementType::Clamped, -40, 0, 0, 0},
    {"clamped bottom never passes the edge", ScrollRect::MovementType::Clamped, 300, 2200, 2200, 2200},
    {"unrestricted goes where the finger goes", ScrollRect::MovementType::Unrestricted, -40, -400, -300, -10000},
};

class ScrollEdges : public ScrollTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ScrollEdges, MovementTypeAtTheEnds) {
    const EdgeCase& c = GetParam();
    scroll->movementType = c.type;
    scroll->inertia = false;
    Drag(c.dragDy < 0 ? 1300 : 600, c.dragDy, 10, false);
    EXPECT_GE(y(), c.minDuring);
    EXPECT_LE(y(), c.maxDuring);
    const float during = y();
    driver.TouchUp({540, 0});
    driver.Step(120);
    if (c.settled == -10000)
        EXPECT_FLOAT_EQ(y(), during);
    else
        EXPECT_NEAR(y(), c.settled, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollEdges, ::testing::ValuesIn(kEdgeCases), [](const auto& p) {
    std::string n = p.param.name;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST_F(ScrollTest, NormalizedPositionReadsAndWritesAndReportsChanges) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top shown
    std::vector<float> reported;
    scroll->onValueChanged.Subscribe([&](Vector2 n) { reported.push_back(n.y); });
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(y(), 0.75f * 2200);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    driver.Step(3);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0], 0.25f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(y(), 2200);
}

}  // namespace
}  // namespace UiTest
