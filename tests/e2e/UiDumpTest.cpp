// The UI as the driver sees it, on a small screen of its own (540x960, half the reference size, so
// a missed conversion between screen pixels and reference coordinates shows): paths, kinds,
// rectangles, what shows and takes a tap, texts and their look, what lies behind, popups; and
// the targets a script's tap-ui and tap-text find, with the reasons when they find none.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/UiDump.h"
#include "app/UiTargets.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

namespace Beatbound {
namespace {

using Engine::Color;
using Engine::Vector2;

// The first three channels times 255 are 51, 102 and 153, in hex 33, 66 and 99, so a dump writes
// this colour as #336699ff.
constexpr Color kPanel{0.2f, 0.4f, 0.6f, 1};
constexpr Color kRed{1, 0, 0, 1};

// Each test builds its elements under the panel first, then takes one snapshot with Collect and
// asks everything of that. An element added after the snapshot is not in it.
class UiDumpTest : public UiTest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::Screen::SetSizeOverride(540, 960);
        canvas = &MakeCanvas("Canvas");
        // Centred and as large as the 1080x1920 reference area, so an offset from the panel's
        // middle is also an offset from the middle of the screen.
        panel = &Box("Panel", *canvas, {0.5f, 0.5f}, {1080, 1920});
        panel->SetColor(kPanel);
    }

    // A button of `size` canvas units centred `offset` from the middle of `parent`, with a label.
    Engine::Button& MakeButton(const std::string& name, Engine::Component& parent, Vector2 offset,
                               const std::string& label, Vector2 size = {200, 100}) {
        // The button sits on the red image's own object and the label is a child of the same size.
        // What lies behind the label is therefore red, while what lies behind the button is the
        // panel.
        auto& image = Box(name, parent, {0.5f, 0.5f}, size, offset);
        image.SetColor(kRed);
        auto& button = image.gameObject().AddComponent<Engine::Button>();
        auto& rt = Element("Label", image, {0.5f, 0.5f}, size);
        auto& text = rt.gameObject().AddComponent<Engine::Text>();
        text.fontSize = 40;
        text.SetText(label);
        return button;
    }

    // The result refers into `ui`, so the caller has to keep that vector in a variable for as long
    // as it uses the element.
    const UiElement& Get(const std::vector<UiElement>& ui, const std::string& path) {
        for (const UiElement& e : ui)
            if (e.path == path) return e;
        // Does not stop the test: the caller goes on with the empty element below, and its own
        // checks fail as well.
        ADD_FAILURE() << "no element " << path;
        static UiElement none;
        return none;
    }

    // Call it once everything is built; the step has to come before the collecting.
    std::vector<UiElement> Collect() {
        driver.Step();  // a drawn frame: labels are laid out
        return CollectUi();
    }

    Engine::Canvas* canvas = nullptr;
    Engine::Image* panel = nullptr;
};

TEST_F(UiDumpTest, AButtonWithItsLabelInReferenceCoordinates) {
    MakeButton("Ok", *panel, {0, 300}, "OK");
    const auto ui = Collect();
    const UiElement& ok = Get(ui, "Canvas/Panel/Ok");
    EXPECT_EQ(ok.kind, "button");
    // 200x100 canvas units, centred 300 above the middle: reference y grows downwards.
    EXPECT_FLOAT_EQ(ok.x, 440);
    // The middle of the reference height is 960; 300 up and half the height of 50 give 960 - 300 -
    // 50 = 610. In the same way x is 540 - 100 = 440.
    EXPECT_FLOAT_EQ(ok.y, 610);
    EXPECT_FLOAT_EQ(ok.w, 200);
    EXPECT_FLOAT_EQ(ok.h, 100);
    EXPECT_TRUE(ok.visible);
    EXPECT_TRUE(ok.interactable);
    // The button's object has no Text of its own; the text and its size are those of the Label
    // child.
    EXPECT_TRUE(ok.hasText);
    EXPECT_EQ(ok.text, "OK");
    EXPECT_FLOAT_EQ(ok.textSize, 40);  // 20 pixels on this screen, 40 reference points
    EXPECT_EQ(ok.behind, kPanel);
    EXPECT_EQ(ok.popup, "");
    const UiElement& label = Get(ui, "Canvas/Panel/Ok/Label");
    EXPECT_EQ(label.kind, "text");
    EXPECT_FALSE(label.interactable);
    EXPECT_EQ(label.behind, kRed);
    // MakeButton sets no text colour, so this is the colour a Text starts with.
    EXPECT_EQ(label.textColor, Color::White());
    // The centre is in screen pixels of this screen, origin bottom left.
    EXPECT_FLOAT_EQ(ok.centre.x, 270);
    // Half scale, counted from the bottom: 480 for the middle plus 300 / 2 gives 630.
    EXPECT_FLOAT_EQ(ok.centre.y, 630);
}

