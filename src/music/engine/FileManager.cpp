#include "music/engine/FileManager.h"

#include <exception>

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
    if (FileManager* found = Engine::World::FindObjectOfType<FileManager>()) return *found;
    Engine::GameObject& object = Engine::GameObject::Create("File Manager");
    return object.AddComponent<FileManager>();
}

void FileManager::Load(std::string address, RequestCallback onComplete, ProgressCallback onProgress,
                       FailedCallback onFailed, std::function<void()> onCancel) {
    if (onCancel) cancelCallbacks_.push_back(std::move(onCancel));
    currentRequest_ = Engine::Http::Get(std::move(address));
    StartRoutine(RunLoad(currentRequest_, std::move(onComplete), std::move(onProgress), std::move(onFailed)));
}

Engine::Routine FileManager::RunLoad(std::shared_ptr<Engine::HttpRequest> request, RequestCallback onComplete,
                                     ProgressCallback onProgress, FailedCallback onFailed) {
    while (!request->IsDone()) {
        CallGuarded(onProgress, request->Progress());
        co_await Engine::NextFrame{};
    }
    if (request->IsCancelled()) co_return;  // Cancel has told the cancel callbacks
    if (!request->Error().empty()) {
        CallGuarded(onFailed, request->Error());
    } else {
        CallGuarded(onComplete, *request);
    }
    if (currentRequest_ == request) currentRequest_.reset();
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
    if (currentRequest_) currentRequest_->Cancel();
    currentRequest_.reset();
    std::vector<std::function<void()>> callbacks = std::move(cancelCallbacks_);
    cancelCallbacks_.clear();
    for (auto& callback : callbacks) CallGuarded(callback);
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
    if (!ContentNames::IsSafeFileName(name)) {
        Debug::LogError(ContentNames::RefusedMessage(name));
        return false;
    }
    return Engine::Files::WriteBytes(folder / fs::path(name), request.Bytes());
}

void FileManager::CallNextFrame(std::function<void()> action) {
    StartRoutine([](std::function<void()> run) -> Engine::Routine {
        co_await Engine::NextFrame{};
        CallGuarded(run);
    }(std::move(action)));
}

}  // namespace Tonvale::BeatAudio
