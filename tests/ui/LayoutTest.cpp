/*
 * Checks where layout puts rectangles on the screen: anchors and pivots, canvas scaling, rotated
 * parents, layout groups and the safe area. The layout tests build a small tree with MakeCanvas,
 * Element and Box, configure it, run UiSystem::Layout() and only then read rectangles back, so a
 * setting has to be made before that call to count. Screen y grows upwards, so the top of a
 * rectangle is its yMax and stacked rows run down from there. Anchor and screen-shape cases come
 * from tables of expected pixels; the other tests work their numbers out in place.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/UiFixture.h"

namespace UiTest {
namespace {

using Engine::Rect;
using Engine::Vector2;

// Inputs are in canvas units, while expected is in pixels, with x and y at the lower-left corner.
// When the anchors are apart, sizeDelta is added to the span between them: in the insets case 600
// - 40 gives 560 wide and 400 - 20 gives 380 high.
struct AnchorCase {
    const char* name;
    int screenW, screenH;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // screen pixels
};
// gtest finds this overload through the argument's namespace and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

// The parent is a 600×400 panel centred on the reference screen (at 240..840, 760..1160).
const AnchorCase kAnchorCases[] = {
    {"centre point", 1080, 1920, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {490, 935, 100, 50}},
    {"bottom-left corner, pivot at its corner",
     1080,
     1920,
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 50},
     {10, 20},
     {250, 780, 100, 50}},
    {"top-right corner, pivot at its corner",
     1080,
     1920,
     {1, 1},
     {1, 1},
     {1, 1},
     {100, 50},
     {-10, -20},
     {730, 1090, 100, 50}},
    {"pivot moves the box, not the anchor",
     1080,
     1920,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 1},
     {100, 50},
     {0, 0},
     {540, 910, 100, 50}},
    {"stretched with insets", 1080, 1920, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {260, 770, 560, 380}},
    {"stretched horizontally, fixed height at the top",
     1080,
     1920,
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 80},
     {0, -10},
     {240, 1070, 600, 80}},
    {"anchors spanning the middle half",
     1080,
     1920,
     {0.25f, 0.25f},
     {0.75f, 0.75f},
     {0.5f, 0.5f},
     {0, 0},
     {20, 0},
     {410, 860, 300, 200}},
    {"half-size screen scales everything by 0.5",
     540,
     960,
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 50},
     {10, 20},
     {125, 390, 50, 25}},
};

class AnchorLayout : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayout, RectangleOnScreen) {
    const AnchorCase& c = GetParam();
    Engine::Screen::SetSizeOverride(c.screenW, c.screenH);
    auto& canvas = MakeCanvas();
    // On the half-size screen this panel covers 120..420 by 380..580, and the child's offset of
    // (10, 20) shrinks to (5, 10), which gives the expected corner (125, 390).
    auto& panel = Element("Panel", canvas, {0.5f, 0.5f}, {600, 400});
    // The anchor and the 1×1 size are placeholders: the four setters below replace them, so the
    // case alone decides the rectangle.
    auto& child = Element("Child", panel, {0.5f, 0.5f}, {1, 1});
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);
    Engine::UiSystem::Layout();
    Rect r = child.ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);
    // The Transform follows: its world position is the pivot on screen.
    Engine::Vector3 p = child.transform().position();
    // For the top-right case this is 730 + 1 * 100 = 830 and 1090 + 1 * 50 = 1140, the panel's
    // corner (840, 1160) moved by (-10, -20).
    EXPECT_NEAR(p.x, c.expected.x + c.pivot.x * c.expected.width, 0.01f);
    EXPECT_NEAR(p.y, c.expected.y + c.pivot.y * c.expected.height, 0.01f);
}

// gtest accepts only letters, digits and underscores in a case name, so "centre point" becomes
// "centre_point". Names must still differ after the replacement. The cast is needed because
// std::isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorLayout, ::testing::ValuesIn(kAnchorCases), [](const auto& p) {
    std::string n = p.param.name;
    for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// At 1440×1920 the width ratio is 1440 / 1080 = 1.333 and the height ratio is 1. A match of 0
// takes the first and 1 the second. Halfway the expected value is their geometric mean, about
// 1.155, not the arithmetic 1.167. The factor is read straight after each change, with no layout
// pass between.
TEST_F(UiTest, CanvasScalerMatchesWidthHeightOrBlend) {
    auto& canvas = MakeCanvas();
    Engine::Screen::SetSizeOverride(1440, 1920);
    canvas.scaleRule = Engine::Canvas::ScaleRule::MatchWidthOrHeight;
    canvas.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1440.0f / 1080);
    canvas.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    canvas.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(1440.0f / 1080), 1e-5f);
}

// The expand rule keeps the whole 1080×1920 reference on screen; wider than 9:16 the canvas lays
// out in a centred column at full height, while an element that fills the screen reaches the sides.
struct ShapeCase {
    int width, height;
    // The smaller of width / 1080 and height / 1920, so that neither side of the reference is cut:
    // 1536×2048 gives 1.422 and 1.067, and 1.067 is used.
    float scale;
    // 1080 * scale wide and centred: 1152 of 1536 pixels leaves 192 on either side. The edges are
    // whole pixels, so at 1920×1080 a width of 607.5 starting at 656.25 is expected as 608 from
    // 656.
    Rect column;  // screen pixels
};

constexpr ShapeCase kShapeCases[] = {
    {540, 960, 0.5f, {0, 0, 540, 960}},
    {1080, 2400, 1, {0, 0, 1080, 2400}},
    {1536, 2048, 2048.0f / 1920, {192, 0, 1152, 2048}},
    {1920, 1080, 0.5625f, {656, 0, 608, 1080}},
    {2048, 1536, 0.8f, {592, 0, 864, 1536}},
    {800, 960, 0.5f, {130, 0, 540, 960}},
};

TEST_F(UiTest, ExpandRuleKeepsTheReferenceOnScreenAndWideScreensGetAColumn) {
    for (const ShapeCase& c : kShapeCases) {
        // All shapes share one test, so the trace puts the screen size into a failure message.
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Screen::SetSizeOverride(c.width, c.height);
        auto& canvas = MakeCanvas();
        auto& bar = Box("Bar", canvas, {0.5f, 0}, {1080, 200}).rectTransform();  // a full-width bar at the bottom
        // With anchors at both sides, a sizeDelta.x of 0 means exactly as wide as the canvas's
        // column; only the height stays fixed, 200 units or 100 pixels at scale 0.5.
        bar.SetAnchors({0, 0}, {1, 0});
        bar.SetSizeDelta({0, 200});
        auto& backdrop = Element("Backdrop", canvas, {0.5f, 0.5f}, {10, 10});
        backdrop.Stretch();
        backdrop.fillsScreen = true;
        Engine::UiSystem::Layout();
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
        const Rect column = canvas.columnOnScreen();
        EXPECT_FLOAT_EQ(column.x, c.column.x);
        EXPECT_FLOAT_EQ(column.width, c.column.width);
        const Rect r = bar.ScreenRect();
        EXPECT_NEAR(r.x, c.column.x, 0.01f);
        EXPECT_NEAR(r.width, c.column.width, 0.01f);
        EXPECT_NEAR(r.height, 200 * c.scale, 0.01f);
        const Rect full = backdrop.ScreenRect();
        EXPECT_NEAR(full.x, 0, 0.01f);
        EXPECT_NEAR(full.width, static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(full.height, static_cast<float>(c.height), 0.01f);
        // A tap beside the column reaches the backdrop, never the column's bar.
        if (c.column.x > 0) {
            // A y of 10 lies within the bar's height at every scale in the table, so only x
            // decides. Five pixels left of the column the raycast finds nothing, and five pixels
            // inside it finds the bar. Shapes whose column starts at 0 have no such strip and skip
            // this.
            EXPECT_EQ(Engine::UiSystem::Raycast({c.column.x - 5, 10}), nullptr);
            EXPECT_EQ(Engine::UiSystem::Raycast({c.column.x + 5, 10}), &bar.gameObject());
        }
        // Each shape builds its own canvas, so the old one is destroyed and a frame is run before
        // the next, lest the previous bar still answer its raycasts.
        Engine::GameObject::Destroy(canvas.gameObject());
        driver.Step();
    }
}

TEST_F(UiTest, RotatedAndScaledParentCarriesChildren) {
    auto& canvas = MakeCanvas();
    auto& panel = Element("Panel", canvas, {0.5f, 0.5f}, {200, 100});
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    panel.transform().SetLocalScale({2, 2, 1});
    auto& child = Element("Child", panel, {1, 0.5f}, {10, 10});  // at the panel's right edge
    Engine::UiSystem::Layout();
    Engine::Vector3 p = child.transform().position();
    // Right edge 100 units from the centre, scaled by 2, turned to point up.
    EXPECT_NEAR(p.x, 540, 0.01f);
    EXPECT_NEAR(p.y, 960 + 200, 0.01f);
    // The child's 10 units become 20 pixels under the doubled scale, so it covers x 530..550: 540
    // is inside and 560 is outside.
    EXPECT_TRUE(child.ContainsScreenPoint({540, 1150}));
    EXPECT_FALSE(child.ContainsScreenPoint({560, 1150}));
}

TEST_F(UiTest, VerticalGroupStacksChildrenAndFitterSizesTheContent) {
    auto& canvas = MakeCanvas();
    auto& list = Element("List", canvas, {0.5f, 1}, {400, 10});
    auto& group = list.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    // Left, right, top, bottom. The sides leave rows 400 - 10 - 10 = 380 wide; top and bottom
    // enter the height sum below.
    group.padding = {10, 10, 20, 30};
    group.spacing = 5;
    group.childForceExpandWidth = true;
    list.gameObject().AddComponent<Engine::ContentSizeFitter>();
    const float heights[] = {50, 80, 30};
    Engine::RectTransform* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = &Element("Row" + std::to_string(i), list, {0.5f, 0.5f}, {10, 10});
        rows[i]->gameObject().AddComponent<Engine::LayoutElement>().preferredHeight = heights[i];
    }
    // An inactive child must add neither its height nor another gap, so the list still comes to
    // 220.
    auto& hidden = Element("Hidden", list, {0.5f, 0.5f}, {10, 999});
    hidden.gameObject().SetActive(false);
    Engine::UiSystem::Layout();

    EXPECT_FLOAT_EQ(list.rect().height, 20 + 50 + 5 + 80 + 5 + 30 + 30);
    const Rect listRect = list.ScreenRect();
    // Starts below the top padding and moves down by a row and a gap each time: the rows' tops are
    // 20, 75 and 160 below the list's top, and the last ends at 190, leaving the 30 of bottom
    // padding.
    float top = listRect.yMax() - 20;
    for (int i = 0; i < 3; ++i) {
        Rect r = rows[i]->ScreenRect();
        EXPECT_FLOAT_EQ(r.yMax(), top) << i;
        EXPECT_FLOAT_EQ(r.height, heights[i]) << i;
        EXPECT_FLOAT_EQ(r.x, listRect.x + 10) << i;
        EXPECT_FLOAT_EQ(r.width, 380) << i;
        top -= heights[i] + 5;
    }
}

TEST_F(UiTest, HorizontalGroupAlignsAndGridWraps) {
    auto& canvas = MakeCanvas();
    auto& bar = Element("Bar", canvas, {0.5f, 0.5f}, {500, 100});
    auto& row = bar.gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    // Without this control the children keep their own 100×40 and 100×60, which the centring
    // numbers below depend on.
    row.controlChildWidth = row.controlChildHeight = false;
    auto& a = Element("A", bar, {0.5f, 0.5f}, {100, 40});
    auto& b = Element("B", bar, {0.5f, 0.5f}, {100, 60});

    auto& grid = Element("Grid", canvas, {0, 1}, {330, 10});
    auto& cells = grid.gameObject().AddComponent<Engine::GridLayoutGroup>();
    cells.cellSize = {100, 50};
    cells.spacing = {10, 10};
    grid.gameObject().AddComponent<Engine::ContentSizeFitter>();
    Engine::RectTransform* items[5];
    for (int i = 0; i < 5; ++i) items[i] = &Element("Cell" + std::to_string(i), grid, {0.5f, 0.5f}, {1, 1});
    Engine::UiSystem::Layout();

    // 210 wide block centred in 500: starts 145 from the left; heights centred on the bar's middle.
    Rect barRect = bar.ScreenRect();
    EXPECT_FLOAT_EQ(a.ScreenRect().x, barRect.x + 145);
    // 145 + A's width of 100 + the gap of 10.
    EXPECT_FLOAT_EQ(b.ScreenRect().x, barRect.x + 255);
    EXPECT_FLOAT_EQ(a.ScreenRect().center().y, barRect.center().y);
    EXPECT_FLOAT_EQ(b.ScreenRect().center().y, barRect.center().y);

    // Three columns fit 330 units; five cells make two rows.
    EXPECT_FLOAT_EQ(grid.rect().height, 110);
    // Three cells need 3 * 100 + 2 * 10 = 320 units and a fourth would need 430. The third column
    // starts at 2 * 110 = 220, and item 3 opens the second row, 50 + 10 = 60 below the top.
    Rect g = grid.ScreenRect();
    EXPECT_FLOAT_EQ(items[2]->ScreenRect().x, g.x + 220);
    EXPECT_FLOAT_EQ(items[3]->ScreenRect().x, g.x);
    EXPECT_FLOAT_EQ(items[3]->ScreenRect().yMax(), g.yMax() - 60);
}

TEST_F(UiTest, SafeAreaOverrideIsReported) {
    EXPECT_EQ(Engine::Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
    // Takes 60 pixels off the bottom and 1920 - 60 - 1780 = 80 off the top. Before the override
    // the safe area is the whole screen.
    Engine::Screen::SetSafeAreaOverride({0, 60, 1080, 1780});
    EXPECT_EQ(Engine::Screen::safeArea(), (Rect{0, 60, 1080, 1780}));
}

}  // namespace
}  // namespace UiTest
