/*
 * Beat-map text becomes a Song in steps: stored text is deciphered if marked, then passed to the
 * loaded-text step, which refuses what is empty, oversized or unplayable, builds the Song and puts
 * its beats in time order. The plain parse stands apart and runs none of these checks. A refusal
 * comes back as an empty Song, not as an error value.
 */
#include "music/engine/BeatMapReader.h"

#include <optional>
#include <string>

#include "music/BeatMapCheck.h"
#include "music/SongData.h"
#include "music/engine/FileController.h"
#include "platform/core/Log.h"

namespace Tonvale::BeatAudio {

GameInterface::Song BeatMapReader::LoadSongFromString(std::string_view text) {
    std::optional<Data::SongData> record = Data::SongData::FromText(text);
    if (!record) return GameInterface::Song();
    return GameInterface::Song(*record);
}

GameInterface::Song BeatMapReader::SongFromLoadedText(std::string_view text) {
    if (text.empty()) {
        Engine::Debug::LogError("File saved is failed");
        return GameInterface::Song();
    }
    // Measured before parsing, so an oversized text costs no parse; a text of exactly
    // kMaxTextBytes still passes.
    if (text.size() > BeatMapCheck::kMaxTextBytes) {
        Engine::Debug::LogError("Beat map refused: " + std::to_string(text.size()) + " bytes, more than the " +
                                std::to_string(BeatMapCheck::kMaxTextBytes) + " allowed");
        return GameInterface::Song();
    }
    std::optional<Data::SongData> record = Data::SongData::FromText(text);
    // Unlike the refusals around it, text that gives no record returns without a log line from
    // this method.
    if (!record) return GameInterface::Song();
    if (std::string problem = BeatMapCheck::PlayProblem(*record); !problem.empty()) {
        Engine::Debug::LogError("Beat map refused: " + problem);
        return GameInterface::Song();
    }
    GameInterface::Song song(*record);
    // Sorted here, once, so the level never walks back in time.
    if (BeatMapCheck::IsUnordered(song)) {
        Engine::Debug::LogWarning("Beat map beats out of order: sorted by time");
        BeatMapCheck::SortByTime(song);
    }
    return song;
}

GameInterface::Song BeatMapReader::SongFromStoredText(std::string_view storedText) {
    std::string text = FileController::DecryptIfNeeded(storedText);
    return SongFromLoadedText(text);
}

}  // namespace Tonvale::BeatAudio
