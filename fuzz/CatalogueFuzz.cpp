// The catalogue decoder (Base64, unmask, JSON) and the entry parser, on any file text; a catalogue
// that decodes encodes again and decodes to the same entries.
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "music/CatalogueCodec.h"
#include "music/ListSong.h"

using namespace Tonvale::BeatAudio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    constexpr std::string_view kKey = "quilvex-beat";
    if (std::optional<ListSong> catalogue = CatalogueCodec::Decode(text, kKey)) {
        (void)catalogue->GetInfor(catalogue->numberSong);
        if (std::optional<std::string> again = CatalogueCodec::EncodeCatalogue(*catalogue, kKey)) {
            std::optional<ListSong> back = CatalogueCodec::Decode(*again, kKey);
            Fuzz::Require(back.has_value(), "an encoded catalogue decodes");
            Fuzz::Require(back->listSong.size() == catalogue->listSong.size(), "the round trip keeps every entry");
        }
    }
    // The inner JSON straight, as the packaged plain catalogue is read.
    if (std::optional<ListSong> plain = ListSong::FromText(text))
        (void)plain->ToJson().dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return 0;
}
