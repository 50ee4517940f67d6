#pragma once
// Each test starts with an empty world, an empty preference store in a fresh writable folder and
// the packaged folder of the build.
#include <gtest/gtest.h>

#include "common/PackagedFiles.h"
#include "core/CoreFixture.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/PlayerStore.h"
#include "storage/TempFolder.h"

class PlayerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Engine::Files::SetWritableFolder(folder.Path());
        Engine::Files::SetPackagedFolder(BB_ASSETS_DIR);
        ASSERT_TRUE(TestCommon::PackagedFilesExist({{"Default.txt", "bb_default_content"},
                                                    {"beat_1000_default.json", "bb_default_content"},
                                                    {"sounds/Button_Click.wav", "bb_sounds"}}));
        ASSERT_TRUE(Engine::PlayerPrefs::Open(folder / "prefs.db"));
        Tonvale::PlayerStore::ForgetCachedValues();
    }
    void TearDown() override {
        CoreTest::TearDown();
        Engine::PlayerPrefs::Close();
        Tonvale::PlayerStore::ForgetCachedValues();
    }

    TempFolder folder;
};
