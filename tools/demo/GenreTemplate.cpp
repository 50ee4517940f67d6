/*
 * Holds the constant table of musical styles and finds a row by its name. Each row is filled by
 * position, so its values must follow the field order of GenreTemplate; a field inserted in the
 * middle of the struct needs a value at the same place in every row, or later values shift. Step
 * strings within a row may differ in length: the hiphop kick has 32 steps and spans two bars,
 * while its 16-step snare plays twice in that time. A row's place in the table is its index, which
 * the lookup returns and the span exposes.
 */
#include "demo/GenreTemplate.h"

#include <cstring>

namespace Demo {
namespace {

using P = PatchId;
using S = Scale;

// DrumCharacter: kick pitch Hz, kick decay s, click, snare tone Hz, snare decay s, hat decay s, brightness, drive.
const GenreTemplate kTemplates[] = {
    {"edm", 124, 130, 0.0f, 0.04f, {S::Minor, S::Minor, S::Dorian}, 8, 1,
     {"x...x...x...x...", "", "....x.......x...", "..x...x...x...x.", ""},
     {"X...x...X...x...", "", "....X.......X...", "g.X.g.X.g.X.g.X.", "..............x."},
     "R.......R.......", "R.R.R.R.R.R.R.R.", "x-------x-------", "x--x--x---x--x--", "",
     {P::SawBass, P::PluckBass}, {P::Pluck, P::Supersaw}, {P::SawLead, P::Pluck}, P::Supersaw, true,
     0.55f, 5, FillStyle::SnareRoll, {48, 0.4f, 0.6f, 200, 0.16f, 0.04f, 1.2f, 0.5f}, 0.7f, 0.35f, 0.3f, false,
     Voicing::Triad},
    {"pop", 100, 118, 0.0f, 0.06f, {S::Major, S::Major, S::Mixolydian}, 8, 1,
     {"x.......x.x.....", "....x.......x...", "", "x.x.x.x.x.x.x.x.", ""},
     {"x.....x.x.......", "....x.......x...", "....x.......x...", "x.xxx.x.x.xxx.x.", "..............x."},
     "R.......R...R...", "R..R..R.R..R..N.", "x---x---x---x---", "x.x.x.x.x.x.x.x.", "",
     {P::PluckBass, P::SawBass}, {P::Piano, P::Pluck}, {P::SquareLead, P::Bell}, P::StringPad, true,
     0.5f, 5, FillStyle::SnareRoll, {55, 0.3f, 0.4f, 200, 0.17f, 0.045f, 1.0f, 0.3f}, 0.2f, 0.3f, 0.2f, false,
     Voicing::Triad},
    {"rock", 130, 150, 0.0f, 0.0f, {S::Major, S::Mixolydian, S::Minor}, 8, 1,
     {"x.......x.x.....", "....x.......x...", "", "x.x.x.x.x.x.x.x.", ""},
     {"x.....x.x.x.....", "....X.......X...", "", "", "x.x.x.x.x.x.x.x."},
     "R.R.R.R.R.R.R.R.", "R.R.R.R.R.R.R.N.", "x-------x--.x---", "x.x.x.x.x.x.x.x.", "",
     {P::SawBass, P::PluckBass}, {P::PowerChord, P::PowerChord}, {P::SawLead, P::SquareLead}, P::Organ, false,
     0.45f, 5, FillStyle::Toms, {58, 0.25f, 0.7f, 210, 0.2f, 0.05f, 1.2f, 0.5f}, 0.0f, 0.25f, 0.15f, false,
     Voicing::Power},
    {"hiphop", 86, 96, 0.12f, 0.25f, {S::Minor, S::Dorian, S::HarmonicMinor}, 8, 1,
     {"x......x..x.....x.x.......x..x..", "....x.......x...", "", "x.x.x.x.x.x.x.x.", ""},
     {"x......x..x.....x.x.......x..x..", "....x.......x..g", "....x.......x...", "x.xgx.x.x.xgx.xx", ""},
     "R......R..R.....R.R.......F..R..", "R------R--R-----R-R-------F--R--", "x---------------",
     "x-------x-------", "",
     {P::SubBass, P::WarmBass}, {P::EPiano, P::StringPad}, {P::Bell, P::Flute}, P::StringPad, true,
     0.4f, 5, FillStyle::DropOut, {45, 0.55f, 0.3f, 180, 0.2f, 0.05f, 0.8f, 0.4f}, 0.0f, 0.2f, 0.25f, false,
     Voicing::Seventh},
    {"lofi", 80, 90, 0.2f, 0.3f, {S::Dorian, S::Major, S::Minor}, 8, 1,
     {"x.......x.x.....x.....x...x.....", "....x.......x...", "", "x.g.x.g.x.g.x.gx", ""},
     {"x......xx.x.....", "....x.......x...", "", "x.gxx.g.x.gxx.g.", ""},
     "R-------F---R---", "R-----R-F---N---", "x---------.x----", "x-----.x----x---", "",
     {P::WarmBass, P::SubBass}, {P::EPiano, P::Piano}, {P::Flute, P::Bell}, P::WarmPad, true,
     0.35f, 5, FillStyle::DropOut, {52, 0.3f, 0.2f, 170, 0.15f, 0.04f, 0.6f, 0.2f}, 0.15f, 0.3f, 0.3f, true,
     Voicing::Seventh},
    {"dnb", 166, 170, 0.0f, 0.0f, {S::Minor, S::Minor, S::Dorian}, 16, 2,
     {"x.........x.....", "....x.......x...", "", "x.x.x.x.x.x.x.x.", ""},
     {"x.........x..x..x.x.......x.....", "....x..g....x.g.....x..g....x...", "", "xgxgxgxgxgxgxgxg", ""},
     "R---------------", "R-------R---F---", "x-------------------------------", "x---------------",
     "a..a..a...a..a..",
     {P::ReeseBass, P::SubBass}, {P::WarmPad, P::StringPad}, {P::Pluck, P::Bell}, P::WarmPad, false,
     0.45f, 5, FillStyle::SnareRoll, {50, 0.3f, 0.5f, 220, 0.14f, 0.035f, 1.3f, 0.4f}, 0.3f, 0.3f, 0.25f, false,
     Voicing::Triad},
    {"house", 120, 126, 0.05f, 0.12f, {S::Minor, S::Dorian, S::Major}, 8, 1,
     {"x...x...x...x...", "", "....x.......x...", "", "..x...x...x...x."},
     {"X...x...X...x...", "", "....X.......X...", "xgxgxgxgxgxgxgxg", "..x...x...x...x."},
     "..R...R...R...R.", "..R...R...R..R.O", "...x......x.....", "...x..x....x..x.", "",
     {P::PluckBass, P::SawBass}, {P::Organ, P::Stab}, {P::Piano, P::Pluck}, P::StringPad, true,
     0.45f, 5, FillStyle::SnareRoll, {50, 0.35f, 0.4f, 200, 0.15f, 0.04f, 1.1f, 0.3f}, 0.55f, 0.3f, 0.2f, false,
     Voicing::Seventh},
    {"synthwave", 96, 112, 0.0f, 0.0f, {S::Minor, S::Minor, S::Major}, 8, 1,
     {"x.......x.......", "....x.......x...", "", "x.x.x.x.x.x.x.x.", ""},
     {"x.......x.x.....", "....X.......X...", "....x.......x...", "xgxgxgxgxgxgxgxg", ""},
     "R.R.R.R.R.R.R.R.", "RRRRRRRRRRRRRRRR", "x---------------", "x-------x-------", "aaaaaaaaaaaaaaaa",
     {P::PluckBass, P::SawBass}, {P::WarmPad, P::Supersaw}, {P::SawLead, P::SquareLead}, P::StringPad, false,
     0.45f, 5, FillStyle::Toms, {52, 0.35f, 0.3f, 180, 0.25f, 0.05f, 1.0f, 0.3f}, 0.35f, 0.5f, 0.35f, false,
     Voicing::Triad},
    {"ballad", 80, 86, 0.0f, 0.05f, {S::Major, S::Major, S::Minor}, 8, 1,
     {"x.........x.....", "....g.......g...", "", "g.g.g.g.g.g.g.g.", ""},
     {"x.......x.x.....", "....x.......x...", "", "x.x.x.x.x.x.x.x.", ""},
     "R---------------", "R-------F---R---", "a.a.a.a.a.a.a.a.", "x-------x-------", "",
     {P::WarmBass, P::WarmBass}, {P::Piano, P::EPiano}, {P::Flute, P::Bell}, P::StringPad, true,
     0.3f, 5, FillStyle::Toms, {55, 0.4f, 0.2f, 180, 0.2f, 0.05f, 0.8f, 0.1f}, 0.0f, 0.5f, 0.2f, false,
     Voicing::Triad},
    {"disco", 112, 120, 0.0f, 0.08f, {S::Minor, S::Dorian, S::Major}, 8, 1,
     {"x...x...x...x...", "....x.......x...", "", "xxx.xxx.xxx.xxx.", ""},
     {"x...x...x...x...", "....x.......x...", "....x.......x...", "xxx.xxx.xxx.xxx.", "..x...x...x...x."},
     "R.O.R.O.R.O.R.O.", "R.O.R.O.R.O.R.ON", "..x...x...x...x.", "x.x...x.x.x...x.", "",
     {P::PluckBass, P::SawBass}, {P::Stab, P::Organ}, {P::SquareLead, P::Bell}, P::StringPad, true,
     0.5f, 5, FillStyle::SnareRoll, {55, 0.3f, 0.4f, 200, 0.16f, 0.04f, 1.1f, 0.2f}, 0.25f, 0.3f, 0.15f, false,
     Voicing::Seventh},
    {"trance", 136, 140, 0.0f, 0.0f, {S::Minor, S::HarmonicMinor, S::Minor}, 16, 1,
     {"x...x...x...x...", "", "", "", "..x...x...x...x."},
     {"X...x...X...x...", "", "....x.......x...", "xgxgxgxgxgxgxgxg", "..x...x...x...x."},
     "..R...R...R...R.", "..RR..RR..RR..RR", "x-------------------------------", "x---------------",
     "aaaaaaaaaaaaaaaa",
     {P::SawBass, P::PluckBass}, {P::Supersaw, P::WarmPad}, {P::SawLead, P::Pluck}, P::WarmPad, false,
     0.5f, 5, FillStyle::SnareRoll, {48, 0.35f, 0.5f, 200, 0.18f, 0.04f, 1.2f, 0.4f}, 0.65f, 0.45f, 0.35f, false,
     Voicing::Triad},
    {"latin", 90, 100, 0.0f, 0.06f, {S::Minor, S::HarmonicMinor, S::Dorian}, 8, 1,
     {"x...x...x...x...", "...x..x....x..x.", "", "x.x.x.x.x.x.x.x.", ""},
     {"x...x...x...x...", "...X..x....X..x.", "", "x.xxx.xxx.xxx.xx", ""},
     "R..R..R.R..R..R.", "R..R..R.F..F..N.", "x..x..x...x..x..", "x..x..x.x..x..x.", "",
     {P::SubBass, P::PluckBass}, {P::Pluck, P::Piano}, {P::Marimba, P::Flute}, P::StringPad, true,
     0.5f, 5, FillStyle::DropOut, {50, 0.4f, 0.4f, 220, 0.13f, 0.04f, 1.1f, 0.4f}, 0.2f, 0.25f, 0.2f, false,
     Voicing::Triad},
};

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run and its
// rows cannot be changed through it. Position i here is the same row that GenreIndex reports as i.
// Some fields only make sense together: dnb has 16 section bars at 2 bars per chord and edm has 8
// at 1, so both go through 8 chords in a section. Swing is a share of a 16th: at 90 BPM a 16th
// lasts about 167 ms, so the 0.12 of hiphop delays every second one by 20 ms.
std::span<const GenreTemplate> GenreTemplates() { return kTemplates; }

// Compares the text exactly, including case: "rock" gives 2, while "Rock" gives -1. The name must
// be a valid, null-terminated string, because strcmp reads it without a check. Renaming a row
// breaks the songs that refer to it by the old name, whereas moving a row only changes its index,
// so keep names rather than indices in anything that has to last.
int GenreIndex(const char* name) {
    // A linear search in table order, so the first of two rows with the same name would win and
    // the second could not be reached by name. The bound comes from the array itself, so a new row
    // is found without any other change here.
    for (size_t i = 0; i < std::size(kTemplates); ++i)
        if (std::strcmp(kTemplates[i].name, name) == 0) return static_cast<int>(i);
    // Not a usable index: callers have to test for a negative result before they select a row, as
    // WriteSongFiles does when it logs the unknown name and gives up on the song.
    return -1;
}

}  // namespace Demo
