#pragma once
// Renders one demo song: composes it from its seed and genre, plays every note through the
// synthesiser voices, mixes, and hands back the PCM together with the notes per track.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "demo/NoteEvent.h"

namespace Demo {

struct SongRecipe {
    uint64_t seed = 1;
    int genre = 0;               // row of GenreTemplates()
    double targetSeconds = 100;  // wished length; below 30 s a single chorus (tests)
    double bpm = 0;              // the tempo; 0 draws it from the genre's range
};

struct RenderedSong {
    int sampleRate = 44100;
    int channels = 2;
    std::vector<float> samples;  // interleaved, within -1..1
    double duration = 0;         // s, frames / sampleRate
    double bpm = 120;
    int key = 0;  // tonic pitch class
    std::string scale;
    std::string genre;
    std::array<std::vector<NoteEvent>, static_cast<size_t>(Track::Count)> tracks;  // by Track, sorted by time
};

class SongSynth {
public:
    explicit SongSynth(const SongRecipe& recipe) : recipe(recipe) {}

    RenderedSong Render() const;
    // The song's notes, tempo and length without the audio (samples stay empty): cheap.
    RenderedSong Notes() const;

private:
    SongRecipe recipe;
};

}  // namespace Demo
