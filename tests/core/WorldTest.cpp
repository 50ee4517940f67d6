/*
 * Covers the services around the world of objects: events, singletons, prefabs and data, input,
 * and the two clocks. Most tests act, step the driver and then read static engine state, which the
 * shared fixture resets before and after each test. LogCapture is created just before the calls
 * whose messages matter, so that counts cover only those. The fast-tap test leaves the driver
 * aside at first and feeds SDL events straight to Input, because it needs press and release
 * between two NewFrame calls.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>

#include "CoreFixture.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"

using namespace Engine;

namespace Tonvale {
class GenMap final : public Singleton<GenMap> {};
class BeatAudio final : public PersistentSingleton<BeatAudio> {
public:
    // Counts per instance, so 1 on the surviving object means it was set up once even though the
    // scene was loaded twice.
    int created = 0;
    void OnCreated() override { ++created; }
};
}  // namespace Tonvale

using WorldTest = CoreTest;

TEST_F(WorldTest, EventsTolerateChangesWhileRaised) {
    Event<int> landed;
    std::vector<std::string> log;
    // Declared ahead of the handlers, which capture it by reference: the first handler reads the
    // token as it stands during the raise, after the assignment further down.
    EventToken second = 0;
    EventToken third = 0;
    landed.Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        landed.Unsubscribe(second);  // removed before its turn in this raise
        third = landed.Subscribe([&](int w) { log.push_back("third" + std::to_string(w)); });
    });
    second = landed.Subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
    EventToken self = 0;
    self = landed.Subscribe([&](int) {
        log.push_back("self");
        landed.Unsubscribe(self);
    });
    landed.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "self"})) << "an added handler waits for the next raise";
    log.clear();
    // The first handler runs in full again: it removes a token already gone and adds another third
    // handler. That one has to wait too, so "third2" appears once, from the handler added in the
    // first raise.
    landed.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first2", "third2"}));
    (void)third;
}

TEST_F(WorldTest, AShuffledOrderCallsEveryHandlerOnceInAnotherOrder) {
    Event<> raised;
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) raised.Subscribe([&order, i] { order.push_back(i); });
    const std::vector<int> subscribed{0, 1, 2, 3, 4};
    raised.Raise();
    EXPECT_EQ(order, subscribed);
    // A non-zero seed turns shuffling on for events everywhere; with 0 they keep the order of
    // subscription.
    EventOrder::shuffleSeed = 7;
    bool reordered = false;
    // One shuffle may happen to give the original order, so eight raises are tried and a single
    // different one is enough.
    for (int r = 0; r < 8; ++r) {
        order.clear();
        raised.Raise();
        // Sorting a copy leaves the order out of the comparison, so a handler skipped or called
        // twice shows up.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, subscribed) << "every handler once";
        reordered = reordered || order != subscribed;
    }
    // The setting is static, so it is put back for tests that rely on the order of subscription.
    EventOrder::shuffleSeed = 0;
    EXPECT_TRUE(reordered);
}

TEST_F(WorldTest, SingletonFindsRemembersAndReportsMissing) {
    LogCapture log;
    EXPECT_FALSE(Tonvale::GenMap::Exists());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "asking whether there is one is no error";
    EXPECT_EQ(Tonvale::GenMap::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Singleton <b>GenMap</b> not found!!!"));
    EXPECT_TRUE(log.ContainsSubstring("ask Exists() first where it may be absent"))
        << "the second line says what to do";
    GameObject& o = GameObject::Create("gen");
    auto& gen = o.AddComponent<Tonvale::GenMap>();
    EXPECT_TRUE(Tonvale::GenMap::Exists()) << "there is one, though nobody has asked for it yet";
    EXPECT_EQ(Tonvale::GenMap::Instance(), &gen);
    // Drops only the remembered pointer. The component is still in the world, so the next query
    // finds it again.
    Tonvale::GenMap::ClearInstance();
    EXPECT_TRUE(Tonvale::GenMap::Exists()) << "forgotten, then found again";
    GameObject::Destroy(o);
    driver.Step();
    EXPECT_FALSE(Tonvale::GenMap::Exists());
    EXPECT_EQ(Tonvale::GenMap::Instance(), nullptr) << "a destroyed instance is never handed out";
}

TEST_F(WorldTest, PersistentSingletonFirstWinsLaterCopiesDestroyThemselves) {
    SceneManager::Register("A", [](Scene&) { GameObject::Create("Beat Audio").AddComponent<Tonvale::BeatAudio>(); });
    SceneManager::LoadScene("A");
    Tonvale::BeatAudio* first = Tonvale::BeatAudio::Instance();
    ASSERT_NE(first, nullptr);
    // The first copy outlives the reload, while the new one destroys itself. Destruction is
    // deferred, hence the step before counting.
    SceneManager::LoadScene("A");  // the scene builds a second copy
    driver.Step();
    int copies = 0;
    World::ForEachObject([&](GameObject& o) { copies += o.GetComponent<Tonvale::BeatAudio>() ? 1 : 0; });
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(Tonvale::BeatAudio::Instance(), first);
    EXPECT_EQ(first->created, 1);
    EXPECT_TRUE(first->gameObject().scene()->IsPersistent());
}

TEST_F(WorldTest, TemplatesBuildFreshCopiesUnderParent) {
    struct Marker final : Behaviour {
        int value = 0;
        // Starts at -1 so that an Awake that never ran differs from one that saw the default value
        // of 0.
        int awokeWith = -1;
        void Awake() override { awokeWith = value; }
    };
    // The factory runs for each Instantiate and fills a new root. Setting value after AddComponent
    // works only because Awake is held back until the factory is done.
    Resources::RegisterPrefab("Prefabs/PopupAskToRate", [](GameObject& root) {
        root.AddComponent<Marker>().value = 5;
        GameObject::Create("Button", &root.transform());
    });
    struct Ground {
        int phases;
    };
    Resources::RegisterData<Ground>("Data/Ground/Ground3", std::make_shared<const Ground>(Ground{4}));
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject* a = Resources::Instantiate("Prefabs/PopupAskToRate", &canvas.transform());
    GameObject* b = Resources::Instantiate("Prefabs/PopupAskToRate");
    // Stops the test here on a null, since the lines below dereference a.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &canvas.transform());
    EXPECT_EQ(a->GetComponent<Marker>()->awokeWith, 5) << "Awake sees the factory's fields";
    EXPECT_NE(a->transform().Find("Button"), nullptr);
    EXPECT_EQ(Resources::Load<Ground>("Data/Ground/Ground3")->phases, 4);
    // Asking for a registered path with the wrong type gives null rather than the data read as
    // something else.
    EXPECT_EQ(Resources::Load<int>("Data/Ground/Ground3"), nullptr);
    LogCapture log;
    EXPECT_EQ(Resources::Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(WorldTest, InputTouchesKeysAndMultiTouchSwitch) {
    driver.TouchDown({10, 20}, 0);
    driver.TouchDown({30, 40}, 1);
    driver.PressKey(KeyCode::Escape);
    driver.Step();
    EXPECT_EQ(Input::touchCount(), 1) << "multi-touch is off: only the first finger";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The second finger was tracked all along and only hidden, so it appears without another step
    // or event.
    Input::SetMultiTouchEnabled(true);
    EXPECT_EQ(Input::touchCount(), 2);
    driver.TouchMove({15, 20}, 0);
    driver.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "went down last frame, not this one";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    // A lifted finger stays for one frame as Ended and is gone in the next. Finger 1 then moves to
    // index 0, so code that follows a finger must go by fingerId, not by index.
    driver.TouchUp({15, 20}, 0);
    driver.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    driver.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

// A press and its release that arrive in the same frame (a quick tap, a fast click): the frame
// sees the press, the next one the release, so a reader of Began never misses the tap.
TEST_F(WorldTest, InputKeepsAPressReleasedInItsOwnFrameForThatFrame) {
    struct Case {
        const char* name;
        Uint32 down, up;
    };
    for (const Case& c :
         {Case{"mouse", SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}, Case{"finger", SDL_FINGERDOWN, SDL_FINGERUP}}) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left behind, so mouse and finger each start from nothing.
        Input::Reset();
        auto event = [](Uint32 type) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_FINGERDOWN || type == SDL_FINGERUP) {
                e.tfinger.fingerId = 77;
                // SDL gives finger positions as fractions of the window: 0.25 and 0.5 of 1000 are
                // 250 and 500, the pixels the mouse case sends, so both share the position checks.
                e.tfinger.x = 0.25f;
                e.tfinger.y = 0.5f;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = 250;
                e.button.y = 500;
            }
            return e;
        };
        // Opens the frame. Both events arrive before the next NewFrame, which puts press and
        // release in the same one.
        Input::NewFrame();
        ASSERT_TRUE(Input::HandleSdlEvent(event(c.down), 1000, 1000));
        ASSERT_TRUE(Input::HandleSdlEvent(event(c.up), 1000, 1000));
        ASSERT_NE(Input::GameTouch(), nullptr);
        EXPECT_EQ(Input::GameTouch()->phase, TouchPhase::Began);
        EXPECT_FLOAT_EQ(Input::GameTouch()->position.x, 250);
        EXPECT_FLOAT_EQ(Input::GameTouch()->position.y, 500);
        if (c.down == SDL_MOUSEBUTTONDOWN) {
            EXPECT_TRUE(Input::GetMouseButtonDown(0));
            EXPECT_TRUE(Input::GetMouseButton(0)) << "held through its own frame";
            EXPECT_FALSE(Input::GetMouseButtonUp(0));
        }

        // No event is sent here: the release held back from the last frame comes out now, for the
        // touch and the mouse button together.
        Input::NewFrame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
        if (c.down == SDL_MOUSEBUTTONDOWN) {
            EXPECT_FALSE(Input::GetMouseButtonDown(0));
            EXPECT_FALSE(Input::GetMouseButton(0));
            EXPECT_TRUE(Input::GetMouseButtonUp(0));
        }

        // The release also lasts one frame only, after which neither the touch nor the button
        // reports anything.
        Input::NewFrame();
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
    }
    // A slower tap is unchanged: the release ends the touch in the frame it arrives.
    Input::Reset();
    driver.TouchDown({10, 20});
    driver.Step();
    driver.TouchUp({12, 20});
    driver.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // A finger sent through the driver shows up as mouse button 0 as well.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(WorldTest, TimeScaleSplitsScaledAndRealClocks) {
    driver.Step(10);
    Time::SetTimeScale(0.5f);
    driver.Step(10);
    // Ten steps of 0.1 at full scale give 1.0 and ten at half scale add 0.5, while the real clock
    // counts all twenty in full. The tolerance allows for rounding in the repeated sums.
    EXPECT_NEAR(Time::time(), 1.5, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_EQ(Time::frameCount(), 20);
}
