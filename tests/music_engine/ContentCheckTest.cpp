// The checks a downloaded file passes before it takes its real name, on files made here.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "MusicEngineFixture.h"
#include "music/engine/ContentCheck.h"

namespace MusicEngineTest {
namespace {

using Tonvale::BeatAudio::ContentCheck;
using Tonvale::BeatAudio::ContentLimits;

// A mono tone through libsndfile in the given major format (Ogg Vorbis or WAV).
void WriteTone(const fs::path& path, int format, double seconds) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // The rate here has to match info.samplerate for the length to come out right: 2.0 s gives
    // 88200 samples, and 0.0 s gives a file with a header and no frames.
    std::vector<float> samples(static_cast<size_t>(seconds * 44100));
    // A step of 0.06 radians per sample is about 421 Hz at 44100 samples a second, and 0.3 stays
    // well below full scale.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * static_cast<float>(std::sin(0.06 * static_cast<double>(i)));
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing writes out what is still buffered, so the file is complete only after this call.
    sf_close(file);
}

// Keeps the first half, as a broken transfer would: the header survives and still promises the
// full length, while the end of the file is gone.
void CutInHalf(const fs::path& path) {
    std::string bytes = ReadAll(path);
    WriteAll(path, bytes.substr(0, bytes.size() / 2));
}

struct AudioCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::string problem;  // "" : accepted; else a part of the reason
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const AudioCase& c, std::ostream* out) { *out << c.name; }

class AudioProblemTest : public MusicEngineTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioProblemTest, NamesWhatIsWrongWithTheFile) {
    const fs::path file = root_ / "check.audio";
    GetParam().make(file);
    std::string problem = ContentCheck::AudioProblem(file, ContentLimits{});
    // An accepted file must give exactly an empty text. For a refused one a part of the reason is
    // enough, so the figures in the message are free to differ.
    if (GetParam().problem.empty()) {
        EXPECT_EQ(problem, "");
    } else {
        EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << "\"" << problem << "\"";
    }
}

constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;

INSTANTIATE_TEST_SUITE_P(
    Files, AudioProblemTest,
    ::testing::Values(
        AudioCase{"whole wav", [](const fs::path& p) { WriteTone(p, kWav, 2.0); }, ""},
        AudioCase{"whole ogg", [](const fs::path& p) { WriteTone(p, kOgg, 2.0); }, ""},
        AudioCase{"wav cut in half",
                  [](const fs::path& p) {
                      // Four seconds, so that about two remain after the cut. The whole two-second
                      // files pass, so the refusal is not one for shortness.
                      WriteTone(p, kWav, 4.0);
                      CutInHalf(p);
                  },
                  "its WAV header announces"},
        AudioCase{"ogg cut in half",
                  [](const fs::path& p) {
                      WriteTone(p, kOgg, 4.0);
                      CutInHalf(p);
                  },
                  "no last page"},
        AudioCase{"empty file", [](const fs::path& p) { WriteAll(p, ""); }, "empty"},
        AudioCase{"text", [](const fs::path& p) { WriteAll(p, "<html>Not found</html>"); }, "cannot be decoded"},
        AudioCase{"a megabyte of zeros", [](const fs::path& p) { WriteAll(p, std::string(1 << 20, '\0')); },
                  "cannot be decoded"},
        AudioCase{"wav without frames", [](const fs::path& p) { WriteTone(p, kWav, 0.0); }, "holds no sound"},
        AudioCase{"too short for a song", [](const fs::path& p) { WriteTone(p, kWav, 0.5); }, "shorter than"}),
    [](const ::testing::TestParamInfo<AudioCase>& param) {
        std::string name = param.param.name;
        // GoogleTest allows only letters, digits and underscores here, so "whole wav" becomes
        // "whole_wav". Names that differ only in other characters would clash.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(ContentCheckLimitsTest, AnAudioLongerThanTheLimitIsRefused) {
    // A plain TEST has no fixture folder. The process id keeps test processes that run side by
    // side from sharing the file, which is removed by hand at the end.
    const fs::path file = fs::temp_directory_path() / ("bb-long-" + std::to_string(::getpid()) + ".wav");
    WriteTone(file, kWav, 3.0);
    ContentLimits limits;
    limits.maxAudioSeconds = 2.0;
    EXPECT_NE(ContentCheck::AudioProblem(file, limits).find("longer than the 2.00 s allowed"), std::string::npos);
    fs::remove(file);
}

}  // namespace
}  // namespace MusicEngineTest
