/*
 * Converts a catalogue between its masked form and plain JSON, printing the result to standard
 * output. Both actions share the argument checks and the file read. Decode then unmasks the text
 * and prints it only if it reads as a catalogue record, while encode validates the JSON and
 * escapes it to ASCII before masking.
 */
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <vector>

#include "content/Arguments.h"
#include "content/Commands.h"
#include "content/ToolFiles.h"
#include "music/CatalogueCodec.h"
#include "platform/storage/Json.h"
#include "platform/text/Utf8.h"

namespace Tonvale::ContentTool {

namespace {

// The mask works on ASCII text, and JSON only holds other characters inside strings: each becomes
// a \u escape (a surrogate pair past U+FFFF) and every other byte stays as written, so a catalogue
// in any script is accepted and an ASCII one reads back exactly.
std::string EscapeNonAscii(std::string_view text) {
    // DecodeUtf8 fills offsets as well, but only the code points are needed here.
    std::vector<std::uint32_t> points;
    std::vector<int> offsets;
    Engine::DecodeUtf8(text, points, offsets);
    std::string out;
    out.reserve(text.size());
    char escape[16];
    auto put = [&](std::uint32_t unit) {
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
        out += escape;
    };
    for (std::uint32_t p : points) {
        if (p < 0x80) {
            out += static_cast<char>(p);
        } else if (p < 0x10000) {
            put(p);
        } else {
            put(0xD800 + ((p - 0x10000) >> 10));
            put(0xDC00 + ((p - 0x10000) & 0x3FF));
        }
    }
    return out;
}

}  // namespace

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
        // Unmasking with a wrong key can still yield text, so reading it as a record is what tells
        // the keys apart. The parsed record is then dropped and the text printed as it was.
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
        // Must come before EscapeNonAscii, which returns only a string and cannot report a
        // malformed sequence.
        if (!Engine::IsValidUtf8(*text)) return Fail(kExitFailed, "the catalogue text is not valid UTF-8");
        // The text as read is encoded, not the parsed value, so spacing and key order stay as the
        // author wrote them. The parsed value serves only for the checks above.
        std::optional<std::string> file = BeatAudio::CatalogueCodec::Encode(EscapeNonAscii(*text), *key, &error);
        if (!file) return Fail(kExitFailed, "refused: " + error);
        std::cout << *file << "\n";
        return kExitOk;
    }
    return Fail(kExitUsage, "unknown catalogue action \"" + action + "\" (decode or encode)");
}

}  // namespace Tonvale::ContentTool
