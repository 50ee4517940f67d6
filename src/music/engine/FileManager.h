#pragma once
// The generic loader: one request at a time is "current" (Cancel drops it), progress every frame,
// then one completion or one failure. Persistent: the first instance survives scene changes.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "music/engine/LoadResult.h"
#include "platform/core/Singleton.h"

namespace Engine {
class AudioClip;
class HttpRequest;
}  // namespace Engine

namespace Tonvale::BeatAudio {

class FileManager final : public Engine::PersistentSingleton<FileManager> {
public:
    using FailedCallback = std::function<void(const std::string&)>;  // the platform's error text
    using ClipCallback = std::function<void(std::shared_ptr<Engine::AudioClip>)>;

    // The live instance, or a new object "File Manager" carrying one.
    static FileManager& Get();

    // GET of an http(s) or "file://" address: a progress report every frame, then the finished
    // one: done (with the request), failed (with the error text) or, when Cancel drops it while it
    // is current, cancelled. The callback may be empty.
    void Load(std::string address, LoadCallback report);
    // A local audio file ("file://" + path) opened as a clip on a worker thread; long files stream
    // while they play instead of being decoded first. checkWhole: the file must first decode to
    // the length it states (a downloaded copy); onFailed says why when it does not.
    void LoadAudio(std::string address, ClipCallback onComplete, FailedCallback onFailed, bool checkWhole = false);
    // Drops the current request: its callback gets the cancelled report and nothing after.
    void Cancel();

    // The "Content-Disposition" file name when present, else the address's last path segment.
    static std::string GetFileName(const Engine::HttpRequest& request);
    // Writes the response bytes to folder + "/" + GetFileName when the folder exists. A name that
    // would leave the folder is refused (logged, false).
    static bool SaveTo(const std::filesystem::path& folder, const Engine::HttpRequest& request);

    // Runs the action after the next frame (FileController's "one frame later").
    void CallNextFrame(std::function<void()> action);

private:
    Engine::Routine RunLoad(std::shared_ptr<Engine::HttpRequest> request, LoadCallback report);
    Engine::Routine RunAudioLoad(std::string address, ClipCallback onComplete, FailedCallback onFailed,
                                 bool checkWhole);

    std::shared_ptr<Engine::HttpRequest> currentRequest_;
    LoadCallback currentReport_;  // the current request's callback, for the cancelled report
};

}  // namespace Tonvale::BeatAudio