// Visible and interactable are separate answers: an element can be hidden and still interactable,
// or show and take no tap.
TEST_F(UiDumpTest, HiddenAndDisabledElementsSayWhy) {
    MakeButton("Off", *panel, {0, 0}, "Off").interactable = false;
    auto& faded = MakeButton("Faded", *panel, {0, 200}, "Faded");
    faded.gameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0);
    // Its centre lies at x 540 + 2000 = 2540, far past the right edge at 1080.
    MakeButton("Away", *panel, {2000, 0}, "Away");
    // The mask reaches 150 units up and down from its centre. Clipped, 400 above that centre,
    // spans 350 to 450 and lies wholly outside, though still on the screen, so only the mask can
    // hide it.
    auto& mask = Element("Mask", *panel, {0.5f, 0.5f}, {300, 300}, {0, -600});
    mask.gameObject().AddComponent<Engine::RectMask>();
    MakeButton("Clipped", mask, {0, 400}, "Clipped");
    MakeButton("Inside", mask, {0, 0}, "Inside");
    auto& locked = Element("Locked", *panel, {0.5f, 0.5f}, {300, 300}, {0, 600});
    // The button inside keeps its own flag on; the group above it is what blocks the tap.
    locked.gameObject().AddComponent<Engine::CanvasGroup>().interactable = false;
    MakeButton("Grouped", locked, {0, 0}, "Grouped");
    const auto ui = Collect();
    struct Want {
        const char* path;
        bool visible, interactable;
    };
    for (const Want& w :
         {Want{"Canvas/Panel/Off", true, false}, Want{"Canvas/Panel/Faded", false, true},
          Want{"Canvas/Panel/Away", false, true}, Want{"Canvas/Panel/Mask/Clipped", false, true},
          Want{"Canvas/Panel/Mask/Inside", true, true}, Want{"Canvas/Panel/Locked/Grouped", true, false}}) {
        const UiElement& e = Get(ui, w.path);
        EXPECT_EQ(e.visible, w.visible) << w.path;
        EXPECT_EQ(e.interactable, w.interactable) << w.path;
    }
}

TEST_F(UiDumpTest, SameNamedSiblingsAreNumberedAndPopupsNamed) {
    // Both rows get the same name on purpose. A name without a like-named sibling, such as Ok in
    // the first test, carries no number.
    for (int i = 0; i < 2; ++i) MakeButton("Row", *panel, {0, -200.0f * i}, "Row " + std::to_string(i));
    // Built like any other element, so only its name can mark it as a popup.
    auto& popup = Element("PopupAskSomething", *panel, {0.5f, 0.5f}, {600, 600}, {0, 500});
    MakeButton("Yes", popup, {0, 0}, "Yes");
    const auto ui = Collect();
    EXPECT_EQ(Get(ui, "Canvas/Panel/Row[0]").text, "Row 0");
    EXPECT_EQ(Get(ui, "Canvas/Panel/Row[1]").text, "Row 1");
    // The number stays in the paths of the row's children.
    EXPECT_EQ(Get(ui, "Canvas/Panel/Row[1]/Label").text, "Row 1");
    EXPECT_EQ(Get(ui, "Canvas/Panel/PopupAskSomething/Yes").popup, "PopupAskSomething");
    EXPECT_EQ(Get(ui, "Canvas/Panel/Row[0]").popup, "");
}

