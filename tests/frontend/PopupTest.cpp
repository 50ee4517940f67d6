// The popup base and its queue.
#include <ostream>
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/popups/Popup.h"
#include "frontend/popups/PopupManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace FrontendTest {
namespace {

using Tonvale::Popup;

// Builds bare popups in code and steps the clock to pin down how they animate, when they call back
// and how they share the screen. Open goes through the manager's queue, which shows one popup at a
// time, while Show puts a popup up directly. Both kinds land on one stack, and Back closes from
// its newest end. Showing and hiding take time, so the tests step half a second before they look
// at the end state.
class PopupTest : public FrontendTest {
protected:
    // The first call makes the canvas and later calls reuse it, so all popups of one test share a
    // parent.
    Popup& MakePopup(const std::string& name, bool useScale = true, bool useSlide = false) {
        if (!canvas) canvas = &Engine::GameObject::Create("Canvas").AddComponent<Engine::Canvas>();
        Engine::GameObject& root = Engine::GameObject::Create(name, &canvas->transform());
        Engine::RectTransform::Ensure(root).Stretch();
        Engine::GameObject& overlay = Engine::GameObject::Create("Overlay", &root.transform());
        Engine::GameObject& panel = Engine::GameObject::Create("Panel", &root.transform());
        // The component is added and filled inside one construction bracket, so overlay, panel and
        // both switches are set by the time it closes.
        Engine::World::BeginConstruction();
        Popup& popup = root.AddComponent<Popup>();
        popup.overlay = &Engine::RectTransform::Ensure(overlay);
        popup.panel = &Engine::RectTransform::Ensure(panel);
        popup.useScale = useScale;
        popup.useSlide = useSlide;
        Engine::World::EndConstruction();
        return popup;
    }
    Engine::Vector3 Scale(Popup& p) { return p.panel->transform().localScale(); }

    Engine::Canvas* canvas = nullptr;
};

TEST_F(PopupTest, ThreeOpenedInOneFrameAppearOneAfterAnother) {
    Popup& a = MakePopup("A");
    Popup& b = MakePopup("B");
    Popup& c = MakePopup("C");
    a.Open();
    b.Open();
    c.Open();
    a.Open();  // already queued: ignored
    auto& manager = Tonvale::PopupManager::Instance();
    // Four calls of Open leave three entries. The popup on screen keeps its entry until it is
    // hidden, so "A" is counted here too.
    EXPECT_EQ(manager.queue.size(), 3u);
    EXPECT_TRUE(a.isOpen);
    EXPECT_FALSE(b.isOpen);
    EXPECT_FALSE(c.gameObject().activeSelf());
    // Each pass hides the popup on screen and names the one that must follow: hiding "A" brings up
    // "B", hiding "B" brings up "C".
    for (Popup* next : {&b, &c}) {
        driver.StepSeconds(0.5f);
        Popup* shown = manager.current.Get();
        ASSERT_NE(shown, nullptr);
        shown->Hide();
        driver.StepSeconds(0.5f);
        EXPECT_FALSE(shown->gameObject().activeSelf());
        EXPECT_TRUE(next->isOpen);
        EXPECT_EQ(manager.current.Get(), next);
    }
    c.Hide();
    driver.StepSeconds(0.5f);
    EXPECT_TRUE(manager.queue.empty());
    EXPECT_EQ(manager.current.Get(), nullptr);
}

// One way of animating and what it means for the callbacks. With neither scale nor slide they run
// inside the Show or Hide call itself; with either one they run later, when the animation is over.
struct AnimationCase {
    const char* name;
    bool useScale, useSlide;
    float timeScale;
    bool callbacksAtOnce;
};
// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of raw bytes.
void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.name; }

