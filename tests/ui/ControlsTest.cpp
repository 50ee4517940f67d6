/*
 * Drives the UI controls with simulated touches, keys and text input, then reads back their
 * values, events, geometry and cost. A test builds a small canvas, steps a frame so that layout is
 * in place before input arrives, and steps again after input before checking. Touch points are in
 * screen pixels with the canvas centre at (540, 960), so a box's position on screen is that centre
 * plus its offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AllocationCount.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiBatcher.h"
#include "ui/UiFixture.h"

namespace UiTest {
namespace {

using Engine::Vector2;

TEST_F(UiTest, ToggleGroupKeepsExactlyOneOn) {
    auto& canvas = MakeCanvas();
    auto& group = canvas.gameObject().AddComponent<Engine::ToggleGroup>();
    Engine::Toggle* toggles[3];
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The offsets -200, 0 and 200 put the boxes at x = 340, 540 and 740, so a tap at 740 hits
        // the third.
        auto& box = Box("T" + std::to_string(i), canvas, {0.5f, 0.5f}, {100, 100}, {-200.0f + 200 * i, 0});
        toggles[i] = &box.gameObject().AddComponent<Engine::Toggle>();
        toggles[i]->SetGroup(&group);
        toggles[i]->onValueChanged.Subscribe(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    // Passing false changes the state without an event, which is why the list of changes has no
    // "0+".
    toggles[0]->SetIsOn(true, false);
    driver.Step();
    driver.Tap({740, 960});
    driver.Step(2);
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
    EXPECT_FALSE(toggles[0]->isOn());
    driver.Tap({740, 960});  // the one that is on stays on
    driver.Step(2);
    EXPECT_TRUE(toggles[2]->isOn());
    // The toggle that goes off reports before the one that goes on. The second tap changes nothing
    // and adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
}

TEST_F(UiTest, SliderFollowsTheFingerWithinItsRange) {
    auto& canvas = MakeCanvas();
    auto& track = Box("Track", canvas, {0.5f, 0.5f}, {800, 60});
    auto& fill = Element("Fill", track, {0, 0}, {0, 0});
    auto& area = Element("Area", track, {0.5f, 0.5f}, {0, 0});
    // The area spans the whole track, so the handle's anchor can express the value as a fraction
    // of the track's width.
    area.Stretch();
    auto& handle = Element("Handle", area, {0, 0.5f}, {60, 60});
    handle.SetPivot({0.5f, 0.5f});
    auto& slider = track.gameObject().AddComponent<Engine::Slider>();
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    driver.Step();

    // The 800 wide track starts at 540 - 400 = 140, so three quarters along it means 0.75 * 10 =
    // 7.5.
    driver.TouchDown({140 + 800 * 0.75f, 960});  // 7.5 rounds to 8
    driver.Step();
    EXPECT_EQ(slider.value(), 8);
    driver.TouchMove({2000, 960});  // past the end clamps
    driver.Step();
    driver.TouchUp({2000, 960});
    driver.Step();
    EXPECT_EQ(slider.value(), 10);
    // An event comes once per changed value. Lifting the finger at the same spot adds none.
    EXPECT_EQ(values, (std::vector<float>{8, 10}));
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1);
    slider.SetValue(2.4f);
    driver.Step();
    EXPECT_EQ(slider.value(), 2);
    // 2.4 rounds to 2, a fifth of the range, so the handle's centre sits at 140 + 160 = 300.
    EXPECT_NEAR(handle.ScreenRect().center().x, 140 + 800 * 0.2f, 0.01f);
}

TEST_F(UiTest, InputFieldTakesTextCompositionLimitAndEndsOnReturn) {
    auto& canvas = MakeCanvas();
    auto& box = Box("Field", canvas, {0.5f, 0.5f}, {600, 100});
    auto& labelRt = Element("Label", box, {0.5f, 0.5f}, {0, 0});
    labelRt.Stretch(20, 0, 20, 0);
    auto& label = labelRt.gameObject().AddComponent<Engine::Text>();
    auto& field = box.gameObject().AddComponent<Engine::InputField>();
    field.textComponent = &label;
    field.characterLimit = 8;
    std::vector<std::string> ended;
    field.onEndEdit.Subscribe([&](const std::string& t) { ended.push_back(t); });
    driver.Step();

    Engine::TextInput::FeedText("ignored");  // nothing focused yet
    EXPECT_EQ(field.text(), "");
    driver.Tap({540, 960});
    driver.Step(2);
    ASSERT_TRUE(field.isFocused());
    // Text still being composed shows in the label. It is not part of the field's text, so the
    // commit that follows yields two characters and not three.
    Engine::TextInput::FeedComposition("に", 1, 0);
    EXPECT_EQ(label.text(), "に");
    Engine::TextInput::FeedText("日本");
    EXPECT_EQ(field.text(), "日本");
    // Two characters are present and eight arrive, so the last two are dropped. The limit counts
    // code points, not the three UTF-8 bytes each of these takes.
    Engine::TextInput::FeedText("語のテキスト入力");  // cut at 8 code points
    EXPECT_EQ(field.text(), "日本語のテキスト");
    // Backspace removes one whole code point, never a single byte, so the text stays valid UTF-8.
    driver.PressKey(Engine::KeyCode::Backspace);
    driver.Step(2);
    EXPECT_EQ(field.text(), "日本語のテキス");
    driver.PressKey(Engine::KeyCode::Return);
    driver.Step(2);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"日本語のテキス"}));
}

TEST_F(UiTest, RadialFillCoversOnlyItsSweep) {
    auto& canvas = MakeCanvas();
    auto& image = Box("Ring", canvas, {0.5f, 0.5f}, {200, 200});
    image.type = Engine::Image::Type::Filled;
    image.fillMethod = Engine::Image::FillMethod::Radial360;
    image.fillOrigin = 2;  // top
    image.fillClockwise = true;
    image.SetFillAmount(0.25f);
    driver.Step();
    const auto& quads = Engine::UiSystem::batcher().quads();
    ASSERT_FALSE(quads.empty());
    for (const auto& q : quads)
        for (const auto& c : q.corners) {
            EXPECT_GE(c.x, 540 - 1e-3f);  // a quarter clockwise from the top: the top-right quadrant
            EXPECT_GE(c.y, 960 - 1e-3f);
        }
    image.SetFillAmount(1);
    image.fillClockwise = false;
    driver.Step();
    float area = 0;
    for (const auto& q : Engine::UiSystem::batcher().quads()) {
        const auto& c = q.corners;
        // Half the cross product of two edges is the area of the triangle formed by the first
        // three corners. The sum has to reach 200 * 200 = 40000, the full rect, when the fill is
        // complete.
        area += 0.5f * std::fabs((c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y));
    }
    EXPECT_NEAR(area, 200 * 200, 1);
}

TEST_F(UiTest, SameTextEveryFrameCostsNothingAndEveryScriptDraws) {
    auto& canvas = MakeCanvas();
    const char* lines[] = {"Xin chào thế giới", "سلام دنیا ۱۲۳", "नमस्ते दुनिया",
                           "音楽を再生",        "음악 재생",     "\xef\x80\x81"};
    std::vector<Engine::Text*> labels;
    for (int i = 0; i < 6; ++i) {
        auto& rt = Element("L" + std::to_string(i), canvas, {0.5f, 0.5f}, {900, 80}, {0, 400.0f - 120 * i});
        auto& t = rt.gameObject().AddComponent<Engine::Text>();
        t.SetText(lines[i]);
        labels.push_back(&t);
    }
    // The first frame does the costly work of laying out the labels, so the two baselines below
    // must be taken after it.
    driver.Step();
    for (int i = 0; i < 6; ++i) EXPECT_GT(labels[i]->glyphCount(), 0) << lines[i];
    const auto misses = Engine::UiSystem::textEngine()->CacheMisses();
    const int64_t before = Engine::HeapAllocations();
    for (int frame = 0; frame < 10; ++frame) {
        // Setting equal text again must be recognised as no change. Over 60 such calls the
        // allocation count and the cache misses both stay where they were.
        for (int i = 0; i < 6; ++i) labels[i]->SetText(lines[i]);
        driver.Step();
    }
    EXPECT_EQ(Engine::HeapAllocations() - before, 0);
    EXPECT_EQ(Engine::UiSystem::textEngine()->CacheMisses(), misses);
}

}  // namespace
}  // namespace UiTest
