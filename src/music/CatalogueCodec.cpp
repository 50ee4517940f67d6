/*
 * Turns the catalogue file's text into the inner JSON and back, masking it with one byte folded
 * from the key. Decode gets its text from DecodeText and hands it to ListSong; EncodeCatalogue
 * dumps a ListSong and hands the text to Encode. XOR undoes itself, so both directions use the
 * same fold, and reading needs a key with the fold that writing used. No state is kept between
 * calls.
 */
#include "music/CatalogueCodec.h"

#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "music/Base64Text.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/text/Utf8.h"

namespace Tonvale::BeatAudio {

namespace {

// Text taken as UTF-8: invalid sequences replaced, as SanitizeUtf8 does, without a copy when the
// bytes are valid already.
void KeepValidUtf8(std::string& text) {
    if (!Engine::IsValidUtf8(text)) text = Engine::SanitizeUtf8(text);
}

}  // namespace

uint8_t CatalogueCodec::KeyFold(std::string_view key) {
    uint8_t fold = 0;
    // The order of the bytes does not matter and equal pairs cancel: "AB" gives 0x41 ^ 0x42 =
    // 0x03, and so does "BA".
    for (char c : key) fold ^= static_cast<uint8_t>(c);
    return fold;
}

std::optional<std::string> CatalogueCodec::base64Decode(std::string_view text) {
    std::optional<std::vector<uint8_t>> bytes = Base64Text::Decode(text);
    if (!bytes) return std::nullopt;
    return Engine::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string CatalogueCodec::xorIt(std::string& data, std::string_view key, int direction) {
    const uint8_t fold = KeyFold(key);
    for (char& c : data) {
        auto byte = static_cast<uint8_t>(c);
        byte = direction == 1 ? static_cast<uint8_t>(byte ^ fold) : static_cast<uint8_t>(fold ^ byte);
        c = static_cast<char>(byte);
    }
    // data keeps the raw XORed bytes; replacements for invalid sequences go into the returned
    // copy.
    return Engine::SanitizeUtf8(data);
}

std::optional<std::string> CatalogueCodec::DecodeText(std::string_view fileText, std::string_view key) {
    if (fileText.empty()) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = Base64Text::Decode(fileText);
    if (!bytes) {
        Engine::Debug::LogError("Catalogue file is not Base64 text");
        return std::nullopt;
    }
    // base64Decode then xorIt, in one buffer: a large catalogue is not copied at every step.
    std::string text(bytes->begin(), bytes->end());
    bytes.reset();
    // Needed before unmasking because base64Decode does the same; without it the result would
    // differ for a file whose masked bytes are not valid UTF-8.
    KeepValidUtf8(text);
    const uint8_t fold = KeyFold(key);
    for (char& c : text) c = static_cast<char>(static_cast<uint8_t>(c) ^ fold);
    KeepValidUtf8(text);
    return text;
}

std::optional<ListSong> CatalogueCodec::Decode(std::string_view fileText, std::string_view key) {
    std::optional<std::string> inner = DecodeText(fileText, key);
    if (!inner) return std::nullopt;
    return ListSong::FromText(*inner);
}

std::optional<std::string> CatalogueCodec::Encode(std::string_view innerJson, std::string_view key,
                                                  std::string* error) {
    auto refuse = [&](std::string reason) -> std::optional<std::string> {
        if (error != nullptr) *error = std::move(reason);
        return std::nullopt;
    };
    if (!Engine::IsValidUtf8(innerJson)) return refuse("the catalogue text is not valid UTF-8");
    std::string masked(innerJson);
    const uint8_t fold = KeyFold(key);
    for (char& c : masked) c = static_cast<char>(static_cast<uint8_t>(c) ^ fold);
    // Masking can break a multi-byte character: é is C3 A9, which a fold of 0x01 turns into the
    // valid C2 A8, but 0x20 turns into E3 89, a three-byte lead with one continuation.
    if (!Engine::IsValidUtf8(masked)) {
        if (fold >= 0x80) {
            return refuse("the key's bytes fold to 0x" + Engine::Crypto::ToHex(std::span(&fold, 1)) +
                          ", which breaks every ASCII byte; use a key whose fold is below 0x80");
        }
        return refuse(
            "the masked text is not valid UTF-8 and would not read back; write non-ASCII "
            "characters as \\u escapes");
    }
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(masked.data()), masked.size());
    return Engine::Crypto::Base64Encode(bytes);
}

std::optional<std::string> CatalogueCodec::EncodeCatalogue(const ListSong& catalogue, std::string_view key,
                                                           std::string* error) {
    std::string text = catalogue.ToJson().dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return Encode(text, key, error);
}

}  // namespace Tonvale::BeatAudio