class PopupAnimationTest : public PopupTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(PopupAnimationTest, ShowAndHideRunTheirCallbacks) {
    const AnimationCase& k = GetParam();
    Popup& popup = MakePopup("P", k.useScale, k.useSlide);
    driver.Step();
    Engine::Time::SetTimeScale(k.timeScale);
    int shown = 0, hidden = 0;
    popup.Show([&] { ++shown; });
    EXPECT_TRUE(popup.overlay->gameObject().activeSelf());
    EXPECT_EQ(shown, k.callbacksAtOnce ? 1 : 0);
    if (k.useScale) {
        driver.Step(3);
        EXPECT_GT(Scale(popup).x, 0.0f);  // animates on real time even when the game is paused
    }
    driver.StepSeconds(0.5f);
    // Still exactly one, also for the case whose callback already ran inside Show.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Scale(popup).x, 1.0f);
    popup.Hide([&] { ++hidden; });
    // The flag drops inside the Hide call, before the animation has run; the objects are checked
    // for being inactive only after the half second.
    EXPECT_FALSE(popup.isOpen);
    EXPECT_EQ(hidden, k.callbacksAtOnce ? 1 : 0);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_FALSE(popup.panel->gameObject().activeSelf());
    // The time scale is global, so the paused case has to put it back or later tests would run at
    // zero.
    Engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupAnimationTest,
                         ::testing::Values(AnimationCase{"NoAnimation", false, false, 1, true},
                                           AnimationCase{"SlideOnly", false, true, 1, false},
                                           AnimationCase{"ScaleAndSlide", true, true, 1, false},
                                           AnimationCase{"ScaleWhilePaused", true, false, 0, false}),
                         [](const ::testing::TestParamInfo<AnimationCase>& p) { return std::string(p.param.name); });

// Back closes the newest open thing that shows: popups (queued or shown directly) and anything else
// that registered a way back; a closed or hidden one is passed over, and with nothing open the
// press reaches the caller's own rule. The press is used up either way.
TEST_F(PopupTest, BackClosesTheTopmostOpenThingAndOnlyThenReachesTheScreen) {
    using Tonvale::PopupManager;
    Popup& queued = MakePopup("Queued");
    Popup& direct = MakePopup("Direct");
    Popup& page = MakePopup("Page");  // stands in for a sub-page: it registers its own closer
    queued.Open();
    direct.Show(nullptr);
    int pageClosed = 0;
    PopupManager::PushOpened(page, [&pageClosed] { ++pageClosed; });
    page.gameObject().SetActive(false);  // its tab is not shown: Back passes it over
    driver.StepSeconds(0.5f);

    // Makes one full press and returns what the first TakeBack said: true when the press is left
    // for the screen, false when something open was closed by it.
    auto back = [this] {
        Engine::Input::InjectKey(Engine::KeyCode::Escape, true);
        const bool reached = PopupManager::TakeBack();
        EXPECT_FALSE(PopupManager::TakeBack()) << "one press, one answer";
        Engine::Input::InjectKey(Engine::KeyCode::Escape, false);
        driver.StepSeconds(0.5f);
        return reached;
    };
    // False has two meanings for a caller: no press at all, or a press already spent on a popup.
    EXPECT_FALSE(PopupManager::TakeBack()) << "no press";
    // The stack holds the queued popup, the direct one and the page, oldest first. The page is
    // inactive, so the first press closes the direct popup and the second the queued one.
    EXPECT_FALSE(back());
    EXPECT_FALSE(direct.isOpen);
    EXPECT_TRUE(queued.isOpen);
    EXPECT_FALSE(back());
    EXPECT_FALSE(queued.isOpen);
    EXPECT_EQ(pageClosed, 0);
    page.gameObject().SetActive(true);  // the tab comes back with its sub-page still up
    // Being passed over did not cost the page its entry, so its closer runs now. The next press
    // finds the stack empty, although the page's object is still active.
    EXPECT_FALSE(back());
    EXPECT_EQ(pageClosed, 1);
    EXPECT_TRUE(back()) << "nothing open: the screen's own rule";
    // Closed by its own button, a popup leaves the stack too.
    direct.Show(nullptr);
    direct.Hide();
    EXPECT_TRUE(back());
}

TEST_F(PopupTest, ASecondManagerDestroysItself) {
    auto& first = Tonvale::PopupManager::Instance();
    Engine::GameObject::Create("Another").AddComponent<Tonvale::PopupManager>();
    // The surplus manager is looked for only after a frame has passed, which gives its removal
    // time to take effect.
    driver.Step();
    EXPECT_EQ(&Tonvale::PopupManager::Instance(), &first);
    EXPECT_EQ(Engine::GameObject::Find("Another"), nullptr);
}

}  // namespace
}  // namespace FrontendTest
