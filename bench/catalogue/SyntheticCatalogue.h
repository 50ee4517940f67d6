#pragma once
// A catalogue of n songs shaped like a large real one: titles in several scripts with accents,
// a few dozen artists and genres (some entries with two genres or an empty part), badges on a
// share of the songs, every song free except one in ten.
#include <array>
#include <string>
#include <string_view>

#include "music/ListSong.h"

namespace CatalogueBench {

inline Tonvale::BeatAudio::ListSong SyntheticCatalogue(int n) {
    using Tonvale::BeatAudio::Data::SongInfor;
    using Tonvale::BeatAudio::Data::UnlockCondition;
    constexpr std::array<std::string_view, 8> kWords{"Sóng gió", "Neon",     "Ледяной", "Café",
                                                     "夜の",     "Starfall", "Mưa rơi", "Heartbeat"};
    constexpr std::array<std::string_view, 12> kGenres{"Pop",         "Rock",    "Dance",  "EDM",
                                                       "Jazz,,Blues", "Latin",   "HipHop", "Pop,Dance",
                                                       "Folk",        "Classic", "House",  "RnB"};
    Tonvale::BeatAudio::ListSong catalogue;
    catalogue.listSong.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        SongInfor entry;
        entry.Id = i + 1;
        entry.Name = std::string(kWords[static_cast<size_t>(i) % kWords.size()]) + " " +
                     std::string(kWords[static_cast<size_t>(i / 8) % kWords.size()]) + " " + std::to_string(i);
        entry.Artist = "Artist " + std::to_string(i % 40);
        entry.Genre = std::string(kGenres[static_cast<size_t>(i * 7) % kGenres.size()]);
        entry.Level = i % 50;
        entry.Hard = i % 4;
        entry.IsNew = i % 17 == 0;
        entry.IsHot = i % 23 == 0;
        entry.IsTop = i % 11 == 0;
        entry.Year = 1990 + i % 35;
        entry.UnlockCondition = i % 10 == 9 ? UnlockCondition::SoftCurrency : UnlockCondition::Free;
        entry.source_Audio = "song_" + std::to_string(i + 1) + ".ogg";
        entry.source_Beat = "beat_" + std::to_string(i + 1) + ".json";
        catalogue.listSong.push_back(std::move(entry));
    }
    catalogue.numberSong = n;
    return catalogue;
}

}  // namespace CatalogueBench
