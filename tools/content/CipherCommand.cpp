/*
 * Enciphers or deciphers a text file with a pass phrase and prints the result. Encrypt puts the
 * marker in front of the cipher text, and decrypt accepts input with or without it through
 * DecryptEither. The action word is compared only after the file has been read, so an unreadable
 * file is reported ahead of an unknown action.
 */
#include <iostream>

#include "content/Arguments.h"
#include "content/Commands.h"
#include "content/ToolFiles.h"
#include "music/StringCipher.h"
#include "music/engine/FileController.h"
#include "platform/text/Utf8.h"

namespace Tonvale::ContentTool {

namespace {

// The marker is optional on input. A bare Base64 text may itself start with the marker's
// letters, so the whole text is tried when the stripped one does not decipher.
std::optional<std::string> DecryptEither(std::string_view text, std::string_view pass) {
    if (BeatAudio::FileController::IsEncrypt(text)) {
        auto stripped = BeatAudio::StringCipher::Decrypt(text.substr(BeatAudio::FileController::textEnscrypt.size()),
                                                         pass);
        if (stripped) return stripped;
    }
    return BeatAudio::StringCipher::Decrypt(text, pass);
}

}  // namespace

int RunCipher(const std::vector<std::string>& words) {
    Arguments args = Arguments::Parse(words);
    if (!args.error.empty() || !args.OnlyOptions({"pass"})) return Fail(kExitUsage, args.error);
    std::optional<std::string> pass = args.Option("pass");
    // The pass phrase has no default here, so leaving it out is a usage error; an empty value
    // still counts as given.
    if (args.positional.size() != 2 || !pass) {
        return Fail(kExitUsage, "usage: cipher encrypt FILE --pass P | cipher decrypt FILE --pass P");
    }
    const std::string& action = args.positional[0];
    std::string error;
    std::optional<std::string> text = ReadWholeFile(args.positional[1], error);
    if (!text) return Fail(kExitFailed, error);

    if (action == "encrypt") {
        if (!Engine::IsValidUtf8(*text)) return Fail(kExitFailed, "the text is not valid UTF-8");
        // The marker has to come first, because DecryptEither strips it by cutting that many
        // characters off the front.
        std::cout << BeatAudio::FileController::textEnscrypt << BeatAudio::StringCipher::Encrypt(*text, *pass) << "\n";
        return kExitOk;
    }
    if (action == "decrypt") {
        std::optional<std::string> plain = DecryptEither(*text, *pass);
        if (!plain) return Fail(kExitFailed, "cannot decipher: not Base64, cut short or another pass phrase");
        // No newline is added, so redirected output holds just the deciphered text.
        std::cout << *plain;
        return kExitOk;
    }
    return Fail(kExitUsage, "unknown cipher action \"" + action + "\" (encrypt or decrypt)");
}

}  // namespace Tonvale::ContentTool
