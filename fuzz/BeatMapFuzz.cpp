// The beat-map readers: the creators' check, the game's reader (check, convert, sort once) and
// the record parser must never crash and must agree: a map the check passes gives a playable,
// time-ordered song.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "music/BeatMapCheck.h"
#include "music/SongData.h"
#include "music/engine/BeatMapReader.h"

using namespace Tonvale::BeatAudio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    const std::string strict = BeatMapCheck::TextProblem(text);
    const std::string lenient = BeatMapCheck::TextProblem(text, true);
    GameInterface::Song song = BeatMapReader::SongFromLoadedText(text);
    if (strict.empty()) Fuzz::Require(lenient.empty(), "a map the strict check passes passes the lenient one");
    if (lenient.empty()) {
        Fuzz::Require(song.nodes.size() >= 2, "a map the check passes gives at least two beats");
        Fuzz::Require(!BeatMapCheck::IsUnordered(song), "the reader's song is in time order");
        for (size_t i = 0; i < song.nodes.size(); ++i)
            Fuzz::Require(song.nodes[i].Id == static_cast<int32_t>(i), "beat ids run 0, 1, 2, ...");
    }
    if (auto record = Data::SongData::FromText(text)) {
        (void)record->ToJson().dump();
        (void)GameInterface::Song(*record).ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return 0;
}
