#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/Arguments.h"
#include "content/CatalogueFile.h"
#include "content/Commands.h"
#include "content/ToolFiles.h"
#include "demo/DemoCatalogue.h"
#include "demo/DemoSet.h"
#include "music/CatalogueCodec.h"
#include "music/ListSong.h"

namespace Tonvale::ContentTool {

namespace fs = std::filesystem;

namespace {

// Parses "<command> OUTDIR [options]" and creates the folder; on failure returns the exit code to give.
std::optional<int> OpenOutDir(Arguments& args, std::initializer_list<const char*> allowed, const char* usage,
                              fs::path& outDir) {
    if (!args.error.empty() || !args.OnlyOptions(allowed)) return Fail(kExitUsage, args.error);
    if (args.positional.size() != 1) return Fail(kExitUsage, usage);
    outDir = args.positional[0];
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) return Fail(kExitFailed, "cannot create " + outDir.string() + ": " + ec.message());
    return std::nullopt;
}

}  // namespace

int RunDemo(const std::vector<std::string>& words) {
    constexpr const char* kUsage = "usage: demo OUTDIR [--seconds S]";
    Arguments args = Arguments::Parse(words);
    fs::path outDir;
    if (std::optional<int> failed = OpenOutDir(args, {"seconds"}, kUsage, outDir)) return *failed;
    Demo::DemoOptions options;
    if (std::optional<std::string> seconds = args.Option("seconds")) {
        // Every song that long instead of its own length: a quick set for tests.
        char* end = nullptr;
        options.songSeconds = std::strtod(seconds->c_str(), &end);
        if (end == seconds->c_str() || *end != '\0' || !(options.songSeconds >= 1 && options.songSeconds <= 600)) {
            return Fail(kExitUsage, "--seconds takes a number of seconds from 1 to 600");
        }
    }

    nlohmann::json record = Demo::WriteDemoSet(outDir, options);
    std::optional<BeatAudio::ListSong> catalogue = BeatAudio::ListSong::FromJson(record);
    if (!catalogue || catalogue->listSong.empty()) {
        return Fail(kExitFailed, "the demo set could not be written (see the errors above)");
    }
    std::string error;
    fs::path target = outDir / CatalogueFileName();
    if (!WriteCatalogue(record, target, error)) return Fail(kExitFailed, error);

    // The cloud stand-in reads the catalogue version from here; the demo set may bring its own.
    fs::path remote = outDir / "remote_config.json";
    std::error_code ec;
    if (!fs::exists(remote, ec)) {
        nlohmann::json config{{"config", "1.0.0"}, {"ios", ""}, {"android", ""}};
        if (!WriteFileAtomic(remote, config.dump(2) + "\n", error)) return Fail(kExitFailed, error);
    }
    std::cout << "Wrote " << catalogue->listSong.size() << " songs and " << target.string() << "\n";
    return kExitOk;
}

int RunPackage(const std::vector<std::string>& words) {
    Arguments args = Arguments::Parse(words);
    fs::path outDir;
    if (std::optional<int> failed = OpenOutDir(args, {}, "usage: package OUTDIR", outDir)) return *failed;

    // The song the very first launch plays, shipped with the game.
    nlohmann::json entry = Demo::WriteDefaultSong(outDir);
    if (entry.is_null()) return Fail(kExitFailed, "the default song could not be written (see the errors above)");
    std::string error;
    if (!WriteFileAtomic(outDir / "Default.txt", entry.dump(-1, ' ', true) + "\n", error))
        return Fail(kExitFailed, error);

    // The fallback catalogue: the demo list, without rendering its audio (that lives on the server).
    nlohmann::json list = nlohmann::json::array();
    for (const Demo::DemoSong& song : Demo::DemoSongs()) list.push_back(Demo::SongInforJson(song));
    nlohmann::json record{{"numberSong", static_cast<int>(list.size())}, {"listSong", std::move(list)}};
    if (!WriteCatalogue(record, outDir / CatalogueFileName(), error)) return Fail(kExitFailed, error);
    std::cout << "Wrote the default song and the packaged catalogue into " << outDir.string() << "\n";
    return kExitOk;
}

}  // namespace Tonvale::ContentTool
