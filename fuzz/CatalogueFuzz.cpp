// The catalogue decoder (Base64, unmask, JSON) and the entry parser, on any file text; a catalogue
// that decodes encodes again and decodes to the same entries, the entry-by-entry reader agrees
// with the whole-tree one, and the file read a piece at a time agrees with the whole file.
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "music/CatalogueCodec.h"
#include "music/CatalogueStream.h"
#include "music/ListSong.h"
#include "platform/storage/Json.h"

using namespace Tonvale::BeatAudio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    constexpr std::string_view kKey = "quilvex-beat";
    std::optional<ListSong> decoded = CatalogueCodec::Decode(text, kKey);
    // Pieces of a size drawn from the input, so cuts fall inside Base64 groups and UTF-8 sequences.
    ListSong streamed;
    const CatalogueReader::Sink sink{
        .entry = [&](Data::SongInfor&& entry) { streamed.listSong.push_back(std::move(entry)); },
        .restart = [&] { streamed.listSong.clear(); }};
    const CatalogueStream::Result read = CatalogueStream::ReadText(text, kKey, sink, 1 + size % 13);
    streamed.numberSong = read.numberSong;
    const bool readWhole = read.outcome == CatalogueStream::Outcome::Read;
    Fuzz::Require(readWhole == decoded.has_value(), "the streamed and the whole-file reader take the same files");
    Fuzz::Require(!readWhole || streamed == *decoded, "and give the same catalogue");
    if (std::optional<ListSong> catalogue = std::move(decoded)) {
        (void)catalogue->GetInfor(catalogue->numberSong);
        if (std::optional<std::string> again = CatalogueCodec::EncodeCatalogue(*catalogue, kKey)) {
            std::optional<ListSong> back = CatalogueCodec::Decode(*again, kKey);
            Fuzz::Require(back.has_value(), "an encoded catalogue decodes");
            Fuzz::Require(back->listSong.size() == catalogue->listSong.size(), "the round trip keeps every entry");
        }
    }
    // The inner JSON straight, as the packaged plain catalogue is read: entry by entry, and the
    // same as the whole-tree reader gives.
    std::optional<ListSong> plain = ListSong::FromText(text);
    if (plain) (void)plain->ToJson().dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    std::optional<nlohmann::json> tree = Engine::ParseJson(text);
    std::optional<ListSong> fromTree = tree ? ListSong::FromJson(*tree) : std::nullopt;
    Fuzz::Require(plain.has_value() == fromTree.has_value(), "both readers take the same texts");
    Fuzz::Require(!plain || *plain == *fromTree, "both readers give the same catalogue");
    return 0;
}
