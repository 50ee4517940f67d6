/*
 * Builds the song list's search and filter tables and answers queries from them. Add gives a song
 * the next position, appends its folded title to one shared buffer and files the position under
 * its flags and genres; Search and SongsOfGenre hand those positions back. Calling AddGenreNames
 * before the first Add fixes the genre order.
 */
#include "music/CatalogueIndex.h"

#include "music/SearchFold.h"

namespace Tonvale::BeatAudio {

namespace {
bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }
}  // namespace

std::vector<std::string_view> CatalogueIndex::GenreParts(std::string_view genre) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The bound includes genre.size() so that the part after the last comma is seen: "Pop,Rock"
    // gives starts 0 and 4, then 9, which ends the loop. The views point into genre's own text.
    while (start <= genre.size()) {
        size_t comma = genre.find(',', start);
        if (comma == std::string_view::npos) comma = genre.size();
        std::string_view part = genre.substr(start, comma - start);
        if (!Blank(part)) parts.push_back(part);
        start = comma + 1;
    }
    return parts;
}

uint32_t CatalogueIndex::GenreNumber(std::string_view name) {
    auto it = genreNumber_.find(name);
    if (it != genreNumber_.end()) return it->second;
    const auto number = static_cast<uint32_t>(genres_.size());
    genreNumber_.emplace(std::string(name), number);
    genres_.emplace_back(name);
    genreSongs_.emplace_back();
    return number;
}

void CatalogueIndex::AddGenreNames(std::string_view genre) {
    for (std::string_view part : GenreParts(genre)) GenreNumber(part);
}

void CatalogueIndex::Add(const Data::SongInfor& entry) {
    // Taken before keyStart_ grows, since size() counts by it: folded titles of 5 and 3 bytes make
    // it 0, 5, 8, two songs.
    const auto position = static_cast<uint32_t>(size());
    AppendFoldedForSearch(entry.Name, keys_);
    keyStart_.push_back(static_cast<uint32_t>(keys_.size()));
    if (entry.IsNew) new_.push_back(position);
    if (entry.IsTop) top_.push_back(position);
    for (std::string_view part : GenreParts(entry.Genre.view())) {
        Positions& songs = genreSongs_[GenreNumber(part)];
        // A genre named twice in one entry lists the song once.
        if (songs.empty() || songs.back() != position) songs.push_back(position);
    }
}

const CatalogueIndex::Positions* CatalogueIndex::SongsOfGenre(std::string_view name) const {
    auto it = genreNumber_.find(name);
    // A name known from AddGenreNames alone gives an empty list. Adding a new genre may move the
    // lists and invalidate this pointer.
    return it == genreNumber_.end() ? nullptr : &genreSongs_[it->second];
}

std::string_view CatalogueIndex::FoldedName(size_t position) const {
    return std::string_view(keys_).substr(keyStart_[position], keyStart_[position + 1] - keyStart_[position]);
}

void CatalogueIndex::Search(std::string_view foldedQuery, Positions& out, size_t from) const {
    out.clear();
    const size_t count = size();
    for (size_t i = from; i < count; ++i)
        if (FoldedName(i).find(foldedQuery) != std::string_view::npos) out.push_back(static_cast<uint32_t>(i));
}

}  // namespace Tonvale::BeatAudio
