/*
 * Turns stored content text into plain text. DecryptIfNeeded first settles the pass phrase through
 * CheckPass, then hands what follows the marker to StringCipher. The pass phrase is static state
 * shared by every call, so packageName has to be set before the first read whenever the build
 * leaves password empty.
 */
#include "music/FileController.h"

#include <algorithm>
#include <optional>

#include "music/StringCipher.h"
#include "platform/core/Log.h"

#ifndef BB_CONTENT_PASSWORD
#error "BB_CONTENT_PASSWORD comes from the build (CMake cache setting of the same name)"
#endif
#ifndef BB_CONTENT_PASS_OFFSETS
#error "BB_CONTENT_PASS_OFFSETS comes from the build (CMake cache setting of the same name)"
#endif

namespace Tonvale::BeatAudio {

namespace {
constexpr std::array<int, 6> kPassOffsets{BB_CONTENT_PASS_OFFSETS};
}

std::string FileController::password = BB_CONTENT_PASSWORD;
std::string FileController::packageName;

bool FileController::IsEncrypt(std::string_view text) { return text.starts_with(textEnscrypt); }

// A derived phrase is kept, so later changes to packageName have no effect; an empty name derives
// an empty phrase, and the next call tries again.
void FileController::CheckPass() {
    if (!password.empty()) return;
    password = DerivePassword(packageName, kPassOffsets);
}

// The name "abcd" gives count 4 and firstOffset 2, so its characters take offsets 2 to 5.
std::string FileController::DerivePassword(std::string_view name, const std::array<int, 6>& offsets) {
    size_t count = std::min(name.size(), offsets.size());
    std::string_view tail = name.substr(name.size() - count);
    size_t firstOffset = offsets.size() - count;   // a short name keeps the offsets of the last positions
    std::string result(tail);
    for (size_t i = 0; i < count; ++i) {
        result[i] = static_cast<char>(static_cast<unsigned char>(tail[i]) + offsets[firstOffset + i]);
    }
    return result;
}

std::string FileController::DecryptIfNeeded(std::string_view storedText) {
    CheckPass();
    if (!IsEncrypt(storedText)) return std::string(storedText);
    std::optional<std::string> plain = StringCipher::Decrypt(storedText.substr(textEnscrypt.size()), password);
    if (!plain) {
        Engine::Debug::LogError("Cannot decipher the text: not Base64, cut short or made with another pass phrase");
        return {};
    }
    return std::move(*plain);
}

}  // namespace Tonvale::BeatAudio
