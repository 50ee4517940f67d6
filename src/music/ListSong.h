#pragma once
// The song catalogue: entries in file order. numberSong is what the file says; GetInfor walks no
// further than it, nor past the end of the list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "music/SongInfor.h"

namespace Tonvale::BeatAudio {

class ListSong {
public:
    int32_t numberSong = 0;                 // entries the file announces; should equal listSong's size
    std::vector<Data::SongInfor> listSong;  // the entries in file order

    // The first of the first numberSong entries whose Id is id, or null. The pointer lives until
    // the list changes.
    const Data::SongInfor* GetInfor(int32_t id) const;

    // Adds newEntry, or replaces oldEntry (or the entry with newEntry's id) by it; reports through
    // done whether the catalogue changed. done may be empty.
    void Add_Song_To_Config(const Data::SongInfor* oldEntry, const Data::SongInfor& newEntry,
                            const std::function<void(bool)>& done);

    // Absent or mistyped keys keep the defaults; entries that are not objects are skipped.
    // Anything but a JSON object gives no catalogue.
    static std::optional<ListSong> FromJson(const nlohmann::json& value);
    // Parses the catalogue's inner JSON text entry by entry (CatalogueReader), as FromJson reads
    // its tree; invalid JSON logs an error and gives no catalogue.
    static std::optional<ListSong> FromText(std::string_view text);
    nlohmann::json ToJson() const;

    bool operator==(const ListSong&) const = default;

private:
    Data::SongInfor* FindInList(int32_t id);
};

}  // namespace Tonvale::BeatAudio
