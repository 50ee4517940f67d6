// The popup base and its queue.
#include <ostream>
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/Popup.h"
#include "frontend/PopupManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace FrontendTest {
namespace {

using Tonvale::Popup;

class PopupTest : public FrontendTest {
protected:
    Popup& MakePopup(const std::string& name, bool useScale = true, bool useSlide = false) {
        if (!canvas) canvas = &Engine::GameObject::Create("Canvas").AddComponent<Engine::Canvas>();
        Engine::GameObject& root = Engine::GameObject::Create(name, &canvas->transform());
        Engine::RectTransform::Ensure(root).Stretch();
        Engine::GameObject& overlay = Engine::GameObject::Create("Overlay", &root.transform());
        Engine::GameObject& panel = Engine::GameObject::Create("Panel", &root.transform());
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
    EXPECT_EQ(manager.queue.size(), 3u);
    EXPECT_TRUE(a.isOpen);
    EXPECT_FALSE(b.isOpen);
    EXPECT_FALSE(c.gameObject().activeSelf());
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

struct AnimationCase {
    const char* name;
    bool useScale, useSlide;
    float timeScale;
    bool callbacksAtOnce;
};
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
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Scale(popup).x, 1.0f);
    popup.Hide([&] { ++hidden; });
    EXPECT_FALSE(popup.isOpen);
    EXPECT_EQ(hidden, k.callbacksAtOnce ? 1 : 0);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_FALSE(popup.panel->gameObject().activeSelf());
    Engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupAnimationTest,
                         ::testing::Values(AnimationCase{"NoAnimation", false, false, 1, true},
                                           AnimationCase{"SlideOnly", false, true, 1, false},
                                           AnimationCase{"ScaleAndSlide", true, true, 1, false},
                                           AnimationCase{"ScaleWhilePaused", true, false, 0, false}),
                         [](const ::testing::TestParamInfo<AnimationCase>& p) { return std::string(p.param.name); });

TEST_F(PopupTest, ASecondManagerDestroysItself) {
    auto& first = Tonvale::PopupManager::Instance();
    Engine::GameObject::Create("Another").AddComponent<Tonvale::PopupManager>();
    driver.Step();
    EXPECT_EQ(&Tonvale::PopupManager::Instance(), &first);
    EXPECT_EQ(Engine::GameObject::Find("Another"), nullptr);
}

}  // namespace
}  // namespace FrontendTest
