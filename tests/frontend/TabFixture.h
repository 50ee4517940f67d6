#pragma once
// The main menu with its profile and settings tab templates, opened on one of the tabs.
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/menu/MenuTabPrefabs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "player/GameData.h"
#include "services/Base.h"

namespace FrontendTest {

class TabTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        Tonvale::RegisterMenuTabPrefabs();
        Tonvale::Base::SetLinkOpener([this](std::string_view link) {
            opened_.emplace_back(link);
            return true;
        });
    }

    // The menu on tab; T is the tab's behaviour.
    template <class T>
    T& OpenTab(Tonvale::MenuTab tab) {
        if (!Tonvale::GameData::Exists()) MakeServices({{1, "Neon Nights", "Pop"}});
        Engine::SceneManager::LoadScene("Main Menu");
        driver.Step(2);
        menu_ = Engine::World::FindObjectOfType<Tonvale::MainMenu>();
        EXPECT_NE(menu_, nullptr);
        menu_->SwitchTab(tab, false);
        driver.StepSeconds(0.5f);
        T* content = Engine::World::FindObjectOfType<T>();
        EXPECT_NE(content, nullptr);
        return *content;
    }

    static void Press(const Engine::Handle<Engine::Button>& button) {
        ASSERT_TRUE(button.IsValid());
        button->onClick.Raise();
    }

    Tonvale::MainMenu* menu_ = nullptr;
    std::vector<std::string> opened_;  // links the game asked to open
};

}  // namespace FrontendTest
