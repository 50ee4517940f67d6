#pragma once
// The whole-game benches' generated song: evenly spaced beats, a tick on each.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct Song {
    std::filesystem::path audio, beatMap;
    double seconds = 0;  // last beat
};

// A song of evenly spaced beats: a 22.05 kHz mono WAV with a tick on every beat, a second longer
// than the last beat, and its beat map. Id 900.
inline Song WriteEvenSong(const std::filesystem::path& folder, const std::string& name, double seconds, double gap) {
    constexpr int kRate = 22050;
    Song song{folder / (name + ".wav"), folder / (name + ".json"), 0};
    nlohmann::json nodes = nlohmann::json::array();
    for (double t = 0.5; t <= seconds; t += gap) {
        nodes.push_back({{"Id", nodes.size()},
                         {"Appear", std::round(t * 1000) / 1000},
                         {"Duration", 0.1},
                         {"Note", 60},
                         {"isActive", true}});
        song.seconds = t;
    }
    nlohmann::json map{{"Id", 900},       {"Name", name},         {"Duration", song.seconds + 1},
                       {"BPM", 60 / gap}, {"nodesNormal", nodes}, {"nodesEasy", nodes}};
    std::ofstream(song.beatMap) << map.dump();
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(song.audio.c_str(), SFM_WRITE, &info);
    if (!file) return {};
    std::vector<short> block(kRate);
    const auto total = static_cast<int64_t>((song.seconds + 1) * kRate);
    for (int64_t done = 0; done < total; done += kRate) {
        for (int i = 0; i < kRate; ++i) {
            const double t = static_cast<double>(done + i) / kRate;
            const double sinceBeat = std::fmod(t - 0.5 + gap, gap);
            block[static_cast<size_t>(i)] = sinceBeat < 0.02 ? static_cast<short>(8000 * std::sin(t * 6000)) : 0;
        }
        sf_writef_short(file, block.data(), std::min<int64_t>(kRate, total - done));
    }
    sf_close(file);
    return song;
}
