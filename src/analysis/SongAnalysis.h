#pragma once
// Everything a beat map is made from, found in one song: tempo, first beat, beats, onsets, and the
// envelope for telling sustained sound from rests.
#include <optional>
#include <string>
#include <vector>

#include "analysis/MonoAudio.h"
#include "analysis/OnsetEnvelope.h"
#include "analysis/OnsetPicker.h"

namespace Analysis {

inline constexpr double kShortestSongSeconds = 10.0;

struct AnalysisOptions {
    std::optional<double> bpm;     // pins the tempo
    std::optional<double> offset;  // pins the first beat (s); with bpm the whole grid
};

struct SongAnalysis {
    double seconds = 0;  // length of the audio
    double bpm = 0;
    double firstBeat = 0;
    std::vector<double> beats;  // s, ascending
    std::vector<Onset> onsets;
    OnsetEnvelope envelope;
};

// Nothing, with the reason in error, for audio shorter than kShortestSongSeconds, silent audio or
// audio in which no beat is found.
std::optional<SongAnalysis> AnalyseSong(const MonoAudio& audio, const AnalysisOptions& options, std::string& error);

}  // namespace Analysis
