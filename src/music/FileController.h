#pragma once
// The content-cipher side of the file store: the marker of enciphered text files, the content
// pass phrase and the rule every text reader applies (except the catalogue reader). The folder
// paths and file reads live with the engine side of this class.
#include <array>
#include <string>
#include <string_view>

namespace Tonvale::BeatAudio {

class FileController {
public:
    static constexpr std::string_view textEnscrypt = "kyv";   // prefix of an enciphered text file

    // Pass phrase of StringCipher on content files; a build setting (BB_CONTENT_PASSWORD).
    static std::string password;
    // The app's package name; only read when password is empty (see CheckPass). Set at start-up.
    static std::string packageName;

    // True when text starts with textEnscrypt (ordinal, case-sensitive).
    static bool IsEncrypt(std::string_view text);

    // When password is empty, derives it from packageName (DerivePassword with the build's
    // offsets, BB_CONTENT_PASS_OFFSETS) and keeps it for the rest of the process.
    static void CheckPass();
    // The last six characters of the name, each shifted up by its position's offset.
    static std::string DerivePassword(std::string_view name, const std::array<int, 6>& offsets);

    // A stored text as the readers deliver it: CheckPass; an enciphered text is deciphered with
    // password, any other text is returned unchanged. A text that fails to decipher gives "".
    static std::string DecryptIfNeeded(std::string_view storedText);
};

}  // namespace Tonvale::BeatAudio
