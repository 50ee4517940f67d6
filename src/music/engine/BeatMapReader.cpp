#include "music/engine/BeatMapReader.h"

#include <optional>
#include <string>

#include "music/engine/FileController.h"
#include "music/SongData.h"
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
    return LoadSongFromString(text);
}

GameInterface::Song BeatMapReader::SongFromStoredText(std::string_view storedText) {
    std::string text = FileController::DecryptIfNeeded(storedText);
    return SongFromLoadedText(text);
}

}  // namespace Tonvale::BeatAudio
