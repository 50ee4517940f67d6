#pragma once
// A clean world with a 1080×1920 screen, virtual audio, a fresh preference store and writable
// folder, the packaged folder of the build, the front end's scenes and templates, and the local
// content server on 127.0.0.1 serving a small folder. "InGame" is a stand-in scene that
// dismisses the overlay as the play scene does.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentServer.h"
#include "platform/core/HeadlessDriver.h"

namespace Tonvale {
class GameData;
}

namespace FrontendTest {

namespace fs = std::filesystem;

// One song of the test catalogue.
struct FixtureSong {
    int id;
    const char* name;
    const char* genre;
    bool isNew = false;
    bool stored = true;  // files already in the writable folder (else only on the server)
};

class FrontendTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Game data, content manager, downloads, sound; the catalogue applied from these songs.
    Tonvale::GameData& MakeServices(const std::vector<FixtureSong>& songs);
    // Steps frames (with a short real pause, so loopback transfers move) until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3000);
    int Loads(const std::string& scene) const;
    std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // A debug console line of the game logger.
    static std::string Nox(const std::string& text) {
        return "<color=violet>[Nox]</color><color=blue>[LOG]</color>: " + text;
    }

    Engine::HeadlessDriver driver{1.0f / 60.0f};
    fs::path root_, writable_, served_;
    std::unique_ptr<Tonvale::ContentTool::ContentServer> server_;
    int port_ = 0;
    std::vector<std::string> loaded_;  // scene names in load order
    int inGameBuilt_ = 0;

private:
    int audioHook_ = 0;
};

}  // namespace FrontendTest
