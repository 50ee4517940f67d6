/*
 * Checks the node tracks that BuildTracks derives from an analysed song. Each test synthesises
 * audio with TestSignals, runs AnalyseSong on it and compares the tracks with the known positions
 * of the sounds. Since the analysis itself runs here, a wrong tempo or beat also fails these
 * tests; some therefore check or pin the tempo first. The tests cover spacing and durations, how
 * the difficulties nest, which beats survive at fast tempi, and held notes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/BeatMapTracks.h"
#include "analysis/TestSignals.h"

namespace {

using Analysis::BeatNode;
using Analysis::kSmallestGap;

// Uses EXPECT because ASSERT needs a function returning void. On failure the caller gets an empty
// analysis instead of dereferencing an empty optional.
Analysis::SongAnalysis Analyse(const Analysis::MonoAudio& audio) {
    std::string error;
    auto song = Analysis::AnalyseSong(audio, Analysis::AnalysisOptions{}, error);
    EXPECT_TRUE(song) << error;
    return song ? *song : Analysis::SongAnalysis{};
}

// 108 BPM: loud beats, softer off-beats (0.28 s after a beat), quiet sixteenths between them:
// more onsets than any track may keep.
constexpr double kBusyBeat = 60.0 / 108;
Analysis::MonoAudio Busy() {
    Analysis::MonoAudio audio = TestSignals::ClickTrack(108, 0.5, 24, 1.5f);
    std::vector<double> offBeats, sixteenths;
    // Off-beats fall at 0.778 s, 1.333 s and so on; the sixteenths below start at 0.639 s and come
    // every 0.278 s, halfway between a beat and its off-beat.
    for (double t = 0.5 + kBusyBeat / 2; t < 23.9; t += kBusyBeat) offBeats.push_back(t);
    for (double t = 0.5 + kBusyBeat / 4; t < 23.9; t += kBusyBeat / 2) sixteenths.push_back(t);
    TestSignals::AddClicks(audio, offBeats, 0.15f);
    TestSignals::AddClicks(audio, sixteenths, 0.06f);
    return audio;
}

// 100 BPM clicks with a chord held from 8.9 s to 14.9 s and no click under it.
Analysis::MonoAudio Sustained() {
    Analysis::MonoAudio audio = TestSignals::ClickTrack(100, 0.5, 8.91);
    audio.samples.resize(24 * TestSignals::kRate, 0.0f);
    std::vector<double> after;
    for (double t = 14.9; t < 23.9; t += 0.6) after.push_back(t);
    TestSignals::AddClicks(audio, after, 0.4f);
    TestSignals::AddTone(audio, 8.9, 14.9, 0.3f);
    return audio;
}

// 140 BPM: beats, and notes as loud every three sixteenths across the first three beats of each
// bar (a dotted-eighth figure). A node on every beat leaves no room between beats at this tempo.
constexpr double kAcrossBeat = 60.0 / 140;
Analysis::MonoAudio AcrossTheBeat() {
    Analysis::MonoAudio audio = TestSignals::ClickTrack(140, 0.5, 24, 1.5f);
    std::vector<double> figure;
    // Bars start on the first click and last four beats, so the accented clicks are the downbeats.
    // Within a bar the figure falls 0.321, 0.643 and 0.964 s after the downbeat.
    for (double bar = 0.5; bar < 23.0; bar += 4 * kAcrossBeat)
        for (double at : {0.75, 1.5, 2.25}) figure.push_back(bar + at * kAcrossBeat);
    TestSignals::AddClicks(audio, figure, 0.4f);
    return audio;
}

struct Named {
    const char* name;
    // A function instead of finished audio, so that the samples are computed when a test asks for
    // them and not during static initialisation.
    Analysis::MonoAudio (*make)();
};
const Named kSongs[] = {
    {"busy 108 BPM", Busy},
    {"held chord", Sustained},
    {"175 BPM clicks", [] { return TestSignals::ClickTrack(175, 0.21, 20); }},
    {"140 BPM across the beat", AcrossTheBeat},
};

TEST(BeatMapTracksTest, NoTrackHasTwoNodesCloserThanTheSmallestGapAndEachNodeLastsToTheNext) {
    for (const Named& s : kSongs) {
        const Analysis::SongAnalysis song = Analyse(s.make());
        const Analysis::BeatTracks tracks = Analysis::BuildTracks(song);
        for (const auto* track : {&tracks.easy, &tracks.normal, &tracks.hard, &tracks.automatic}) {
            ASSERT_GE(track->size(), 2u) << s.name;
            for (size_t i = 1; i < track->size(); ++i) {
                const double gap = (*track)[i].appear - (*track)[i - 1].appear;
                EXPECT_GE(gap, kSmallestGap - 1e-9) << s.name << " at node " << i;
                // A node's duration is checked against the next node's start, so the last one has
                // nothing to compare with; it only has to end within the song.
                EXPECT_NEAR((*track)[i - 1].duration, gap, 1e-9) << s.name << " at node " << i - 1;
            }
            EXPECT_LE(track->back().appear + track->back().duration, song.seconds + 1e-9) << s.name;
        }
    }
}

// Rounding to whole milliseconds gives keys that match between tracks despite tiny floating-point
// differences. The set is also sorted, as std::includes requires.
std::set<long> Times(const std::vector<BeatNode>& nodes) {
    std::set<long> ms;
    for (const BeatNode& n : nodes) ms.insert(std::lround(n.appear * 1000));
    return ms;
}

TEST(BeatMapTracksTest, HarderTracksKeepTheEasierOnesAndAddOffBeatsAndOnsets) {
    const Analysis::SongAnalysis song = Analyse(Busy());
    const Analysis::BeatTracks tracks = Analysis::BuildTracks(song);
    const std::set<long> easy = Times(tracks.easy), normal = Times(tracks.normal), hard = Times(tracks.hard);
    EXPECT_TRUE(std::includes(normal.begin(), normal.end(), easy.begin(), easy.end()));
    EXPECT_TRUE(std::includes(hard.begin(), hard.end(), normal.begin(), normal.end()));
    const std::set<long> automatic = Times(tracks.automatic);
    EXPECT_TRUE(std::includes(automatic.begin(), automatic.end(), hard.begin(), hard.end()));
    // Easy: the beats only; normal: the stronger half of the off-beats; hard: every off-beat.
    // Sixteenths are closer than the smallest gap.
    const size_t beats = static_cast<size_t>((23.9 - 0.5) / kBusyBeat) + 1;
    // With 23.4 s of beats 0.556 s apart there are 43 beats and 42 off-beats between them. So easy
    // has 43 nodes, normal from 64 to 84, and hard 85.
    EXPECT_TRUE(std::all_of(tracks.easy.begin(), tracks.easy.end(), [](const BeatNode& n) { return n.isBeat; }));
    EXPECT_EQ(tracks.easy.size(), beats);
    EXPECT_GE(tracks.normal.size(), beats + (beats - 1) / 2);
    EXPECT_LT(tracks.normal.size(), 2 * beats - 1);
    EXPECT_EQ(tracks.hard.size(), 2 * beats - 1);
}

TEST(BeatMapTracksTest, WhereNoNodeFitsBetweenBeatsTheHarderTracksTradeBeatsForTheNotesAcrossThem) {
    const Analysis::SongAnalysis song = Analyse(AcrossTheBeat());
    ASSERT_NEAR(song.bpm, 140, 1);
    const Analysis::BeatTracks tracks = Analysis::BuildTracks(song);
    EXPECT_TRUE(std::all_of(tracks.easy.begin(), tracks.easy.end(), [](const BeatNode& n) { return n.isBeat; }));
    // Each bar has room for the downbeat, the figure and the fourth beat: five nodes instead of four.
    EXPECT_GE(static_cast<double>(tracks.normal.size()), 1.2 * static_cast<double>(tracks.easy.size()));
    // Only the sizes are compared here, not the times: when beats are traded for figure notes, a
    // harder track need not contain every node of an easier one.
    EXPECT_LE(tracks.normal.size(), tracks.hard.size());
    EXPECT_LE(tracks.hard.size(), tracks.automatic.size());
    const auto onBeat = std::count_if(tracks.normal.begin(), tracks.normal.end(),
                                      [](const BeatNode& n) { return n.isBeat; });
    // Two of a bar's four beats, the downbeat and the fourth, have no figure note crowding them.
    // That is half of the easy track's nodes, and 0.4 leaves some slack for the edges of the song.
    EXPECT_GE(static_cast<double>(onBeat),
              0.4 * static_cast<double>(tracks.easy.size()));  // downbeats and fourth beats stay
}

TEST(BeatMapTracksTest, AboveTheHalvingTempoTheEasyTrackTakesEveryOtherBeat) {
    const Analysis::SongAnalysis song = Analyse(TestSignals::ClickTrack(175, 0.21, 20));
    // Halving applies only above this tempo, so a wrong tempo is reported here rather than as a
    // puzzling spacing below.
    ASSERT_GT(song.bpm, Analysis::kHalvedAboveBpm);
    const Analysis::BeatTracks tracks = Analysis::BuildTracks(song);
    ASSERT_GE(tracks.easy.size(), 10u);
    // Every other beat is 0.686 s apart; a track that kept all beats would show 0.343 s, far
    // outside the 12 ms allowed.
    for (size_t i = 1; i < tracks.easy.size(); ++i)
        EXPECT_NEAR(tracks.easy[i].appear - tracks.easy[i - 1].appear, 2 * 60.0 / 175, 0.012) << "at node " << i;
}

TEST(BeatMapTracksTest, AboveTheHalvingTempoTheEasyTrackKeepsTheBeatsWithTheKickOverLouderClicks) {
    // 176 BPM, pinned: every other beat has a kick under a soft click, the beats between a loud click.
    const double bpm = 176, first = 0.4, seconds = 20, beat = 60.0 / bpm;
    std::vector<double> kicked, loud;
    for (double t = first; t < seconds - 0.2; t += 2 * beat) {
        kicked.push_back(t);
        loud.push_back(t + beat);
    }
    Analysis::MonoAudio audio;
    audio.rate = TestSignals::kRate;
    audio.samples.assign(static_cast<size_t>(seconds * TestSignals::kRate), 0.0f);
    TestSignals::AddClicks(audio, kicked, 0.2f);
    TestSignals::AddKicks(audio, kicked, 0.8f);
    TestSignals::AddClicks(audio, loud, 0.6f);
    Analysis::AnalysisOptions pinned;
    // Pinning the tempo leaves only one question open: which of the two alternating sets of beats
    // the easy track takes. Choosing by click loudness would give the wrong one, as those clicks
    // are three times as loud.
    pinned.bpm = bpm;
    std::string error;
    const auto song = Analysis::AnalyseSong(audio, pinned, error);
    ASSERT_TRUE(song) << error;
    const Analysis::BeatTracks tracks = Analysis::BuildTracks(*song);
    ASSERT_GE(tracks.easy.size(), 10u);
    for (const BeatNode& n : tracks.easy) {
        // Signed distance to the nearest kick. Half a beat is added before fmod and taken off
        // after, so a node 0.01 s early gives -0.01 instead of wrapping to 0.67. A node on a loud
        // click gives 0.341, a whole beat, and fails.
        const double sinceKick = std::fmod(n.appear - first + beat / 2, 2 * beat) - beat / 2;
        EXPECT_NEAR(sinceKick, 0, 0.02) << "node at " << n.appear << " s";
    }
}

TEST(BeatMapTracksTest, AHeldChordBecomesAHoldOverTheBeatsItCovers) {
    const Analysis::SongAnalysis song = Analyse(Sustained());
    const Analysis::BeatTracks tracks = Analysis::BuildTracks(song);
    const double period = 60.0 / song.bpm;
    for (const auto* track : {&tracks.easy, &tracks.normal}) {
        // The chord starts on the click grid (0.5 + 14 * 0.6 = 8.9 s), so the hold is expected on
        // that beat. The window is narrower than a beat and cannot take in a neighbouring one.
        auto hold = std::find_if(track->begin(), track->end(),
                                 [](const BeatNode& n) { return n.appear > 8.8 && n.appear < 9.0; });
        ASSERT_NE(hold, track->end());
        // At 100 BPM this asks for at least 1.19 s, about twice the length of an ordinary node.
        EXPECT_GE(hold->duration, 2 * period - 0.01);
        EXPECT_TRUE(hold->isSpace);
        // No node between the chord's start and its hold's end; the clicks before it are not held.
        EXPECT_TRUE(std::none_of(track->begin(), track->end(), [&](const BeatNode& n) {
            // The 10 ms margins leave out the hold itself and the node that begins where it ends.
            return n.appear > hold->appear + 0.01 && n.appear < hold->appear + hold->duration - 0.01;
        }));
        EXPECT_NEAR(track->front().duration, period, 0.012);
    }
}

}  // namespace
