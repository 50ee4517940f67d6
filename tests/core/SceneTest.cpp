/*
 * Checks loading, adding and unloading scenes by name. Each registered builder creates one object
 * with a name of its own, so GameObject::Find shows which scenes are present. Outside a frame
 * LoadScene takes effect at once, while the asynchronous calls advance with driver.Step and report
 * through the operation they return.
 */
#include "CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace Engine;

namespace {
int destroyed = 0;
struct Counted final : Behaviour {
    void OnDestroy() override { ++destroyed; }
};

// The overlay has no Counted, so unloading that scene leaves the destroyed count alone.
void RegisterScenes() {
    SceneManager::Register("Main Menu", [](Scene&) { GameObject::Create("menu").AddComponent<Counted>(); });
    SceneManager::Register("InGame", [](Scene&) { GameObject::Create("track").AddComponent<Counted>(); });
    SceneManager::Register("LoadingScreen", [](Scene&) { GameObject::Create("overlay"); });
}
}  // namespace

class SceneTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Zeroed after the base reset, as objects destroyed there could still raise the count.
        destroyed = 0;
        RegisterScenes();
    }
};

TEST_F(SceneTest, AsyncLoadReportsProgressThenCompletesOnce) {
    SceneManager::LoadScene("Main Menu");
    int completions = 0;
    auto op = SceneManager::LoadSceneAsync("Ingame");  // letter case ignored
    op->completed = [&](SceneOperation&) { ++completions; };
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    // The first step leaves the load under way with the old scene intact; the second swaps the
    // scenes and completes the operation.
    driver.Step();
    EXPECT_FALSE(op->IsDone());
    EXPECT_LT(op->Progress(), 1.0f);
    EXPECT_NE(GameObject::Find("menu"), nullptr);
    driver.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "InGame");
    EXPECT_EQ(GameObject::Find("menu"), nullptr);
    EXPECT_EQ(destroyed, 1);
    driver.Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(SceneTest, ActivationCanBeHeldBack) {
    auto op = SceneManager::LoadSceneAsync("InGame");
    // Progress stops at 0.9 however many frames pass, and the scene's objects are not built. Once
    // the flag is set again, a single step finishes the load.
    op->allowSceneActivation = false;
    driver.Step(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(GameObject::Find("track"), nullptr);
    op->allowSceneActivation = true;
    driver.Step();
    EXPECT_NE(GameObject::Find("track"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadUnloadAndPersistentObjects) {
    SceneManager::LoadScene("InGame");
    GameObject& keeper = GameObject::Create("keeper");
    // Created while InGame is active, the object would otherwise go with that scene when Main Menu
    // replaces it below.
    GameObject::DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("LoadingScreen", LoadSceneMode::Additive);
    // InGame and LoadingScreen make the two; the persistent object adds none.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "InGame") << "an added scene does not become active";
    EXPECT_NE(GameObject::Find("overlay"), nullptr);
    auto unload = SceneManager::UnloadSceneAsync("loadingscreen");
    driver.Step();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(GameObject::Find("overlay"), nullptr);
    EXPECT_NE(GameObject::Find("track"), nullptr);
    SceneManager::LoadScene("Main Menu");
    EXPECT_EQ(GameObject::Find("track"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr) << "survives the change of scene";
}

TEST_F(SceneTest, LoadDuringFrameWaitsForNextFrameAndUnknownNameFails) {
    struct Loader final : Behaviour {
        // Called from within a frame, so the load is put off. The first step below only makes the
        // request, and the scene changes in the second.
        void Update() override { SceneManager::LoadScene("InGame"); }
    };
    SceneManager::LoadScene("Main Menu");
    GameObject::Find("menu")->AddComponent<Loader>();
    driver.Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main Menu");
    driver.Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "InGame");

    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    // A load that fails still becomes done, so waiting code does not hang but has to look at
    // failed as well. The active scene stays as it was.
    driver.Step(2);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "InGame");
}
