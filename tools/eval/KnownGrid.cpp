/*
 * Renders a fixed list of test songs whose beat times follow from how they are built, and stores
 * each beside its beat list. A table entry makes a Piece, which holds samples and beats on one
 * clock, either straight from the synthesiser or by joining or time-warping such pieces. Each step
 * that moves the samples moves the beats with them. The writer skips songs that are already
 * complete and saves the beats last, so a finished beats file marks a finished song.
 */
#include "eval/KnownGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "demo/ContentFiles.h"
#include "demo/GenreTemplate.h"
#include "demo/SongSynth.h"

namespace fs = std::filesystem;

namespace Eval {
namespace {

struct Piece {
    std::vector<float> samples;  // interleaved stereo
    int rate = 44100;
    std::vector<double> beats;
    double quietFrom = 0, quietTo = 0;  // no beats in between; equal: none

    double Seconds() const { return static_cast<double>(samples.size() / 2) / rate; }
};

// A demo-synth song at a pinned tempo; its beats are the quarter notes from its first note to its last.
Piece Song(const char* genre, double bpm, uint64_t seed, double seconds) {
    Demo::SongRecipe recipe;
    recipe.seed = seed;
    recipe.genre = Demo::GenreIndex(genre);
    recipe.targetSeconds = seconds;
    recipe.bpm = bpm;
    const Demo::RenderedSong song = Demo::SongSynth(recipe).Render();
    Piece piece;
    piece.samples = song.samples;
    piece.rate = song.sampleRate;
    // With no notes at all, these starting values leave the beat loop below without a single pass.
    double first = 1e9, last = 0;
    for (const auto& track : song.tracks)
        for (const Demo::NoteEvent& e : track) {
            first = std::min(first, e.time);
            last = std::max(last, e.time);
        }
    const double period = 60.0 / song.bpm;
    // Beats sit on multiples of the period counted from time 0, not from the first note. The 0.01
    // lets a first note up to 1% of a period late keep its beat: at a period of 0.5 s, a note at
    // 1.004 s gives ceil(2.008 - 0.01) = 2, so the grid starts at 1.0 s.
    for (double t = std::ceil(first / period - 0.01) * period; t <= last + 0.01; t += period) piece.beats.push_back(t);
    return piece;
}

// b after a, with `gap` seconds of digital silence between them.
Piece Join(Piece a, const Piece& b, double gap) {
    const double start = a.Seconds() + gap;
    if (gap > 0) {
        // Must be read before the resize below, after which a.Seconds() already includes the gap.
        a.quietFrom = a.Seconds();
        a.quietTo = start;
    }
    // Pads a with zeros up to a whole frame, then appends b without resampling, so both pieces
    // need the same rate.
    a.samples.resize(static_cast<size_t>(std::lround(start * a.rate)) * 2, 0.0f);
    a.samples.insert(a.samples.end(), b.samples.begin(), b.samples.end());
    for (double t : b.beats) a.beats.push_back(t + start);
    return a;
}

// Plays the song at a speed that swings by ±depth over `cycle` seconds, as a band that rushes and
// drags: output time s reads the song at u(s) = s + depth·cycle/2π·(1 − cos 2πs/cycle).
Piece Drift(const Piece& in, double depth, double cycle) {
    const double w = 2 * std::numbers::pi / cycle;
    // The slope of this is 1 + depth·sin(ws), so a depth of 0.05 makes 116 BPM swing between 110.2
    // and 121.8. While depth stays below 1 the function rises steadily, which both the end test
    // and the bisection below rely on.
    const auto at = [&](double s) { return s + depth / w * (1 - std::cos(w * s)); };
    Piece out;
    out.rate = in.rate;
    const size_t inFrames = in.samples.size() / 2;
    for (size_t f = 0;; ++f) {
        const double u = at(static_cast<double>(f) / in.rate) * in.rate;
        const auto i = static_cast<size_t>(u);
        // Interpolation reads frame i + 1 as well, so the output ends when that frame would lie
        // past the input.
        if (i + 1 >= inFrames) break;
        const auto x = static_cast<float>(u - static_cast<double>(i));
        for (size_t c = 0; c < 2; ++c)
            out.samples.push_back((1 - x) * in.samples[i * 2 + c] + x * in.samples[(i + 1) * 2 + c]);
    }
    for (double beat : in.beats) {
        double lo = 0, hi = beat;  // u(s) >= s, so the beat is heard at or before its own time
        // Finds s with u(s) = beat by bisection, moving whichever bound keeps at(lo) < beat <=
        // at(hi). With depth 0.05 and cycle 24, a beat at 6.191 s in the song is heard at 6.0 s.
        for (int k = 0; k < 60; ++k) (at(0.5 * (lo + hi)) < beat ? lo : hi) = 0.5 * (lo + hi);
        if (hi < out.Seconds()) out.beats.push_back(hi);
    }
    return out;
}

// The maker is stored rather than its result, so a song that gets skipped costs no rendering.
struct KnownSong {
    const char* name;
    std::function<Piece()> make;
};

std::vector<KnownSong> Songs() {
    constexpr double kLength = 60;
    return {
        {"grid-060-ballad", [] { return Song("ballad", 60, 9001, kLength); }},
        {"grid-075-lofi", [] { return Song("lofi", 75, 9002, kLength); }},
        {"grid-088-hiphop", [] { return Song("hiphop", 88, 9003, kLength); }},
        {"grid-100-latin", [] { return Song("latin", 100, 9004, kLength); }},
        {"grid-118-pop", [] { return Song("pop", 118, 9005, kLength); }},
        {"grid-128-house", [] { return Song("house", 128, 9006, kLength); }},
        {"grid-140-trance", [] { return Song("trance", 140, 9007, kLength); }},
        {"grid-155-rock", [] { return Song("rock", 155, 9008, kLength); }},
        {"grid-174-dnb", [] { return Song("dnb", 174, 9009, kLength); }},
        {"grid-190-edm", [] { return Song("edm", 190, 9010, kLength); }},
        {"grid-200-dnb", [] { return Song("dnb", 200, 9011, kLength); }},
        {"change-096-to-132", [] { return Join(Song("pop", 96, 9012, 40), Song("rock", 132, 9013, 40), 0); }},
        {"drift-116-disco", [] { return Drift(Song("disco", 116, 9014, kLength), 0.05, 24); }},
        {"silent-middle-110",
         [] { return Join(Song("synthwave", 110, 9015, 40), Song("synthwave", 110, 9016, 40), 15); }},
    };
}

std::string Lines(const std::vector<double>& times) {
    std::ostringstream text;
    text.precision(6);
    text << std::fixed;
    for (double t : times) text << t << "\n";
    return text.str();
}

}  // namespace

bool WriteKnownGridSet(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    for (const KnownSong& song : Songs()) {
        const fs::path audio = folder / (std::string(song.name) + ".ogg");
        const fs::path beats = folder / (std::string(song.name) + ".beats");
        // Both files must be complete, so a run that stopped halfway through a song renders that
        // song again.
        if (Demo::IsCompleteOgg(audio) && Demo::IsCompleteText(beats)) continue;
        std::fprintf(stderr, "known grid: rendering %s\n", song.name);
        const Piece piece = song.make();
        if (!Demo::WriteOggVorbis(audio, piece.samples, piece.rate, 2, 0.6)) return false;
        // Has to come before the beats file: the skip test above does not look at the quiet file,
        // so a failure between the two writes would otherwise leave the song without it for good.
        if (piece.quietTo > piece.quietFrom &&
            !Demo::WriteTextFile(folder / (std::string(song.name) + ".quiet"), Lines({piece.quietFrom, piece.quietTo})))
            return false;
        if (!Demo::WriteTextFile(beats, Lines(piece.beats))) return false;
    }
    return true;
}

}  // namespace Eval
