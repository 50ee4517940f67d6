/*
 * Checks which object receives a touch, whether it becomes a click, and when the game below the UI
 * may see it. Recorder components append their events to one log shared by the fixture, so the
 * order across objects can be compared, while button and scroll tests count callbacks instead.
 * Touches go in through the driver and take effect as frames are stepped, so the tests step before
 * they look at results. The last test follows a touch over its whole life while the UI under it
 * disappears.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "ui/UiFixture.h"

namespace UiTest {
namespace {

using Engine::Vector2;

// Counts every pointer event it receives, in order.
class Recorder final : public Engine::Behaviour,
                       public Engine::IPointerDownHandler,
                       public Engine::IPointerUpHandler,
                       public Engine::IPointerClickHandler {
public:
    // Must be set before the first event arrives, as the handlers use it unchecked; Target does so
    // right after adding the component.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(Engine::PointerEventData&) override { log->push_back(gameObject().name + ":down"); }
    void OnPointerUp(Engine::PointerEventData&) override { log->push_back(gameObject().name + ":up"); }
    void OnPointerClick(Engine::PointerEventData&) override { log->push_back(gameObject().name + ":click"); }
};

class PointerRouting : public UiTest {
protected:
    // Puts the Recorder on the same object as the image that is hit, so the entry's prefix is the
    // name given here. The offset is from the parent's centre.
    Recorder& Target(const std::string& name, Engine::Component& parent, Vector2 offset, Vector2 size = {200, 200}) {
        auto& image = Box(name, parent, {0.5f, 0.5f}, size, offset);
        auto& r = image.gameObject().AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    // The frames after the tap let down, up and click all reach the log before the caller reads
    // it.
    void Tap(Vector2 p) {
        driver.Tap(p);
        driver.Step(2);
    }
    std::vector<std::string> log;
};

// Back at (540, 960) and Front at (640, 960) overlap between x 540 and 640.
TEST_F(PointerRouting, TopmostTargetGetsTheTapAndBubblesToTheNearestHandler) {
    auto& canvas = MakeCanvas();
    Target("Back", canvas, {0, 0});
    Target("Front", canvas, {100, 0});
    // A graphic with no handler inside Back: its events go to Back.
    Box("Icon", *Engine::RectTransform::Of(*Engine::GameObject::Find("Back")), {0.5f, 0.5f}, {20, 20}, {-80, 0});
    driver.Step();

    Tap({600, 960});  // the overlap: Front is drawn later, so it is on top
    Tap({460, 960});  // the icon: no handler of its own, Back answers
    // Back spans x 440..640, the icon 450..470 and Front 540..740, so 500 touches Back's own image
    // alone.
    Tap({500, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"Front:down", "Front:up", "Front:click", "Back:down", "Back:up",
                                             "Back:click", "Back:down", "Back:up", "Back:click"}));
}

TEST_F(PointerRouting, SortOrderRaycastTargetGroupsAndMasksDecideWhoIsHit) {
    auto& low = MakeCanvas("Low", 0);
    auto& high = MakeCanvas("High", 5);
    // Both targets have the same size and place, so only the setting under test decides who is
    // hit. Each setting is put back before the next is tried, and the log is cleared so that
    // front() is the first event of the latest tap.
    Target("Below", low, {0, 0});
    auto& above = Target("Above", high, {0, 0});
    driver.Step();
    Tap({540, 960});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Above:down");

    log.clear();
    high.sortOrder = -1;
    Tap({540, 960});
    EXPECT_EQ(log.front(), "Below:down");
    high.sortOrder = 5;

    log.clear();
    above.gameObject().GetComponent<Engine::Image>()->raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(log.front(), "Below:down");
    above.gameObject().GetComponent<Engine::Image>()->raycastTarget = true;

    log.clear();
    auto& group = high.gameObject().AddComponent<Engine::CanvasGroup>();
    // Set on the canvas object, the group also covers Above, which is its child.
    group.blocksRaycasts = false;
    Tap({540, 960});
    EXPECT_EQ(log.front(), "Below:down");
    group.blocksRaycasts = true;

    // A mask on Above's parent panel cuts off its right half: taps there fall through.
    log.clear();
    // Centred at x 490 and 100 wide, so the panel and its mask cover 440..540. The tap at 520
    // falls inside that range; 600 lies to the right of it, within Below's 440..640.
    auto& panel = Element("Panel", high, {0.5f, 0.5f}, {100, 400}, {-50, 0});
    panel.gameObject().AddComponent<Engine::RectMask>();
    // With false, Above keeps its local placement and so moves along with the new parent; the
    // frame after it brings the layout up to date before the taps.
    above.transform().SetParent(&panel.transform(), false);
    driver.Step();
    Tap({520, 960});
    Tap({600, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"Above:down", "Above:up", "Above:click", "Below:down", "Below:up",
                                             "Below:click"}));
}

TEST_F(PointerRouting, ReleaseOutsideOrDisabledButtonGivesNoClick) {
    auto& canvas = MakeCanvas();
    auto& image = Box("Play", canvas, {0.5f, 0.5f}, {300, 120});
    auto& button = image.gameObject().AddComponent<Engine::Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    driver.Step();

    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    // Down on the button, up far away: pressed, then cancelled (a drag needs a drag handler).
    driver.TouchDown({540, 960});
    driver.Step(2);
    EXPECT_TRUE(button.isPressed());
    // The button covers 390..690 by 900..1020, so the finger is well outside when it lifts.
    driver.TouchMove({900, 300});
    driver.Step();
    driver.TouchUp({900, 300});
    driver.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());

    button.interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button.interactable = true;

    auto& group = canvas.gameObject().AddComponent<Engine::CanvasGroup>();
    // The group on the canvas blocks the button although the button's own interactable is true
    // again. The final tap, which raises the count to 2, shows that the earlier silence came from
    // the two switches.
    group.interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    group.interactable = true;
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouting, DragOverAButtonInAScrollViewScrollsAndCancelsTheClick) {
    auto& canvas = MakeCanvas();
    auto& viewImage = Box("View", canvas, {0.5f, 0.5f}, {600, 800});
    auto& scroll = viewImage.gameObject().AddComponent<Engine::ScrollRect>();
    auto& content = Element("Content", viewImage, {0.5f, 1}, {600, 3000});
    scroll.content = &content;
    // The starting point (540, 1200) has to lie on this cell, so that the press begins on the
    // button and the scroll view must take it over. The ASSERT below guards that.
    auto& cell = Box("Cell", content, {0.5f, 1}, {600, 200}, {0, -100});
    auto& button = cell.gameObject().AddComponent<Engine::Button>();
    int clicks = 0, begins = 0, ends = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    scroll.onBeginDrag.Subscribe([&](Engine::PointerEventData&) { ++begins; });
    scroll.onEndDrag.Subscribe([&](Engine::PointerEventData&) { ++ends; });
    driver.Step();

    const Vector2 start{540, 1200};
    ASSERT_TRUE(cell.rectTransform().ContainsScreenPoint(start));
    driver.TouchDown(start);
    driver.Step();
    for (int i = 1; i <= 10; ++i) {
        driver.TouchMove({540, 1200 + 30.0f * i});
        driver.Step();
    }
    driver.TouchUp({540, 1500});
    driver.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    // The finger travels 10 * 30 = 300 units; the looser bound leaves up to 50 for movement before
    // the drag takes hold. With 3000 - 800 = 2200 units of travel, the far end is not reached.
    EXPECT_GT(content.anchoredPosition().y, 250);
    EXPECT_FALSE(button.isPressed());
}

// What the game below the UI sees of the first finger, frame by frame.
class GameFinger final : public Engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    // Adds one word for each frame in which the game is given a touch and nothing otherwise, so
    // the log's length is also the number of frames seen. Phases other than Began and Ended count
    // as "held".
    void Update() override {
        const Engine::Touch* t = Engine::Input::GameTouch();
        if (!t) return;
        log->push_back(t->phase == Engine::TouchPhase::Began   ? "began"
                       : t->phase == Engine::TouchPhase::Ended ? "ended"
                                                               : "held");
    }
};

struct FingerCase {
    const char* name;
    Vector2 at;
    bool seenByTheGame;
};
void PrintTo(const FingerCase& c, std::ostream* os) { *os << c.name; }

class TouchOwnership : public PointerRouting, public ::testing::WithParamInterface<FingerCase> {};

// An ad with a close button and a bare panel over a HUD that lets touches through; the ad closes
// while the finger is down: a touch that began on it stays its own to the release.
TEST_P(TouchOwnership, ATouchThatBeganOnTheUiNeverReachesTheGame) {
    auto& hud = MakeCanvas("HUD", 0);
    hud.gameObject().AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
    Box("Score", hud, {0.5f, 0.9f}, {600, 200});
    auto& ad = MakeCanvas("Ad", 10);
    Box("Panel", ad, {0.5f, 0.2f}, {600, 200});
    auto& close = Box("Close", ad, {0.5f, 0.5f}, {200, 200}).gameObject().AddComponent<Engine::Button>();
    close.onClick.Subscribe([&] {});
    // Looked up again through the handle before closing, so the object is touched only if it still
    // exists.
    Engine::Handle<Engine::GameObject> adObject = ad.gameObject().handle();
    auto& game = Engine::GameObject::Create("Game").AddComponent<GameFinger>();
    std::vector<std::string> seen;
    game.log = &seen;
    driver.Step();

    driver.TouchDown(GetParam().at);
    driver.Step();
    // Done here rather than from onClick, so the ad vanishes in mid-touch in every case, including
    // those where the finger is elsewhere.
    if (Engine::GameObject* o = adObject.Get()) o->SetActive(false);  // the ad closes under the finger
    driver.Step();
    driver.TouchUp(GetParam().at);
    driver.Step(2);
    // One word per frame: the press, the frame after the ad closes, and the release. The second
    // frame after the release must add nothing. For the two places on the ad the log stays empty,
    // even though nothing of the ad is left under the finger.
    const std::vector<std::string> whole{"began", "held", "ended"};
    EXPECT_EQ(seen, GetParam().seenByTheGame ? whole : std::vector<std::string>{});
}

// These names go to gtest unchanged, so they must be unique and hold only letters, digits or
// underscores. OpenPlay at x 100 is left of both the 600-wide panel, which starts at 240, and the
// close button.
INSTANTIATE_TEST_SUITE_P(Places, TouchOwnership,
                         ::testing::Values(FingerCase{"AdButton", {540, 960}, false},
                                           FingerCase{"BarePanel", {540, 1920 * 0.2f}, false},
                                           FingerCase{"SeeThroughHud", {540, 1920 * 0.9f}, true},
                                           FingerCase{"OpenPlay", {100, 960}, true}),
                         [](const auto& place) { return std::string(place.param.name); });

}  // namespace
}  // namespace UiTest
