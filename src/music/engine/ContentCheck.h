#pragma once
// Checks a downloaded file before it takes its real name, so a bad answer (an error page sent
// with a success status, a cut or empty transfer, garbage) never replaces a good copy. Each check
// gives "" for a good file, else what is wrong. The file checks read and decode whole files, so
// they run on a worker thread (Start).
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "music/engine/ContentLimits.h"
#include "platform/core/AsyncOperation.h"

namespace Engine {
class HttpRequest;
}

namespace Tonvale::BeatAudio {

class ContentCheck final : public Engine::AsyncOperation {
public:
    // An HTML answer is a server's or a portal's error page, whatever its status.
    static std::string AnswerProblem(const Engine::HttpRequest& request);
    // The catalogue file decodes with the key to a catalogue that lists at least one song.
    static std::string CatalogueProblem(const std::filesystem::path& path, std::string_view key);
    // The beat map (plain or enciphered) parses into a song a level can be built from.
    static std::string BeatMapProblem(const std::filesystem::path& path);
    // The beat map's last active beat falls no later than kBeatPastEndSeconds after the end of the
    // audio; a later one means the audio was cut (formats such as MP3 carry no length of their
    // own to catch it by). "" when either file cannot be read: the other checks say why.
    static constexpr double kBeatPastEndSeconds = 1.0;
    static constexpr std::string_view kAudioCut = "the audio is cut";  // how BeatsPastTheAudio's reason ends
    static std::string BeatsPastTheAudio(const std::filesystem::path& beatPath, const std::filesystem::path& audioPath);
    // The audio opens, decodes to its end, is as long as its container says (a cut WAV or Ogg
    // file is found by its header or its missing last page) and lasts between the limits.
    static std::string AudioProblem(const std::filesystem::path& path, const ContentLimits& limits);

    // Runs check on a worker thread; wait on the operation, then read Problem().
    static std::shared_ptr<ContentCheck> Start(std::function<std::string()> check);

    explicit ContentCheck(std::function<std::string()> check);
    ~ContentCheck() override;  // waits for the worker
    ContentCheck(const ContentCheck&) = delete;
    ContentCheck& operator=(const ContentCheck&) = delete;

    bool IsDone() const override { return done_.load(std::memory_order_acquire); }
    float Progress() const override { return IsDone() ? 1.0f : 0.0f; }
    const std::string& Problem() const { return problem_; }  // valid once done

private:
    std::string problem_;  // written by the worker before done_ is set
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace Tonvale::BeatAudio
