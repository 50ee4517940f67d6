#pragma once
// What makes a beat map unfit to play, found once when the map is read, so the level never meets
// a beat it cannot land. The game's readers refuse what no level can use (times that are not
// seconds of a song, maps too large to lay out in a frame) and sort a map whose beats are out of
// order; the creators' tools and a downloaded map are held to the whole list.
#include <cstddef>
#include <string>
#include <string_view>

#include "music/Song.h"
#include "music/SongData.h"

namespace Tonvale::BeatAudio {

class BeatMapCheck {
public:
    static constexpr size_t kMaxTextBytes = size_t{8} << 20;  // a beat-map file larger than this is refused
    static constexpr size_t kMaxNodes = 50000;                // beats per track (about an hour at 14 a second)
    static constexpr float kMaxAppearSeconds = 3600.0f;       // no beat falls later than an hour in

    // The first fault that stops play, or "": a track with more than kMaxNodes entries, or an
    // active beat whose time is not a number, lies before 0 or past kMaxAppearSeconds.
    static std::string PlayProblem(const Data::SongData& record);
    // PlayProblem, then fewer than two active beats, then (unless allowUnordered: the game sorts
    // such a map when it reads it) an active beat earlier than the one before it.
    static std::string StrictProblem(const Data::SongData& record, bool allowUnordered = false);
    // The text's first fault for the creators' tools and for a downloaded map: too large, not
    // JSON, not an object, or StrictProblem.
    static std::string TextProblem(std::string_view text, bool allowUnordered = false);

    // True when the song's beats are not in time order.
    static bool IsUnordered(const GameInterface::Song& song);
    // Orders the beats by time (ties keep file order) and renumbers them 0, 1, 2, …
    static void SortByTime(GameInterface::Song& song);
};

}  // namespace Tonvale::BeatAudio