TEST_F(UiDumpTest, InputFieldsShowTheirTextAndPlaceholder) {
    auto& box = Box("Search", *panel, {0.5f, 0.5f}, {600, 80});
    auto& field = box.gameObject().AddComponent<Engine::InputField>();
    auto& shown = Element("Text", box, {0.5f, 0.5f}, {600, 80}).gameObject().AddComponent<Engine::Text>();
    auto& hint = Element("Placeholder", box, {0.5f, 0.5f}, {600, 80}).gameObject().AddComponent<Engine::Text>();
    hint.SetText("Search songs");
    field.textComponent = shown;
    field.placeholder = Engine::Handle<Engine::Graphic>(hint);
    field.SetText("neon");
    const auto ui = Collect();
    const UiElement& e = Get(ui, "Canvas/Panel/Search");
    EXPECT_EQ(e.kind, "input");
    EXPECT_EQ(e.text, "neon");
    // Reported even while the field holds a text.
    EXPECT_EQ(e.placeholder, "Search songs");
    const auto json = nlohmann::json::parse(UiDumpJson(ui));
    // Without this flag the checks in the loop would pass unseen if the path were absent.
    bool found = false;
    for (const auto& item : json["elements"])
        if (item["path"] == "Canvas/Panel/Search") {
            found = true;
            EXPECT_EQ(item["kind"], "input");
            EXPECT_EQ(item["text"], "neon");
            EXPECT_EQ(item["placeholder"], "Search songs");
            EXPECT_EQ(item["visible"], true);
            EXPECT_EQ(item["interactable"], true);
            // Reference units; on this screen the box is 300 pixels wide.
            EXPECT_EQ(item["rect"]["w"], 600);
            EXPECT_EQ(item["behind"], "#336699ff");
            // Outside a popup the key is left out, not written as an empty string.
            EXPECT_FALSE(item.contains("popup"));
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(json["screen"]["width"], 540);
    EXPECT_EQ(json["reference"]["height"], 1920);
}

TEST_F(UiDumpTest, TapTargetsByPathAndByText) {
    MakeButton("Play", *panel, {0, 400}, "Play");
    // Name and label differ, so a search by path and one by text cannot be mistaken for each
    // other.
    MakeButton("Off", *panel, {0, 200}, "Stop").interactable = false;
    auto& title = Element("Title", *panel, {0.5f, 0.5f}, {400, 80}, {0, 800}).gameObject().AddComponent<Engine::Text>();
    title.SetText("Welcome");
    // Two buttons say "Again": the one drawn later is on top.
    MakeButton("First", *panel, {-300, -200}, "Again");
    MakeButton("Second", *panel, {300, -200}, "Again");
    // An overlay drawn over a button takes its finger.
    MakeButton("Under", *panel, {0, -600}, "Under");
    // Made after Under, at the same centre and larger, so it covers the button whole. It is a
    // plain image without a button and still blocks the tap.
    Box("Overlay", *panel, {0.5f, 0.5f}, {400, 300}, {0, -600});
    const auto ui = Collect();
    std::string why;

    const UiElement* play = FindByPath(ui, "Panel/Play", why);
    ASSERT_NE(play, nullptr) << why;
    EXPECT_EQ(play->path, "Canvas/Panel/Play");
    // As plain text this is an ending of Canvas/Panel/Play, but it starts in the middle of a name.
    EXPECT_EQ(FindByPath(ui, "anel/Play", why), nullptr) << "a path matches whole names only";

    EXPECT_EQ(FindByPath(ui, "Panel/Plya", why), nullptr);
    // rfind from position 0 tests only how the message starts, so further suggestions may follow.
    EXPECT_EQ(
        why.rfind("no UI element has the path 'Panel/Plya'; closest: Canvas/Panel/Play (visible, interactable)", 0), 0u)
        << why;

    EXPECT_EQ(FindByPath(ui, "Off", why), nullptr);
    EXPECT_EQ(
        why,
        "the path 'Off' matches only elements that cannot be tapped now: Canvas/Panel/Off (visible, not interactable)");

    EXPECT_EQ(FindByPath(ui, "Under", why), nullptr);
    EXPECT_EQ(why, "Canvas/Panel/Under is covered at its centre by Canvas/Panel/Overlay");

    // The label of each button shows the same text, yet the button is what is returned.
    const UiElement* again = FindByText(ui, "Again", why);
    ASSERT_NE(again, nullptr) << why;
    EXPECT_EQ(again->path, "Canvas/Panel/Second");

    EXPECT_EQ(FindByText(ui, "Welcome", why), nullptr);
    EXPECT_EQ(
        why,
        "the text 'Welcome' is shown only by labels that take no tap: Canvas/Panel/Title (visible, not interactable)");

    EXPECT_EQ(FindByText(ui, "Stop", why), nullptr);
    EXPECT_EQ(why.rfind("the text 'Stop' matches only elements that cannot be tapped now: Canvas/Panel/Off", 0), 0u)
        << why;

    EXPECT_EQ(FindByText(ui, "Paly", why), nullptr);
    EXPECT_EQ(why.rfind("no element shows the text 'Paly'; closest: 'Play' on Canvas/Panel/Play", 0), 0u) << why;

    // FindVisible asks only whether the element shows, so the title that takes no tap is found
    // here.
    EXPECT_NE(FindVisible(ui, "Panel/Title"), nullptr);
    EXPECT_EQ(FindVisible(ui, "Panel/Nothing"), nullptr);
}

TEST(UiPaths, MatchWholeTrailingNames) {
    struct Case {
        const char* element;
        const char* path;
        bool match;
    };
    // A leading slash is allowed, an empty path matches nothing, and a numbered name matches only
    // with its number: C does not find C[1].
    for (const Case& c : {Case{"A/B/C", "A/B/C", true}, Case{"A/B/C", "B/C", true}, Case{"A/B/C", "C", true},
                          Case{"A/B/C", "/B/C", true}, Case{"A/BB/C", "B/C", false}, Case{"A/B/C", "A/B", false},
                          Case{"A/B/C", "", false}, Case{"A/B/C", "X/A/B/C", false}, Case{"A/B/C[1]", "C", false}})
        EXPECT_EQ(PathMatches(c.element, c.path), c.match) << c.element << " ~ " << c.path;
}

}  // namespace
}  // namespace Beatbound
