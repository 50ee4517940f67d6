// The ciphered-text reader: any stored text, marked or not, reads without a crash; a text that
// deciphers is valid UTF-8.
#include "FuzzInput.h"
#include "music/StringCipher.h"
#include "music/engine/FileController.h"
#include "platform/text/Utf8.h"

using namespace Tonvale::BeatAudio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    const std::string read = FileController::DecryptIfNeeded(text);
    if (!FileController::IsEncrypt(text)) Fuzz::Require(read == text, "an unmarked text is returned unchanged");
    if (std::optional<std::string> plain = StringCipher::Decrypt(text, "pewtak"))
        Fuzz::Require(Engine::IsValidUtf8(*plain), "a deciphered text is UTF-8");
    return 0;
}
