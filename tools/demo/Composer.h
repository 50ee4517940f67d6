#pragma once
// A composed song: its drawn properties and every note, before any sound is made.
#include <string>
#include <vector>

#include "demo/GenreTemplate.h"
#include "demo/NoteEvent.h"

namespace Demo {

enum class SectionKind : uint8_t { Intro, Verse, Build, Chorus, Break, Outro };

struct Section {
    SectionKind kind = SectionKind::Verse;
    int firstBar = 0;
    int bars = 8;
};

struct Score {
    const GenreTemplate* genre = nullptr;
    double bpm = 120;
    double swing = 0;  // share of a 16th that every second 16th is late
    int key = 0;       // pitch class of the tonic, 0 = C
    Scale scale = Scale::Major;
    double length = 0;  // s of audio, including the last chord's tail
    PatchId bassPatch = PatchId::SubBass, chordPatch = PatchId::Piano, leadPatch = PatchId::Flute;
    std::vector<Section> sections;
    std::vector<NoteEvent> events;  // every track, sorted by time

    double SecondsPerBar() const { return 240.0 / bpm; }
};

// Draws a song of the genre from the seed and writes all its notes. targetSeconds is the wished
// length (the form rounds it to whole sections); below 30 s the song is a single chorus, for tests.
Score Compose(const GenreTemplate& genre, uint64_t seed, double targetSeconds);

std::string ScaleName(Scale scale);

}  // namespace Demo
