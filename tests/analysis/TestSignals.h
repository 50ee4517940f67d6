#pragma once
// Synthetic songs with known beats for the analysis: clicks on a grid, a held tone, silence.
#include <vector>

#include "analysis/MonoAudio.h"

namespace TestSignals {

inline constexpr int kRate = 22050;

// Short 1 kHz clicks every 60/bpm s from offset on; accent scales every fourth click.
Analysis::MonoAudio ClickTrack(double bpm, double offset, double seconds, float accent = 1.0f);
// Adds clicks at the given times.
void AddClicks(Analysis::MonoAudio& audio, const std::vector<double>& times, float loudness);
// Adds a low thump (a kick drum's 60 Hz body) at the given times.
void AddKicks(Analysis::MonoAudio& audio, const std::vector<double>& times, float loudness);
// Adds bursts of noise between fromHz and toHz that die away over `decay` s: a snare drum's rattle
// (about 1 to 5 kHz) or a hi-hat (above 7 kHz).
void AddNoiseBursts(Analysis::MonoAudio& audio, const std::vector<double>& times, float loudness, double fromHz,
                    double toHz, double decay);
// Adds a steady chord from `from` to `to` s.
void AddTone(Analysis::MonoAudio& audio, double from, double to, float loudness);

}  // namespace TestSignals
