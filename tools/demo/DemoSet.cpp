/*
 * Renders demo songs to audio and beat-map files and returns the JSON records that list them. The
 * set writer shares its songs among worker threads, which call the per-song writer, and builds the
 * list only after they have all finished without a failure. The default song takes the same
 * per-song path on the calling thread. Complete files are kept, so a repeated call only has to
 * supply what is still absent.
 */
#include "demo/DemoSet.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "demo/BeatMap.h"
#include "demo/ContentFiles.h"
#include "demo/DemoCatalogue.h"
#include "demo/GenreTemplate.h"
#include "demo/SongSynth.h"
#include "platform/core/Log.h"

namespace Demo {
namespace {

namespace fs = std::filesystem;

bool MakeFolder(const fs::path& outDir) {
    // The error_code overload reports failure without throwing, and a folder that already exists
    // is not an error.
    std::error_code error;
    fs::create_directories(outDir, error);
    if (error) {
        Engine::Debug::LogError("demo: cannot create " + outDir.string() + ": " + error.message());
        return false;
    }
    return true;
}

}  // namespace

bool WriteSongFiles(const DemoSong& song, const fs::path& outDir, const DemoOptions& options) {
    const fs::path audioPath = outDir / song.AudioFile();
    const fs::path beatPath = outDir / song.BeatFile();
    const bool audioDone = IsCompleteOgg(audioPath);
    const bool beatDone = IsCompleteText(beatPath);
    if (audioDone && beatDone) return true;

    const int genre = GenreIndex(song.genre);
    // The index goes into the recipe, so an unknown name has to stop here, before the render.
    if (genre < 0) {
        Engine::Debug::LogError(std::string("demo: unknown genre template ") + song.genre);
        return false;
    }
    SongRecipe recipe;
    recipe.seed = song.Seed();
    recipe.genre = genre;
    // A positive override wins: songSeconds 5 asks for 5 seconds of a 180-second song, while 0
    // keeps 180.
    recipe.targetSeconds = options.songSeconds > 0 ? options.songSeconds : song.seconds;
    // The render is deterministic, so a missing beat map beside a finished audio file still matches it.
    const RenderedSong rendered = SongSynth(recipe).Render();
    if (!audioDone &&
        !WriteOggVorbis(audioPath, rendered.samples, rendered.sampleRate, rendered.channels, options.quality))
        return false;
    if (!beatDone) {
        const BeatMapHeader header{song.id, song.name, song.artist};
        const nlohmann::json beatMap = BeatMapJson(header, rendered, BuildBeatTracks(rendered));
        if (!WriteTextFile(beatPath, beatMap.dump())) return false;
    }
    return true;
}

nlohmann::json WriteDemoSet(const fs::path& outDir) { return WriteDemoSet(outDir, DemoOptions{}); }

nlohmann::json WriteDemoSet(const fs::path& outDir, const DemoOptions& options) {
    if (!MakeFolder(outDir)) return nullptr;
    const auto songs = DemoSongs();
    const auto started = std::chrono::steady_clock::now();

    // Songs are independent: each worker takes the next unrendered one.
    std::atomic<size_t> next{0};
    // A failed song sets this but does not stop the others, so the remaining songs still get their
    // files.
    std::atomic<bool> failed{false};
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    const unsigned cores = options.threads > 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    // Extra threads would find no song to take: 8 cores and 3 songs give 3 workers.
    const unsigned workers = std::min<unsigned>(cores, static_cast<unsigned>(songs.size()));
    {
        // Leaving this block destroys the jthreads, which joins them, so the flag is final when it
        // is read below.
        std::vector<std::jthread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([&] {
                for (size_t i = next++; i < songs.size(); i = next++)
                    if (!WriteSongFiles(songs[i], outDir, options)) failed = true;
            });
    }
    if (failed) {
        Engine::Debug::LogError("demo: the demo set in " + outDir.string() + " is incomplete");
        return nullptr;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Engine::Debug::Log("demo: " + std::to_string(songs.size()) + " songs ready in " + outDir.string() + " after " +
                       std::to_string(seconds) + " s");

    nlohmann::json list = nlohmann::json::array();
    for (const DemoSong& song : songs) list.push_back(SongInforJson(song));
    // Braced initialisers are evaluated left to right, so the size is read before the list is
    // moved away.
    return {{"numberSong", static_cast<int>(list.size())}, {"listSong", std::move(list)}};
}

nlohmann::json WriteDefaultSong(const fs::path& outDir) { return WriteDefaultSong(outDir, DemoOptions{}); }

nlohmann::json WriteDefaultSong(const fs::path& outDir, const DemoOptions& options) {
    if (!MakeFolder(outDir)) return nullptr;
    if (!WriteSongFiles(DefaultSong(), outDir, options)) return nullptr;
    return SongInforJson(DefaultSong());
}

}  // namespace Demo
