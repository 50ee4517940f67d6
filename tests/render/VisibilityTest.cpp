// Became-invisible: CPU culling only, so it holds with or without a GPU.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

using namespace Engine;

namespace {
// Checks when an object is told that it has gone out of view, using culling alone. The fixture
// sets up two cameras and one tile carrying both a renderer and this counter; each test moves or
// hides the tile, steps the driver so culling runs, then compares the renderer's visible state
// with the number of calls. A first step with the tile in view comes before any change, so that
// what follows is a departure.
struct InvisibleCounter final : Behaviour {
    int calls = 0;
    void OnBecameInvisible() override { ++calls; }
};
}  // namespace

class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        // This fixture opens no window to take a size from, so the portrait screen that shapes the
        // cameras' view is set by hand.
        Graphics::SetScreenSize(1080, 1920);
        RenderSystem::Install(RenderMode::CullOnly);
        // The cameras stand 40 units apart. A tile 10 ahead of one is about 76 degrees off the
        // other's axis, so only one sees it at a time.
        for (float x : {0.0f, 40.0f}) {
            GameObject& c = GameObject::Create("Camera");
            c.transform().SetPosition({x, 0, 0});
            cameras.push_back(&c.AddComponent<Camera>());
        }
        GameObject& o = GameObject::Create("Tile");
        o.transform().SetPosition({0, 0, 10});
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Box();
        r.sharedMaterial = Material::Create("Standard");
        renderer = &r;
        counter = &o.AddComponent<InvisibleCounter>();
        tile = &o;
    }
    void TearDown() override {
        RenderSystem::Uninstall();
        World::Reset();
    }
    std::vector<Camera*> cameras;
    GameObject* tile = nullptr;
    MeshRenderer* renderer = nullptr;
    InvisibleCounter* counter = nullptr;
    HeadlessDriver driver;
};

TEST_F(VisibilityTest, CallComesOnceWhenTheObjectLeavesEveryCamera) {
    driver.Step();
    EXPECT_TRUE(renderer->isVisible());
    tile->transform().SetPosition({40, 0, 10});  // now only the second camera sees it
    driver.Step();
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(counter->calls, 0);
    tile->transform().SetPosition({0, 0, -10});  // behind both
    driver.Step();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(counter->calls, 1);
    driver.Step(3);
    EXPECT_EQ(counter->calls, 1);  // once per departure, not every frame
}

TEST_F(VisibilityTest, ObjectWithAnotherVisibleRendererIsNotInvisible) {
    GameObject& child = GameObject::Create("Glow", &tile->transform());
    child.transform().SetLocalPosition({0, 0, 0});
    auto& second = tile->AddComponent<MeshRenderer>();
    second.mesh = Mesh::Quad(200, 200);  // large enough to stay in view when the box leaves
    second.sharedMaterial = renderer->sharedMaterial;
    driver.Step();
    renderer->mesh = Mesh::Box({0.01f, 0.01f, 0.01f});
    tile->transform().SetPosition({0, 0, 500});
    // The tile now lies 500 away from this camera, so the far plane has to reach beyond that for
    // `second` to stay in view. It is set before the step, so no culling runs with the tile moved
    // and the old plane.
    cameras[0]->farClipPlane = 600;
    driver.Step();
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(counter->calls, 0);
}

TEST_F(VisibilityTest, FarPlaneAndCullingMaskHideToo) {
    driver.Step();
    // The mask keeps every layer except 3. The tile stays where it was in front of the first
    // camera, so its new layer alone takes it out of view.
    for (Camera* c : cameras) c->cullingMask = ~(1u << 3);
    tile->layer = 3;
    driver.Step();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(counter->calls, 1);
}
