#include "music/engine/SongFileDownload.h"

#include <filesystem>
#include <memory>
#include <optional>

#include "music/engine/FileController.h"
#include "music/engine/ContentNames.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"

namespace Tonvale::BeatAudio {

namespace fs = std::filesystem;
using Engine::Debug;

bool SongFileDownload::NetworkUnavailable() {
    return Engine::Http::Reachability() == Engine::NetworkReachability::NotReachable;
}

Engine::Routine SongFileDownload::Song(std::string linkServer, std::string songName, std::string beatName,
                                       Progress progress, Completion completion) {
    std::optional<fs::path> target = FileController::PersistentPath(songName);
    if (!target) {
        completion(false, ContentNames::RefusedMessage(songName));
        co_return;
    }
    if (Engine::Files::Exists(*target)) {
        Debug::Log("Already downloaded the song");
    } else {
        std::string address = linkServer + ContentNames::PercentEncode(songName);
        Debug::Log("Start download file song from: " + address);
        Engine::Files::CreateFolder(target->parent_path());
        std::shared_ptr<Engine::HttpRequest> request = Engine::Http::Download(address, target->string());
        while (!request->IsDone()) {
            // Progress() stays below 1 while the request runs, so 100 only comes with completion.
            if (progress) progress(static_cast<int>(request->Progress() * 100.0f));
            co_await Engine::NextFrame{};
        }
        if (request->IsError()) {
            Debug::LogError(request->Error());
            completion(false, request->Error());
            co_return;
        }
        Debug::Log("Downloaded the song:" + songName);
    }
    co_await Beat(std::move(linkServer), std::move(beatName), std::move(completion));
}

Engine::Routine SongFileDownload::Beat(std::string linkServer, std::string beatName, Completion completion) {
    std::optional<fs::path> target = FileController::PersistentPath(beatName);
    if (!target) {
        completion(false, "Download beat eror! " + ContentNames::RefusedMessage(beatName));
        co_return;
    }
    if (Engine::Files::Exists(*target)) {
        Debug::Log("Already downloaded the beat");
        completion(true, "File is already downloaded before");
        co_return;
    }
    std::string address = linkServer + ContentNames::PercentEncode(beatName);
    Debug::Log("Start download file beat from: " + address);
    Engine::Files::CreateFolder(target->parent_path());
    std::shared_ptr<Engine::HttpRequest> request = Engine::Http::Download(address, target->string());
    co_await request;
    if (request->IsError()) {
        Debug::LogError(request->Error());
        completion(false, "Download beat eror! " + request->Error());
        co_return;
    }
    Debug::Log("Downloaded the beat:" + beatName);
    completion(true, "Download file successed");
}

}  // namespace Tonvale::BeatAudio
