#pragma once
// A clean world with a virtual clock and virtual audio, a writable folder, a packaged folder and a
// served folder in a fresh temporary place, the local content server on 127.0.0.1 and, for the
// failures a folder cannot show, a second server that drops or renames what it sends.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "content/ContentServer.h"
#include "music/ListSong.h"
#include "music/engine/BeatAudio.h"
#include "platform/core/HeadlessDriver.h"

namespace MusicEngineTest {

namespace fs = std::filesystem;

inline constexpr const char* kKey = "quilvex-beat";

// A beat map with three active beats; name goes in as UTF-8.
std::string BeatMapJson(const std::string& name);
// A short stereo WAV of the given length.
void WriteWav(const fs::path& path, double seconds);
std::string ReadAll(const fs::path& path);
void WriteAll(const fs::path& path, const std::string& bytes);
// A catalogue file text (masked with kKey) of entries named by the given titles.
std::string CatalogueFile(const std::vector<std::string>& names);
// True when no file, temporary ones included, of that name is in the folder.
bool NoFileStartingWith(const fs::path& folder, const std::string& name);

class MusicEngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frames (with a short real pause each, so loopback transfers move) until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 5000);
    void RunFrames(int frames);

    Tonvale::BeatAudio::GameInterface::BeatAudio& MakeBeatAudio();
    std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string OddServerUrl() const { return "http://127.0.0.1:" + std::to_string(oddPort_) + "/"; }

    fs::path root_, writable_, packaged_, served_;
    Engine::HeadlessDriver driver{1.0f / 60.0f};
    std::unique_ptr<Tonvale::ContentTool::ContentServer> server_;
    int port_ = 0;

    // The odd server: "/drop/<name>" announces the file's length, sends a tenth and closes;
    // "/named/<name>" sends the file with "Content-Disposition: attachment; filename=<dispositionName>".
    httplib::Server odd_;
    std::thread oddThread_;
    int oddPort_ = 0;
    // Set by the test, read by the server's thread (the request between them is no lock the
    // thread sanitizer can see).
    void SetDispositionName(std::string name) {
        std::lock_guard lock(dispositionMutex_);
        dispositionName_ = std::move(name);
    }
    std::string DispositionName() {
        std::lock_guard lock(dispositionMutex_);
        return dispositionName_;
    }

private:
    int audioHook_ = 0;
    std::mutex dispositionMutex_;
    std::string dispositionName_;
};

}  // namespace MusicEngineTest
