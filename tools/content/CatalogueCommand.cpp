#include <iostream>

#include "content/Arguments.h"
#include "content/Commands.h"
#include "content/ToolFiles.h"
#include "music/CatalogueCodec.h"
#include "platform/storage/Json.h"

namespace Tonvale::ContentTool {

int RunCatalogue(const std::vector<std::string>& words) {
    Arguments args = Arguments::Parse(words);
    if (!args.error.empty() || !args.OnlyOptions({"key"})) return Fail(kExitUsage, args.error);
    std::optional<std::string> key = args.Option("key");
    if (args.positional.size() != 2 || !key) {
        return Fail(kExitUsage, "usage: catalogue decode FILE --key KEY | catalogue encode JSON_FILE --key KEY");
    }
    const std::string& action = args.positional[0];
    std::string error;
    std::optional<std::string> text = ReadWholeFile(args.positional[1], error);
    if (!text) return Fail(kExitFailed, error);

    if (action == "decode") {
        std::optional<std::string> inner = BeatAudio::CatalogueCodec::DecodeText(*text, *key);
        if (!inner) return Fail(kExitFailed, "the file is empty or not Base64 text: " + args.positional[1]);
        if (!BeatAudio::ListSong::FromText(*inner)) {
            return Fail(kExitFailed, "the unmasked text is not a catalogue record (wrong key?)");
        }
        std::cout << *inner;
        return kExitOk;
    }
    if (action == "encode") {
        std::optional<nlohmann::json> value = Engine::ParseJson(*text, &error);
        if (!value) return Fail(kExitFailed, "not valid JSON: " + error);
        if (!value->is_object()) return Fail(kExitFailed, "the catalogue must be a JSON object");
        std::optional<std::string> file = BeatAudio::CatalogueCodec::Encode(*text, *key, &error);
        if (!file) return Fail(kExitFailed, "refused: " + error);
        std::cout << *file << "\n";
        return kExitOk;
    }
    return Fail(kExitUsage, "unknown catalogue action \"" + action + "\" (decode or encode)");
}

}  // namespace Tonvale::ContentTool
