#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <ostream>

#include "platform/core/Input.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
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
        canvas = &MakeCanvas();
        auto& view = Box("View", *canvas, {0.5f, 0.5f}, {600, 800});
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

    Engine::Canvas* canvas = nullptr;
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

// A band pinned over the view's top: the content rests below it at the top and still reaches the
// view's bottom edge at the other end.
TEST_F(ScrollTest, ContentRestsBelowABandPinnedOverTheTop) {
    scroll->restInsetTop = 100;
    scroll->inertia = false;
    Drag(1300, -40, 10);
    driver.Step(120);
    EXPECT_NEAR(y(), -100, 1e-3f) << "pulled down past the top, it springs back below the band";
    Drag(600, 300, 10);
    driver.Step(120);
    EXPECT_NEAR(y(), 2200, 1e-3f);
}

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

// The mouse wheel over the view moves the content by whole notches and stops at its ends.
struct WheelCase {
    const char* name;
    float startY;    // content position before the wheel
    float notches;   // > 0 away from the player
    Vector2 at;      // the pointer
    float expected;  // content position after it
};
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

const WheelCase kWheelCases[] = {
    {"towards the player moves on down the list", 0, -2, {540, 960}, 240},
    {"away from the player goes back up", 1000, 3, {540, 960}, 640},
    {"away at the top stays at the top", 0, 2, {540, 960}, 0},
    {"towards at the bottom stops at the last item", 2100, -5, {540, 960}, 2200},
    {"a fraction of a notch from a touchpad moves a fraction", 0, -0.5f, {540, 960}, 60},
    {"outside the view nothing moves", 500, -2, {100, 100}, 500},
};

class WheelScroll : public ScrollTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelScroll, MovesTheListUnderThePointer) {
    const WheelCase& c = GetParam();
    content->SetAnchoredPosition({0, c.startY});
    driver.Step();
    driver.Wheel(c.at, {0, c.notches});
    driver.Step();
    EXPECT_FLOAT_EQ(y(), c.expected);
    driver.Step(30);  // no spring or inertia follows a wheel step
    EXPECT_FLOAT_EQ(y(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelScroll, ::testing::ValuesIn(kWheelCases), [](const auto& p) {
    std::string n = p.param.name;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

TEST_F(ScrollTest, APlainWheelTurnsASidewaysListAndTheSdlEventReadsTheWheelsOwnWay) {
    auto& chipsCanvas = MakeCanvas("Chips", 1);
    auto& view = Box("Row", chipsCanvas, {0.5f, 0}, {600, 100}, {0, 100});
    auto& row = view.gameObject().AddComponent<ScrollRect>();
    row.horizontal = true;
    row.vertical = false;
    auto& chips = Element("Chips", view, {0, 0.5f}, {3000, 100});
    chips.SetPivot({0, 0.5f});
    row.content = &chips;
    driver.Step();
    const float start = chips.anchoredPosition().x;

    // A wheel that reports itself flipped (natural scrolling) means the opposite of its numbers.
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e.wheel.preciseY = 2;
    e.wheel.mouseX = 540;
    e.wheel.mouseY = 1920 - 100;  // window rows count from the top
    ASSERT_TRUE(Engine::Input::HandleSdlEvent(e, 1080, 1920));
    EXPECT_FLOAT_EQ(Engine::Input::mouseScrollDelta().y, -2);
    EXPECT_EQ(Engine::Input::mousePosition(), (Vector2{540, 100}));
    driver.Wheel(Engine::Input::mousePosition(), Engine::Input::mouseScrollDelta());
    driver.Step();
    EXPECT_FLOAT_EQ(chips.anchoredPosition().x, start - 2 * row.scrollSensitivity);  // on to the right
    EXPECT_FLOAT_EQ(y(), 0);  // the list behind the row is not under the pointer
}

// A bar pinned over the list: the items show, and take taps, only below the bar's bottom edge.
TEST_F(ScrollTest, AMaskWithAnEdgeClipsItsChildrenBelowThatEdge) {
    auto& bar = Element("Bar", *canvas, {0.5f, 0.5f}, {600, 100}, {0, 300});  // bottom edge at y 1210
    auto& item = Element("Item", *content, {0.5f, 1}, {600, 300});
    auto& clip = item.gameObject().AddComponent<Engine::RectMask>();
    clip.below = &bar;
    auto& face = Box("Face", item, {0.5f, 0.5f}, {600, 300});
    driver.Step();
    // The item spans y 1060..1360 on screen: the part over and above the bar is cut away.
    const Engine::Rect cut = clip.ClipOf(item);
    EXPECT_FLOAT_EQ(cut.yMin(), 1060);
    EXPECT_FLOAT_EQ(cut.yMax(), 1210);
    EXPECT_EQ(Engine::UiSystem::Raycast({540, 1100}), &face.gameObject());
    EXPECT_NE(Engine::UiSystem::Raycast({540, 1300}), &face.gameObject());
    // Scrolled wholly under the bar, nothing of it is left.
    content->SetAnchoredPosition({0, 400});
    driver.Step();
    EXPECT_FLOAT_EQ(clip.ClipOf(item).height, 0);
    EXPECT_NE(Engine::UiSystem::Raycast({540, 1460}), &face.gameObject());
}

}  // namespace
}  // namespace UiTest
