#include <iostream>

#include <nlohmann/json.hpp>

#include "content/Arguments.h"
#include "content/Commands.h"
#include "content/ToolFiles.h"
#include "music/BeatMapCheck.h"
#include "music/Song.h"
#include "music/SongData.h"
#include "music/engine/FileController.h"

namespace Tonvale::ContentTool {

// Builds the Song with the readers the game uses (marker check, decipher, parse, conversion);
// the steps are taken one by one only so that each failure gets its own message.
int RunBeatmap(const std::vector<std::string>& words) {
    Arguments args = Arguments::Parse(words);
    if (!args.error.empty() || !args.OnlyOptions({"pass"})) return Fail(kExitUsage, args.error);
    if (args.positional.size() != 1) return Fail(kExitUsage, "usage: beatmap FILE [--pass P]");
    std::string error;
    std::optional<std::string> stored = ReadWholeFile(args.positional[0], error);
    if (!stored) return Fail(kExitFailed, error);
    if (auto pass = args.Option("pass")) BeatAudio::FileController::password = *pass;

    std::string text = BeatAudio::FileController::DecryptIfNeeded(*stored);
    if (text.empty()) return Fail(kExitFailed, "the file is empty or cannot be deciphered with this pass phrase");
    // The game's own check: what it would refuse, or play wrongly, is an error here.
    if (std::string problem = BeatAudio::BeatMapCheck::TextProblem(text); !problem.empty())
        return Fail(kExitFailed, problem);
    std::optional<BeatAudio::Data::SongData> record = BeatAudio::Data::SongData::FromText(text);
    if (!record) return Fail(kExitFailed, "the text is not a beat-map record (a JSON object)");
    BeatAudio::GameInterface::Song song(*record);
    std::cout << song.ToJson().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    return kExitOk;
}

}  // namespace Tonvale::ContentTool
