#pragma once
// What the song list searches and filters, prepared once per catalogue (on the loading worker):
// every song's folded title in one buffer, the genre names in order of first appearance and, per
// genre and per flag filter, the positions of its songs. Positions are into the songs in display
// order, as they were added. Queries read only; they allocate nothing once `out` has room.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "music/SongInfor.h"

namespace Tonvale::BeatAudio {

class CatalogueIndex {
public:
    using Positions = std::vector<uint32_t>;

    // Genre names are listed in the order they are first met here: call this over the entries in
    // file order when the display order differs.
    void AddGenreNames(std::string_view genre);
    // Songs in display order.
    void Add(const Data::SongInfor& entry);

    size_t size() const { return keyStart_.size() - 1; }
    // The catalogue's genres: comma-separated parts of Genre, untrimmed, empty or blank ones dropped.
    const std::vector<std::string>& genres() const { return genres_; }
    // Songs of a genre; nullptr for a name no song has.
    const Positions* SongsOfGenre(std::string_view name) const;
    const Positions& newSongs() const { return new_; }  // IsNew
    const Positions& topSongs() const { return top_; }  // IsTop

    // Positions (from `from` on) of the songs whose folded title contains the folded query, in
    // order. An empty query matches every song.
    void Search(std::string_view foldedQuery, Positions& out, size_t from = 0) const;
    std::string_view FoldedName(size_t position) const;

    // Genre split on commas: parts neither empty nor made only of blanks, untrimmed.
    static std::vector<std::string_view> GenreParts(std::string_view genre);

private:
    std::string keys_;       // folded titles back to back
    Positions keyStart_{0};  // title i is keys_[keyStart_[i], keyStart_[i + 1])
    uint32_t GenreNumber(std::string_view name);

    std::vector<std::string> genres_;
    std::vector<Positions> genreSongs_;  // parallel to genres_
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> genreNumber_;
    Positions new_, top_;
};

}  // namespace Tonvale::BeatAudio
