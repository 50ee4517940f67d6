/*
 * Exercises three debugging helpers inside the stepped frame loop: the frame counter label, the
 * debug canvas and the bridge to SDL's log. Fixed time steps make the counter predictable, and a
 * temporary SDL output function collects what the bridge writes.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "services/bridge/Logger.h"
#include "services/debug/FPSDisplay.h"
#include "services/debug/NoxDebugCanvas.h"

using Engine::GameObject;

TEST_F(ServicesTest, FPSDisplayShowsTheFramesOfEachSecondPlusOne) {
    driver.SetFixedDeltaTime(0.25f);  // exact in binary: the window edges fall on frames
    GameObject& o = GameObject::Create("FPS");
    Engine::Text& label = o.AddComponent<Engine::Text>();
    auto& display = o.AddComponent<Tonvale::DEBUG::FPSDisplay>();
    driver.Step(4);  // 0.25 … 1.0 s: counted
    EXPECT_EQ(label.text(), "");
    driver.Step();  // 1.25 s: the window closes
    // The frame that closes the window is counted as well: 4 + 1 = 5, although only four frames
    // fit in a second.
    EXPECT_EQ(display.lastFPS, 5);
    EXPECT_EQ(label.text(), "FPS: 5");
    driver.Step(5);
    EXPECT_EQ(label.text(), "FPS: 5");
    EXPECT_EQ(display.fps, 0);
}

TEST_F(ServicesTest, NoxDebugCanvasSurvivesSceneChanges) {
    Engine::SceneManager::Register("Other", [](Engine::Scene&) {});
    GameObject::Create("NoxDebugCanvas").AddComponent<Tonvale::DEBUG::NoxDebugCanvas>();
    Engine::SceneManager::LoadScene("Other");
    driver.Step(2);
    EXPECT_NE(GameObject::Find("NoxDebugCanvas"), nullptr);
}

TEST_F(ServicesTest, LogBridgeWritesToThePlatformLogOnlyWhileItExists) {
    // Static because SDL takes a plain function pointer, so the lambda cannot capture a local.
    static std::vector<std::string> written;
    written.clear();
    SDL_LogOutputFunction previous = nullptr;
    void* previousData = nullptr;
    SDL_LogGetOutputFunction(&previous, &previousData);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char* message) { written.emplace_back(message); },
                             nullptr);
    ::Logger::Write("before");
    GameObject::Create("Logger").AddComponent<::Logger>();
    // With two bridges created, a single "hello" below shows that the copy adds no second line.
    GameObject::Create("Logger copy").AddComponent<::Logger>();
    driver.Step();
    ::Logger::Write("hello");
    // Restored before the checks, so later output goes where it did before.
    SDL_LogSetOutputFunction(previous, previousData);
    EXPECT_EQ(written, std::vector<std::string>{"hello"});
    EXPECT_EQ(GameObject::Find("Logger copy"), nullptr) << "a later copy destroys itself";
}
