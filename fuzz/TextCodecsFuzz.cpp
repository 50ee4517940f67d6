// UTF-8 and Base64: sanitising always gives valid UTF-8 and keeps valid text unchanged; the
// decoder reports one offset per code point; Base64 round-trips any bytes and never crashes on text.
#include <vector>

#include "FuzzInput.h"
#include "music/Base64Text.h"
#include "platform/crypto/Crypto.h"
#include "platform/text/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const std::string clean = Engine::SanitizeUtf8(text);
    Fuzz::Require(Engine::IsValidUtf8(clean), "sanitised text is valid UTF-8");
    if (Engine::IsValidUtf8(text)) Fuzz::Require(clean == text, "valid text comes back unchanged");
    std::vector<std::uint32_t> points;
    std::vector<int> offsets;
    Engine::DecodeUtf8(text, points, offsets);
    Fuzz::Require(points.size() == offsets.size(), "one offset per code point");
    for (std::uint32_t point : points) Fuzz::Require(point <= 0x10FFFF, "code points stay in range");

    const std::string encoded = Engine::Crypto::Base64Encode(std::span(data, size));
    std::optional<std::vector<uint8_t>> decoded = Tonvale::BeatAudio::Base64Text::Decode(encoded);
    Fuzz::Require(decoded && *decoded == std::vector<uint8_t>(data, data + size), "Base64 round-trips");
    (void)Tonvale::BeatAudio::Base64Text::Decode(text);
    (void)Engine::Crypto::Base64Decode(text);
    return 0;
}
