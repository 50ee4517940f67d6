#pragma once
// One audible note of a song: what the synthesiser plays and what the beat map is built from.
#include <cstdint>

namespace Demo {

enum class Track : uint8_t { Drums, Bass, Chords, Melody, Count };

struct NoteEvent {
    double time = 0;      // s from the start of the audio (swing and humanising included)
    double duration = 0;  // s the note sounds
    int note = 0;         // MIDI note; General MIDI drum number on the drum track
    float velocity = 1;   // 0..1
    Track track = Track::Drums;
    bool onBeat = false;  // falls on a quarter-note of the grid
    bool arp = false;     // an arpeggio note of the chord track (a background layer)
    bool pad = false;     // a sustained pad note under the chords (a background layer)
};

}  // namespace Demo
