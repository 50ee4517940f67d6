/*
 * Turns an audio file into beat-map JSON: it decodes to mono, analyses the sound, builds the
 * tracks, serialises them and runs the game's check on the finished text. RunBeatmapFrom validates
 * the options before this slow work starts. It writes the output only once BeatMapTextFrom has
 * returned text, so a failed decode, analysis or check never reaches the output path.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "content/Arguments.h"
#include "content/BeatmapFrom.h"
#include "content/Commands.h"
#include "content/ToolFiles.h"
#include "music/BeatMapCheck.h"

namespace Tonvale::ContentTool {

namespace {

constexpr double kProgressAfterSeconds = 60.0;

// A number within [low, high], or nothing.
std::optional<double> Number(const std::string& text, double low, double high) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // No digits at all leaves end at the start, and trailing characters such as the x in "120x"
    // leave it short of the terminator. The finite test is needed for NaN, which strtod accepts
    // and which both range comparisons would let through.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> BeatMapTextFrom(const std::string& audioPath, const Analysis::AnalysisOptions& options,
                                           const Analysis::MapHeader& header, std::string& error) {
    Analysis::MonoAudio audio;
    std::string reason;
    const std::string name = std::filesystem::path(audioPath).filename().string();
    // Holds audio by reference, so it sees what the decoder has stored at the time of each call.
    // Dividing the seconds held by the fraction done estimates the full length: 20 s at 0.25 gives
    // 80 s, which is over the limit and prints a line. The rate test skips calls made before the
    // format is known.
    auto progress = [&](double fraction) {
        // Only a long file is worth the lines; the decoder reports quarters.
        if (audio.rate > 0 && audio.Seconds() / fraction > kProgressAfterSeconds)
            std::cerr << "beatbound-content: decoding " << name << ": " << std::lround(fraction * 100) << "%\n";
    };
    if (!Analysis::DecodeMono(audioPath, audio, reason, progress)) {
        error = "cannot decode " + audioPath + ": " + reason;
        return std::nullopt;
    }
    const bool talk = audio.Seconds() > kProgressAfterSeconds;
    if (talk) std::cerr << "beatbound-content: analysing " << name << "\n";
    std::optional<Analysis::SongAnalysis> song = Analysis::AnalyseSong(audio, options, reason);
    if (!song) {
        error = audioPath + ": " + reason;
        return std::nullopt;
    }
    if (talk) std::cerr << "beatbound-content: building the tracks of " << name << "\n";
    // The third dump argument escapes non-ASCII characters, so a name in any script comes out as
    // plain ASCII. The check below reads this same string, final newline included, so what is
    // checked is what gets written.
    const std::string text = Analysis::MapJson(header, *song, Analysis::BuildTracks(*song)).dump(-1, ' ', true) + "\n";
    // The game's own check: a map it would refuse is never written.
    if (std::string problem = BeatAudio::BeatMapCheck::TextProblem(text); !problem.empty()) {
        error = audioPath + ": the map made is unfit to play: " + problem;
        return std::nullopt;
    }
    return text;
}

int RunBeatmapFrom(const std::vector<std::string>& words) {
    constexpr const char* kUsage = "usage: beatmap-from AUDIO OUT.json [--bpm B] [--offset S] [--id N]";
    Arguments args = Arguments::Parse(words);
    if (!args.error.empty() || !args.OnlyOptions({"bpm", "offset", "id"})) return Fail(kExitUsage, args.error);
    if (args.positional.size() != 2) return Fail(kExitUsage, kUsage);
    Analysis::AnalysisOptions options;
    Analysis::MapHeader header;
    // The song is named after the audio file without folder or extension: "songs/Dawn.ogg" gives
    // "Dawn".
    header.name = std::filesystem::path(args.positional[0]).stem().string();
    if (auto bpm = args.Option("bpm")) {
        // An empty options.bpm also stands for "not given", so a rejected number has to be caught
        // here, inside the branch, before the two cases look alike.
        options.bpm = Number(*bpm, 20, 400);
        if (!options.bpm) return Fail(kExitUsage, "--bpm takes a tempo from 20 to 400");
    }
    if (auto offset = args.Option("offset")) {
        options.offset = Number(*offset, 0, 3600);
        if (!options.offset) return Fail(kExitUsage, "--offset takes the first beat in seconds, from 0 to 3600");
    }
    if (auto id = args.Option("id")) {
        // The upper bound is the largest 32-bit int, which keeps the cast below in range; a double
        // holds whole numbers of this size exactly. "7.0" passes as 7, while "7.5" differs from
        // its floor and is refused.
        std::optional<double> value = Number(*id, 0, 2147483647);
        if (!value || std::floor(*value) != *value) return Fail(kExitUsage, "--id takes a whole number from 0");
        header.id = static_cast<int>(*value);
    }
    std::string error;
    std::optional<std::string> text = BeatMapTextFrom(args.positional[0], options, header, error);
    if (!text) return Fail(kExitFailed, error);
    if (!WriteFileAtomic(args.positional[1], *text, error)) return Fail(kExitFailed, error);
    std::cout << "Wrote " << args.positional[1] << "\n";
    return kExitOk;
}

}  // namespace Tonvale::ContentTool
