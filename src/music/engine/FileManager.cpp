/*
 * Runs loads as routines on one persistent object and reports through guarded callbacks. Load
 * records its request and callback as the current pair, RunLoad polls the request once a frame,
 * and Cancel acts on that pair only. A second Load replaces the pair without stopping the first
 * routine, which goes on reporting to its own callback. Audio loads stay outside the pair, so
 * Cancel does not reach them.
 */
#include "music/engine/FileManager.h"

#include <exception>
#include <utility>

#include "music/engine/ContentNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLoad.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"

namespace Tonvale::BeatAudio {

namespace fs = std::filesystem;
using Engine::Debug;

namespace {

// A throwing callback must not end the routine half-way nor cross the behaviour.
template <class Fn, class... Args>
void CallGuarded(const Fn& fn, Args&&... args) {
    // Calling an empty std::function throws, so without this test each omitted callback would be
    // logged as a failure.
    if (!fn) return;
    try {
        fn(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("File Manager callback failed: ") + error.what());
    } catch (...) {
        Debug::LogError("File Manager callback failed");
    }
}

}  // namespace

FileManager& FileManager::Get() {
    if (FileManager* known = instance_.Get()) return *known;
    // A new object is the last resort, since a second instance of this persistent singleton would
    // not survive beside the first.
    if (FileManager* found = Engine::World::FindObjectOfType<FileManager>()) return *found;
    Engine::GameObject& object = Engine::GameObject::Create("File Manager");
    return object.AddComponent<FileManager>();
}

void FileManager::Load(std::string address, LoadCallback report) {
    currentRequest_ = Engine::Http::Get(std::move(address));
    // The pair is set before the routine starts, because RunLoad compares its request with it at
    // the end. The callback is copied here so that Cancel can still reach it.
    currentReport_ = report;
    StartRoutine(RunLoad(currentRequest_, std::move(report)));
}

Engine::Routine FileManager::RunLoad(std::shared_ptr<Engine::HttpRequest> request, LoadCallback report) {
    LoadResult result;
    while (!request->IsDone()) {
        result.progress = request->Progress();
        CallGuarded(report, std::as_const(result));
        co_await Engine::NextFrame{};
    }
    if (request->IsCancelled()) co_return;  // Cancel has sent the cancelled report
    result = request->Error().empty() ? LoadResult::Done() : LoadResult::Failed(request->Error());
    // A bare pointer, kept valid by this routine's share of the request; a callback must not store
    // it for later.
    if (!result.failed) result.request = request.get();
    CallGuarded(report, std::as_const(result));
    // The callback above, or another caller meanwhile, may have begun a new Load. Clearing without
    // this test would put that newer request out of Cancel's reach.
    if (currentRequest_ == request) {
        currentRequest_.reset();
        currentReport_ = nullptr;
    }
}

void FileManager::LoadAudio(std::string address, ClipCallback onComplete, FailedCallback onFailed, bool checkWhole) {
    StartRoutine(RunAudioLoad(std::move(address), std::move(onComplete), std::move(onFailed), checkWhole));
}

Engine::Routine FileManager::RunAudioLoad(std::string address, ClipCallback onComplete, FailedCallback onFailed,
                                          bool checkWhole) {
    std::shared_ptr<Engine::AudioClipLoad> load = Engine::AudioClip::LoadAsync(address, Engine::AudioClipLoadType::Auto,
                                                                               checkWhole);
    co_await load;
    if (std::shared_ptr<Engine::AudioClip> clip = load->Clip()) {
        CallGuarded(onComplete, std::move(clip));
    } else if (const std::string why = load->CheckFailure(); !why.empty()) {
        CallGuarded(onFailed, "The audio file " + address + " is damaged: " + why);
    } else {
        CallGuarded(onFailed, "Cannot open the audio file " + address);
    }
}

void FileManager::Cancel() {
    if (!currentRequest_) return;
    currentRequest_->Cancel();
    currentRequest_.reset();
    // The members are emptied before the callback runs, so a Load started inside it keeps its own
    // request and report. RunLoad then sees the cancelled request and ends silently.
    LoadCallback report = std::move(currentReport_);
    currentReport_ = nullptr;
    LoadResult cancelled = LoadResult::Failed("Request cancelled");
    cancelled.cancelled = true;
    CallGuarded(report, std::as_const(cancelled));
}

std::string FileManager::GetFileName(const Engine::HttpRequest& request) {
    if (request.HasHeader("Content-Disposition")) {
        std::string named = ContentNames::DispositionFileName(request.Header("Content-Disposition"));
        if (!named.empty()) return named;
    }
    return ContentNames::LastPathSegment(request.Url());
}

bool FileManager::SaveTo(const fs::path& folder, const Engine::HttpRequest& request) {
    if (!Engine::Files::Exists(folder)) return false;
    std::string name = GetFileName(request);
    // The name comes from the server or the address and may be empty, as for an address ending in
    // "/"; that is refused too.
    if (!ContentNames::IsSafeFileName(name)) {
        Debug::LogError(ContentNames::RefusedMessage(name));
        return false;
    }
    return Engine::Files::WriteBytes(folder / fs::path(name), request.Bytes());
}

void FileManager::CallNextFrame(std::function<void()> action) {
    // The action is a parameter, not a capture: a coroutine keeps its parameters in its own frame,
    // whereas this temporary lambda and its captures would be gone before the next frame.
    StartRoutine([](std::function<void()> run) -> Engine::Routine {
        co_await Engine::NextFrame{};
        CallGuarded(run);
    }(std::move(action)));
}

}  // namespace Tonvale::BeatAudio
