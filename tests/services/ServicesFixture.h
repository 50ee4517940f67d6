#pragma once
// Each test starts with an empty world, clocks at zero, a fresh preference store in its own folder
// and the debug flag as the test sets it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/core/HeadlessDriver.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/Base.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("bb-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Clean();
        ASSERT_TRUE(Engine::PlayerPrefs::Open(Database()));
        Tonvale::Base::SetDebugOverride(true);
    }
    void TearDown() override {
        Clean();
        Engine::PlayerPrefs::Close();
        Tonvale::Base::SetDebugOverride(std::nullopt);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void Clean() {
        Engine::World::Reset();
        Engine::Resources::Clear();
        Engine::Time::Reset();
        Engine::Input::Reset();
    }
    std::filesystem::path Database() const { return folder / "prefs.db"; }
    // A restart of the app as far as the store is concerned: unsaved values are lost.
    void Restart() {
        Engine::PlayerPrefs::Close();
        ASSERT_TRUE(Engine::PlayerPrefs::Open(Database()));
    }

    std::filesystem::path folder;
    Engine::HeadlessDriver driver{1.0f / 60.0f};
};
