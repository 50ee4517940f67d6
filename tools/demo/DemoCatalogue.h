#pragma once
// The demo songs as catalogue rows: what each is called, who plays it, which genre template
// and seed make its music, and how the song list shows it.
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace Demo {

struct DemoSong {
    int id;
    const char* slug;  // ASCII part of the file names
    const char* name;
    const char* artist;
    const char* genre;      // template name (GenreTemplates)
    double seconds;         // wished length
    const char* genreText;  // catalogue Genre: comma-separated, empty parts kept on purpose
    const char* style;
    const char* region;
    int year;
    int hard;            // HardSong
    const char* badges;  // letters of IsHot, IsNew, IsTrend, IsTop: "H", "N", "T", "P"
    int unlockCondition;
    int unlockValue;
    bool hasNewInfor;  // carries a nested newInfor entry

    uint64_t Seed() const { return static_cast<uint64_t>(id) * 7919u + 104729u; }
    std::string AudioFile() const;
    std::string BeatFile() const;
};

std::span<const DemoSong> DemoSongs();

// The packaged song that the very first launch plays.
const DemoSong& DefaultSong();

// The catalogue entry (the SongInfor keys) of a song, with its nested newInfor when it has one.
nlohmann::json SongInforJson(const DemoSong& song);

}  // namespace Demo
