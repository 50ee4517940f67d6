#pragma once
// One catalogue entry, named exactly like the catalogue file's keys. Its texts are SharedText: one
// pointer each, packed with the other entries' texts when read together, repeated ones shared.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "music/SharedText.h"
#include "music/UnlockCondition.h"

namespace Tonvale::BeatAudio::Data {

class SongInfor {
public:
    int32_t Id = 0;      // song id; suffix of the per-song keys, Id of the beat map
    SharedText Name;     // title
    SharedText Artist;   // performer
    int32_t Level = 0;   // level number shown with the song
    int32_t Hard = 0;    // a HardSong value
    bool IsHot = false;  // badges and filter flags of the song list
    bool IsNew = false;
    bool IsTrend = false;
    bool IsTop = false;
    SharedText Style;   // a StyleSong name
    SharedText Genre;   // genre names separated by commas (may hold empty parts)
    SharedText Region;  // a RegionSong name
    int32_t Year = 0;   // release year
    Data::UnlockCondition UnlockCondition = Data::UnlockCondition::Free;  // stored as its number
    int32_t ValueUnlockCondition = 0;     // the amount the condition names; carried only
    SharedText NameSourceAudio;           // display name of the audio source
    SharedText source_Audio;              // audio file name, relative to the server and the writable folder
    SharedText source_Beat;               // beat-map file name, likewise
    std::unique_ptr<SongInfor> newInfor;  // nested entry of the same shape; null when absent

    // Nested entries deeper than this are dropped when reading, so a hostile file cannot exhaust
    // the stack.
    static constexpr int kMaxNestedDepth = 8;

    SongInfor() = default;
    SongInfor(const SongInfor& other);  // deep copy, newInfor included
    SongInfor& operator=(const SongInfor& other);
    SongInfor(SongInfor&&) noexcept = default;
    SongInfor& operator=(SongInfor&&) noexcept = default;
    ~SongInfor() = default;

    // Absent or mistyped keys keep the defaults above.
    static SongInfor FromJson(const nlohmann::json& object);
    nlohmann::json ToJson() const;  // newInfor only when present

    bool operator==(const SongInfor& other) const;  // deep

private:
    static SongInfor FromJson(const nlohmann::json& object, int depth);
};

}  // namespace Tonvale::BeatAudio::Data
