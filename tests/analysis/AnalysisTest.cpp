#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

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
                         testing::Values(ClickCase{90, 0.37}, ClickCase{120, 0.5}, ClickCase{175, 0.21}),
                         [](const testing::TestParamInfo<ClickCase>& param) {
                             return "Bpm" + std::to_string(static_cast<int>(param.param.bpm));
                         });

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
