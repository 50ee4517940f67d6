#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "analysis/BeatMapTracks.h"
#include "analysis/SongAnalysis.h"
#include "analysis/TestSignals.h"

namespace {

using Analysis::AnalyseSong;
using Analysis::AnalysisOptions;

struct ClickCase {
    double bpm;
    double offset;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.bpm << " BPM from " << c.offset << " s"; }

class ClickTrackTest : public testing::TestWithParam<ClickCase> {};

// Distance from t to the nearest of the times.
double Nearest(const std::vector<double>& times, double t) {
    double best = 1e9;
    for (double x : times) best = std::min(best, std::fabs(x - t));
    return best;
}

TEST_P(ClickTrackTest, FindsTheTempoTheFirstBeatAndEveryBeatWithoutDoublingOrHalving) {
    const ClickCase c = GetParam();
    const double seconds = 30;
    const Analysis::MonoAudio audio = TestSignals::ClickTrack(c.bpm, c.offset, seconds);
    std::string error;
    const auto song = AnalyseSong(audio, AnalysisOptions{}, error);
    ASSERT_TRUE(song) << error;
    EXPECT_NEAR(song->bpm, c.bpm, 0.5);  // a doubled or halved tempo is far outside this
    EXPECT_NEAR(song->firstBeat, c.offset, 0.010);

    std::vector<double> truth;
    for (double t = c.offset; t < seconds - 0.01; t += 60.0 / c.bpm) truth.push_back(t);
    ASSERT_EQ(song->beats.size(), truth.size());
    for (double beat : song->beats) EXPECT_LE(Nearest(truth, beat), 0.010) << "beat at " << beat << " s";
}

INSTANTIATE_TEST_SUITE_P(Tempi, ClickTrackTest,
                         testing::Values(ClickCase{60, 0.8}, ClickCase{90, 0.37}, ClickCase{120, 0.5},
                                         ClickCase{174, 0.33}, ClickCase{175, 0.21}, ClickCase{190, 0.12},
                                         ClickCase{200, 0.44}),
                         [](const testing::TestParamInfo<ClickCase>& param) {
                             return "Bpm" + std::to_string(static_cast<int>(param.param.bpm));
                         });

// F-measure of beats against the truth within 70 ms, the evaluation's tolerance.
double BeatF(const std::vector<double>& truth, const std::vector<double>& beats) {
    size_t hit = 0, j = 0;
    for (double t : truth) {
        while (j < beats.size() && beats[j] < t - 0.07) ++j;
        if (j < beats.size() && std::fabs(beats[j] - t) <= 0.07) {
            ++hit;
            ++j;
        }
    }
    if (hit == 0) return 0;
    const double precision = static_cast<double>(hit) / static_cast<double>(beats.size());
    const double recall = static_cast<double>(hit) / static_cast<double>(truth.size());
    return 2 * precision * recall / (precision + recall);
}

std::vector<double> GridFrom(double from, double to, double bpm) {
    std::vector<double> times;
    for (double t = from; t < to - 0.01; t += 60.0 / bpm) times.push_back(t);
    return times;
}

// Songs whose tempo or sound changes on the way: the beats follow, and a pause has none.
struct ShapeCase {
    const char* name;
    std::vector<double> truth;
    Analysis::MonoAudio audio;
    double quietFrom = 0, quietTo = 0;
};

std::vector<ShapeCase> Shapes() {
    std::vector<ShapeCase> cases;
    {
        ShapeCase c{"100 then 140 BPM", {}, {}};
        c.truth = GridFrom(0.3, 24, 100);
        const std::vector<double> faster = GridFrom(c.truth.back() + 60.0 / 140, 48, 140);
        c.truth.insert(c.truth.end(), faster.begin(), faster.end());
        c.audio = TestSignals::ClickTrack(100, 0.3, 48);
        c.audio.samples.assign(c.audio.samples.size(), 0.0f);
        TestSignals::AddClicks(c.audio, c.truth, 0.4f);
        cases.push_back(std::move(c));
    }
    {
        // 96 BPM speeding up evenly to 120 over 40 s, as a band that rushes.
        ShapeCase c{"96 rising to 120 BPM", {}, {}};
        for (double t = 0.5, bpm = 96; t < 40; t += 60.0 / bpm, bpm = 96 + 24 * t / 40) c.truth.push_back(t);
        c.audio = TestSignals::ClickTrack(100, 0.5, 40);
        c.audio.samples.assign(c.audio.samples.size(), 0.0f);
        TestSignals::AddClicks(c.audio, c.truth, 0.4f);
        cases.push_back(std::move(c));
    }
    {
        // 110 BPM, 12 s of silence, then 110 BPM again a third of a beat later than the old grid.
        ShapeCase c{"silent middle", GridFrom(0.4, 20, 110), {}, 20, 32};
        const std::vector<double> after = GridFrom(32.2, 52, 110);
        c.truth.insert(c.truth.end(), after.begin(), after.end());
        c.audio = TestSignals::ClickTrack(110, 0.4, 52);
        c.audio.samples.assign(c.audio.samples.size(), 0.0f);
        TestSignals::AddClicks(c.audio, c.truth, 0.4f);
        cases.push_back(std::move(c));
    }
    return cases;
}

TEST(SongAnalysisTest, BeatsFollowATempoChangeADriftAndResumeAfterASilenceWithNoneInIt) {
    for (const ShapeCase& c : Shapes()) {
        std::string error;
        const auto song = AnalyseSong(c.audio, AnalysisOptions{}, error);
        ASSERT_TRUE(song) << c.name << ": " << error;
        EXPECT_GE(BeatF(c.truth, song->beats), 0.95) << c.name;
        const auto inSilence = [&](double t) { return t > c.quietFrom + 0.07 && t < c.quietTo - 0.07; };
        EXPECT_TRUE(std::none_of(song->beats.begin(), song->beats.end(), inSilence)) << c.name;
        const Analysis::BeatTracks tracks = Analysis::BuildTracks(*song);
        for (const auto* track : {&tracks.easy, &tracks.normal, &tracks.hard, &tracks.automatic})
            EXPECT_TRUE(std::none_of(track->begin(), track->end(), [&](const Analysis::BeatNode& n) {
                return inSilence(n.appear);
            })) << c.name;
    }
}

// A backbeat with every eighth played on the hi-hat: kick on 1 and 3, snare on 2 and 4. At a slow
// tempo the eighths are as even as a faster song's beats, and the snare's place in the bar tells the
// beat; at a fast one the same pattern must not be halved.
TEST(SongAnalysisTest, ABackbeatKeepsItsBeatWhenEveryEighthIsPlayed) {
    for (const double bpm : {64.0, 76.0, 172.0}) {
        const double seconds = 30, first = 0.5, beat = 60.0 / bpm;
        const std::vector<double> truth = GridFrom(first, seconds, bpm);
        std::vector<double> kicks, snares;
        for (size_t i = 0; i < truth.size(); ++i) (i % 2 == 0 ? kicks : snares).push_back(truth[i]);
        Analysis::MonoAudio audio = TestSignals::ClickTrack(bpm, first, seconds);
        audio.samples.assign(audio.samples.size(), 0.0f);
        TestSignals::AddKicks(audio, kicks, 0.8f);
        TestSignals::AddNoiseBursts(audio, snares, 0.3f, 1000, 5000, 0.06);
        TestSignals::AddNoiseBursts(audio, GridFrom(first, seconds, 2 * bpm), 0.1f, 7000, 10000, 0.015);
        std::string error;
        const auto song = AnalyseSong(audio, AnalysisOptions{}, error);
        ASSERT_TRUE(song) << bpm << " BPM: " << error;
        EXPECT_NEAR(song->bpm, bpm, 1.0) << "beat " << beat << " s";
        EXPECT_GE(BeatF(truth, song->beats), 0.95) << bpm << " BPM";
    }
}

// An intro of soft eighths with the kick on the off-beats, then the song proper with the kick on the
// beats: at the pinned tempo the intro's beats continue the song's grid instead of sliding over from
// the off-beats.
TEST(SongAnalysisTest, AnIntroWithTheKickOffTheBeatKeepsTheGridOfTheSongAfterIt) {
    const double bpm = 100, first = 0.5, seconds = 30, beat = 60.0 / bpm, introEnd = first + 10 * beat;
    const std::vector<double> truth = GridFrom(first, seconds, bpm);
    Analysis::MonoAudio audio = TestSignals::ClickTrack(bpm, first, seconds);
    audio.samples.assign(audio.samples.size(), 0.0f);
    TestSignals::AddClicks(audio, GridFrom(first, seconds, 2 * bpm), 0.05f);
    std::vector<double> introKicks, kicks;
    for (double t : truth) (t < introEnd ? introKicks : kicks).push_back(t < introEnd ? t + beat / 2 : t);
    for (const auto* hits : {&introKicks, &kicks}) {
        TestSignals::AddKicks(audio, *hits, 0.8f);
        TestSignals::AddClicks(audio, *hits, 0.4f);
    }
    AnalysisOptions pinned;
    pinned.bpm = bpm;
    std::string error;
    const auto song = AnalyseSong(audio, pinned, error);
    ASSERT_TRUE(song) << error;
    for (double b : song->beats)
        EXPECT_TRUE(b > introEnd + beat || Nearest(truth, b) <= 0.035) << "beat at " << b << " s";
    EXPECT_GE(BeatF(truth, song->beats), 0.95);
}

TEST(SongAnalysisTest, APinnedTempoLaysItsGridOnTheKickWhenTheOffBeatsClickAsLoud) {
    // Every beat and every off-beat clicks alike; only the beats carry a kick drum's low thump. (Left
    // to itself the analysis may count every click; pinned at the kick's tempo, the phase is the
    // question.)
    const double bpm = 100, first = 0.6, seconds = 30;
    const std::vector<double> truth = GridFrom(first, seconds, bpm), off = GridFrom(first + 0.3, seconds, bpm);
    Analysis::MonoAudio audio = TestSignals::ClickTrack(bpm, first, seconds);
    TestSignals::AddClicks(audio, off, 0.4f);
    TestSignals::AddKicks(audio, truth, 0.8f);
    AnalysisOptions pinned;
    pinned.bpm = bpm;
    std::string error;
    const auto song = AnalyseSong(audio, pinned, error);
    ASSERT_TRUE(song) << error;
    EXPECT_GE(BeatF(truth, song->beats), 0.95);
}

TEST(SongAnalysisTest, APinnedGridIsKeptAsGiven) {
    const Analysis::MonoAudio audio = TestSignals::ClickTrack(100, 1.0, 20);
    AnalysisOptions pinned;
    pinned.bpm = 50.0;  // the creator counts half notes
    pinned.offset = 0.25;
    std::string error;
    const auto song = AnalyseSong(audio, pinned, error);
    ASSERT_TRUE(song) << error;
    EXPECT_DOUBLE_EQ(song->bpm, 50.0);
    EXPECT_DOUBLE_EQ(song->firstBeat, 0.25);
    ASSERT_GE(song->beats.size(), 2u);
    EXPECT_DOUBLE_EQ(song->beats[0], 0.25);
    EXPECT_NEAR(song->beats[1], 1.45, 1e-9);
    EXPECT_LT(song->beats.back(), 20.0);
}

struct RefusedCase {
    const char* name;
    Analysis::MonoAudio audio;
    const char* reason;
};

TEST(SongAnalysisTest, RefusesSilentAndShortAudioWithTheReason) {
    Analysis::MonoAudio silent;
    silent.rate = TestSignals::kRate;
    silent.samples.assign(20 * TestSignals::kRate, 0.0f);
    Analysis::MonoAudio nearlySilent = silent;
    nearlySilent.samples[1000] = 5e-5f;
    const RefusedCase cases[] = {
        {"silent", silent, "the audio is silent"},
        {"below -80 dB", nearlySilent, "the audio is silent"},
        {"9.5 s of clicks", TestSignals::ClickTrack(120, 0.5, 9.5),
         "the audio is 9.5 s long; a beat map needs at least 10 s"},
        {"nothing", Analysis::MonoAudio{TestSignals::kRate, {}},
         "the audio is 0 s long; a beat map needs at least 10 s"},
    };
    for (const RefusedCase& c : cases) {
        std::string error;
        EXPECT_FALSE(AnalyseSong(c.audio, AnalysisOptions{}, error)) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
}

}  // namespace
