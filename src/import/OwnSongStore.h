#pragma once
// Where a player's own songs live: one folder per song under "own/" of the writable folder, named
// by its id, holding the copied audio, the beat map and "song.json" (the catalogue entry, the
// cover colours and the sizes of both files). A song is built in "own/.part-<id>" and becomes a
// song only when that folder is renamed to its id, after everything in it is written: a kill at
// any moment leaves either the whole song or a leftover that the next start sweeps away. A song
// is removed by renaming it out of the list ("own/.gone-<id>") before its files are deleted.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "music/SongInfor.h"

namespace Tonvale::Import {

struct StoredSong {
    BeatAudio::Data::SongInfor info;  // source_Audio and source_Beat are "own/<id>/..."
    uint32_t coverTop = 0;            // cover colours drawn from the music, 0xRRGGBB
    uint32_t coverBottom = 0;
    uint64_t audioBytes = 0;
    uint64_t mapBytes = 0;

    nlohmann::json ToJson() const;
    static std::optional<StoredSong> FromJson(const nlohmann::json& record);
};

class OwnSongStore {
public:
    static constexpr const char* kRecordName = "song.json";
    static constexpr const char* kMapName = "map.json";

    static std::filesystem::path Folder();  // <writable>/own
    // The stored songs whose files are all there at their recorded sizes, in id order; a folder
    // that is not one is left alone and logged. Reads only: safe on any thread.
    static std::vector<StoredSong> List();
    static int Count();  // folders that are songs, checked or not
    // Deletes what a killed import or removal left ("own/.part-*", "own/.gone-*"); before any
    // import starts. The count deleted.
    static int SweepLeftovers();
    // The id the next song takes: one above every song and part folder.
    static int32_t NextId();
    static std::filesystem::path PartFolder(int32_t id);
    static std::filesystem::path SongFolder(int32_t id);
    // The relative names of a song's files, as the catalogue entry names them.
    static std::string AudioName(int32_t id, const std::string& extension);
    static std::string MapName(int32_t id);
    // Renames the part folder to the song's; false when that fails or the id is taken.
    static bool Commit(int32_t id);
    // Takes the song out of the list, then deletes its files; false when it was not stored.
    static bool Remove(int32_t id);
};

}  // namespace Tonvale::Import
