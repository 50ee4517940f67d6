/*
 * Downloads a song's audio and then its beat map as chained coroutines, skipping a file that is
 * already stored. Song awaits the audio fetch and reports only its failures; once the audio is in
 * place it hands the completion to Beat, which makes the final report. Each fetch gets a check to
 * run on the partial file and a callback that leaves its outcome in a local of the waiting
 * coroutine.
 */
#include "music/engine/SongFileDownload.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "music/engine/ContentCheck.h"
#include "music/engine/ContentFetch.h"
#include "music/engine/ContentNames.h"
#include "music/engine/FileController.h"
#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/storage/Files.h"

namespace Tonvale::BeatAudio {

namespace fs = std::filesystem;
using Engine::Debug;

bool SongFileDownload::NetworkUnavailable() {
    return Engine::Http::Reachability() == Engine::NetworkReachability::NotReachable;
}

// Strings and callbacks are taken by value so that the coroutine frame owns them; references could
// dangle once the caller moves on while a fetch is suspended.
Engine::Routine SongFileDownload::Song(std::string linkServer, std::string songName, std::string beatName,
                                       ContentLimits limits, Progress progress, Completion completion) {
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
        // Three states: no value means the fetch ended without calling done, an empty string means
        // success, and other text is the error.
        std::optional<std::string> failure;
        // Built before the co_await: temporaries inside a co_await expression are not safe here.
        ContentFetch::Check check = [limits](const fs::path& part) { return ContentCheck::AudioProblem(part, limits); };
        // Capturing the local by reference works because the fetch is awaited below, while this
        // frame is still alive.
        ContentFetch::Done done = [&failure](const std::string& error, bool) { failure = error; };
        ContentFetch::Progress fraction = [&progress](float value) {
            // Progress() stays below 1 while the request runs, so 100 only comes with completion.
            if (progress) progress(static_cast<int>(value * 100.0f));
        };
        Engine::Routine fetch = ContentFetch::Run(address, *target, limits.maxAudioBytes, limits, check, done,
                                                  fraction);
        co_await std::move(fetch);
        if (!failure || !failure->empty()) {
            completion(false, failure.value_or("Download stopped"));
            co_return;
        }
        Debug::Log("Downloaded the song:" + songName);
    }
    // songName goes along so that Beat can compare the map with the stored audio.
    Engine::Routine beat = Beat(std::move(linkServer), std::move(beatName), limits, std::move(completion), songName);
    co_await std::move(beat);
}

Engine::Routine SongFileDownload::Beat(std::string linkServer, std::string beatName, ContentLimits limits,
                                       Completion completion, std::string songName) {
    std::optional<fs::path> target = FileController::PersistentPath(beatName);
    if (!target) {
        completion(false, "Download beat eror! " + ContentNames::RefusedMessage(beatName));
        co_return;
    }
    // A stored map is accepted as it is; the checks below run only on a fresh download.
    if (Engine::Files::Exists(*target)) {
        Debug::Log("Already downloaded the beat");
        completion(true, "File is already downloaded before");
        co_return;
    }
    std::string address = linkServer + ContentNames::PercentEncode(beatName);
    Debug::Log("Start download file beat from: " + address);
    std::optional<std::string> failure;
    std::optional<fs::path> audio = songName.empty() ? std::nullopt : FileController::PersistentPath(songName);
    // Without stored audio there is nothing to compare against, so the map is checked on its own.
    if (audio && !Engine::Files::Exists(*audio)) audio.reset();
    ContentFetch::Check check = [audio](const fs::path& part) {
        std::string problem = ContentCheck::BeatMapProblem(part);
        // The comparison with the audio runs only once the map itself has passed, so the first
        // problem found is the one reported.
        if (problem.empty() && audio) problem = ContentCheck::BeatsPastTheAudio(part, *audio);
        return problem;
    };
    ContentFetch::Done done = [&failure](const std::string& error, bool) { failure = error; };
    Engine::Routine fetch = ContentFetch::Run(address, *target, limits.maxBeatMapBytes, limits, check, done);
    co_await std::move(fetch);
    if (!failure || !failure->empty()) {
        // The map outlasting its audio is blamed on the audio: it goes too and comes again.
        if (audio && failure && failure->ends_with(ContentCheck::kAudioCut)) {
            std::error_code ignored;
            // The error_code overload does not throw, so the completion below still runs if the
            // file cannot be removed.
            fs::remove(*audio, ignored);
        }
        completion(false, "Download beat eror! " + failure.value_or("Download stopped"));
        co_return;
    }
    Debug::Log("Downloaded the beat:" + beatName);
    completion(true, "Download file successed");
}

}  // namespace Tonvale::BeatAudio
