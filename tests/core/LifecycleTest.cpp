/*
 * Drives frames by hand and checks callback order, activation, deferred destruction, handles,
 * transforms, messages and trigger contacts. Recorder appends one entry per callback to a shared
 * log, and the tests compare that log with the sequence they expect. The fixture resets the world
 * first and empties the log afterwards, so nothing logged during the reset reaches a test. Frames
 * pass only through driver.Step, so an entry seen before a step was written by the call just made.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trigger.h"

using namespace Engine;

namespace {

// Kept outside the behaviours so it outlives them: OnDisable and OnDestroy can still append while
// their objects are being taken down.
std::vector<std::string> calls;

class Recorder final : public Behaviour {
public:
    // Read when each callback runs, so a name assigned after AddComponent shows only in later
    // entries.
    std::string id = "r";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    // Names both sides of the contact, as in "ball.Enter:Tile", so a test can tell which object
    // was told about which.
    void OnTriggerEnter(GameObject& other) override { calls.push_back(id + ".Enter:" + other.name); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { calls.push_back(id + (p ? ".Pause" : ".Resume")); }
};

class LifecycleTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        calls.clear();
    }
};

}  // namespace

TEST_F(LifecycleTest, CallsArriveInDocumentedOrder) {
    GameObject& o = GameObject::Create("o");
    o.AddComponent<Recorder>();
    driver.Step(2);
    World::SendApplicationPause(true);
    GameObject::Destroy(o);
    // Destroy only marks the object, so the pause is still the last entry here; OnDisable and
    // OnDestroy follow in the next step.
    EXPECT_EQ(calls.back(), "r.Pause");
    driver.Step();
    // Step(2) gives one Start and two Update/LateUpdate pairs. The third step adds only the two
    // closing callbacks.
    std::vector<std::string> expected = {"r.Awake",  "r.OnEnable",   "r.Start", "r.Update",    "r.LateUpdate",
                                         "r.Update", "r.LateUpdate", "r.Pause", "r.OnDisable", "r.OnDestroy"};
    EXPECT_EQ(calls, expected) << "destroyed objects get no Update in the frame they were destroyed";
}

TEST_F(LifecycleTest, InactiveObjectReceivesNothingUntilActivated) {
    GameObject& o = GameObject::Create("o");
    // Switched off before the component is added, which is what holds Awake back; on an active
    // object the log would not stay empty.
    o.SetActive(false);
    o.AddComponent<Recorder>();
    driver.Step(3);
    EXPECT_TRUE(calls.empty());
    o.SetActive(true);
    // SetActive itself runs Awake and OnEnable, with no step between; Start waits for the next
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    driver.Step();
    // Going off and on without a frame between still logs OnDisable and OnEnable, and the next
    // step goes straight to Update.
    o.SetActive(false);
    o.SetActive(true);
    driver.Step();
    std::vector<std::string> expected = {"r.Awake",     "r.OnEnable", "r.Start",  "r.Update",    "r.LateUpdate",
                                         "r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"};
    EXPECT_EQ(calls, expected) << "Start runs once only";
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenAndChildFlagStillCounts) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent.transform());
    GameObject& hidden = GameObject::Create("h", &parent.transform());
    child.AddComponent<Recorder>().id = "c";
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>().id = "h";
    // Both ids were set after AddComponent, so earlier entries may carry the default name;
    // dropping them leaves only what the parent's switch causes.
    calls.clear();
    parent.SetActive(false);
    // The hierarchy state combines an object's own flag with those above it. The child's own flag
    // stays true, so it returns with the parent, while "h", switched off itself, logs nothing.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    EXPECT_FALSE(hidden.activeInHierarchy());
}

TEST_F(LifecycleTest, ConstructionScopeDelaysAwakeUntilFieldsAreSet) {
    // Must be paired with EndConstruction, which releases the Awake calls held back since this
    // point.
    World::BeginConstruction();
    GameObject& o = GameObject::Create("o");
    auto& r = o.AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    r.id = "configured";
    World::EndConstruction();
    EXPECT_EQ(calls.front(), "configured.Awake");
}

TEST_F(LifecycleTest, DestructionIsDeferredAndHandlesFailAfterwards) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent.transform());
    auto& r = child.AddComponent<Recorder>();
    // All three handles are taken before the destroy, to show that destroying the parent also ends
    // its child and the child's component.
    Handle<GameObject> parentHandle(parent), childHandle(child);
    Handle<Recorder> component(r);
    GameObject::Destroy(parent);
    EXPECT_TRUE(parentHandle.IsValid()) << "still there until the end of the frame";
    EXPECT_TRUE(parent.IsDestroying());
    driver.Step();
    EXPECT_FALSE(parentHandle.IsValid());
    EXPECT_FALSE(childHandle.IsValid());
    EXPECT_FALSE(component.IsValid());
    // The freed slot is reused; the stale handle must still fail.
    GameObject& reused = GameObject::Create("new");
    EXPECT_FALSE(parentHandle.IsValid());
    EXPECT_TRUE(Handle<GameObject>(reused).IsValid());
}

TEST_F(LifecycleTest, ComponentDestroyLeavesObject) {
    GameObject& o = GameObject::Create("o");
    Handle<Recorder> r(o.AddComponent<Recorder>());
    // Passing a component rather than an object ends that component alone; the owner can still be
    // queried after the step.
    GameObject::Destroy(*r);
    driver.Step();
    EXPECT_FALSE(r.IsValid());
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, TransformHierarchyAndPathLookup) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b", &a.transform());
    GameObject& c = GameObject::Create("c", &b.transform());
    a.transform().SetLocalPosition({1, 0, 0});
    a.transform().SetLocalScale({2, 2, 2});
    b.transform().SetLocalPosition({0, 1, 0});
    c.transform().SetLocalPosition({0, 0, 1});
    // Worked from the inside out: c's (0,0,1) plus b's (0,1,0) is (0,1,1), doubled by a's scale to
    // (0,2,2), then moved by a's (1,0,0) to (1,2,2).
    Vector3 p = c.transform().position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 2);
    EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
    EXPECT_EQ(a.transform().Find("b/x"), nullptr);
    c.transform().SetParent(nullptr);  // keeps its world pose
    EXPECT_FLOAT_EQ(c.transform().position().z, 2);
    // The factor of 2 used to come from a; once detached, c has to carry it in its own local scale
    // to keep its size.
    EXPECT_FLOAT_EQ(c.transform().localScale().x, 2);
    a.transform().SetParent(&b.transform());  // would make a cycle: refused
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(LifecycleTest, MessagesReachListeningBehaviours) {
    GameObject& o = GameObject::Create("o");
    auto& r = o.AddComponent<Recorder>();
    int got = 0;
    // any_cast needs the exact type that was sent: the 7 below is an int, and any other type would
    // throw std::bad_any_cast.
    r.ListenMessage("Dead", [&](const std::any& arg) { got = std::any_cast<int>(arg); });
    EXPECT_TRUE(o.SendMessage("Dead", 7));
    EXPECT_EQ(got, 7);
    EXPECT_FALSE(o.SendMessage("Nobody"));
}

TEST_F(LifecycleTest, TriggerEnterOncePerContactOnBothSides) {
    GameObject& ball = GameObject::Create("Ball");
    ball.tag = "Player";
    auto& sphere = ball.AddComponent<TriggerVolume>();
    sphere.shape = TriggerVolume::Shape::Sphere;
    sphere.radius = 0.5f;
    ball.AddComponent<Recorder>().id = "ball";
    GameObject& tile = GameObject::Create("Tile");
    tile.AddComponent<TriggerVolume>().size = {1, 0.2f, 1};
    tile.AddComponent<Recorder>().id = "tile";
    tile.transform().SetPosition({0, 0, 5});
    driver.Step();
    // The step before this, with the objects five units apart, gets the startup callbacks out of
    // the way, so the log now collects contacts only.
    calls.clear();
    auto enters = [] {
        int n = 0;
        // Adds one per matching entry. A contact logs one entry on each side, so one, two and
        // three contacts give 2, 4 and 6.
        for (auto& c : calls) n += c.find(".Enter:") != std::string::npos;
        return n;
    };
    // The centres are now 0.2 apart, less than the sphere's radius of 0.5, so the two volumes
    // overlap.
    ball.transform().SetPosition({0, 0, 4.8f});
    driver.Step(5);  // overlapping for five frames: one contact
    EXPECT_EQ(enters(), 2);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ball.Enter:Tile"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "tile.Enter:Ball"), calls.end());
    tile.SetActive(false);
    driver.Step();
    tile.SetActive(true);
    driver.Step();
    EXPECT_EQ(enters(), 4) << "an inactive object breaks the contact; reactivating starts a new one";
    // Moves the ball clear and lets a frame see it apart; coming back then counts as a third
    // contact.
    ball.transform().SetPosition({3, 0, 0});
    driver.Step();
    ball.transform().SetPosition({0, 0, 5});
    driver.Step();
    EXPECT_EQ(enters(), 6);
    ball.SetActive(false);
    // This spot is well inside the tile, so only the inactive ball keeps the count at 6.
    ball.transform().SetPosition({0, 0, 5.1f});
    driver.Step(2);
    EXPECT_EQ(enters(), 6) << "no contact while either side is inactive";
}
