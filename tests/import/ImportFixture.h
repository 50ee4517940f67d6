#pragma once
// A fresh writable folder per test and the audio files the import is fed: the song held in the
// tree (25 s of a demo song, Vorbis with title and artist tags) and copies of it in other formats.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/Files.h"

namespace ImportTest {

namespace fs = std::filesystem;

inline const fs::path kTreeSong = fs::path(BB_TESTDATA_DIR) / "music" / "own_song.ogg";

class ImportFixture : public ::testing::Test {
public:
    fs::path root_;

    void SetUp() override {
        root_ = fs::temp_directory_path() / ("bb-import-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "in");
        Engine::Files::SetWritableFolder(root_ / "data");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path In(const std::string& name) const { return root_ / "in" / name; }
    fs::path Own() const { return root_ / "data" / "own"; }

    // Every entry under own/ (folders and files), relative, sorted.
    std::vector<std::string> OwnTree() const {
        std::vector<std::string> out;
        std::error_code error;
        for (fs::recursive_directory_iterator it(Own(), error), end; !error && it != end; it.increment(error))
            out.push_back(fs::relative(it->path(), Own()).string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The tree song decoded and written again in another format (no tags); false when this
    // libsndfile cannot write it.
    static bool Convert(const fs::path& to, int format) {
        SF_INFO in{};
        SNDFILE* source = sf_open(kTreeSong.c_str(), SFM_READ, &in);
        if (!source) return false;
        std::vector<float> samples(static_cast<size_t>(in.frames * in.channels));
        sf_readf_float(source, samples.data(), in.frames);
        sf_close(source);
        SF_INFO out{};
        out.samplerate = in.samplerate;
        out.channels = in.channels;
        out.format = format;
        SNDFILE* target = sf_open(to.c_str(), SFM_WRITE, &out);
        if (!target) return false;
        const sf_count_t written = sf_writef_float(target, samples.data(), in.frames);
        sf_close(target);
        return written == in.frames;
    }

    // Mono 8 kHz 8-bit PCM: long audio in few bytes. Silence, or clicks every `beat` seconds.
    static void WriteTone(const fs::path& to, double seconds, double beat = 0) {
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
        SNDFILE* file = sf_open(to.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        const auto frames = static_cast<size_t>(seconds * info.samplerate);
        std::vector<float> samples(frames, 0.0f);
        if (beat > 0)
            for (size_t i = 0; i < frames; ++i) {
                const double t = std::fmod(static_cast<double>(i) / info.samplerate, beat);
                if (t < 0.03) samples[i] = static_cast<float>(0.8 * std::sin(i * 0.9) * (1 - t / 0.03));
            }
        sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames));
        sf_close(file);
    }
};

}  // namespace ImportTest
