#pragma once
// The form of a text that the song search compares: letter case folded and accents and other
// combining marks dropped, in every script (compatibility forms such as full-width letters read
// as their plain letters). "Café" and "CAFE" both fold to "cafe", "Ледяной" to "ледянои" (й is и with a mark).
// Letters of their own that stay apart after that are spelled as typed: "Đêm Phố" folds to "dem pho",
// "Łódź" to "lodz", "Æsir" to "aesir", "Straße" to "strasse".
#include <string>
#include <string_view>

namespace Tonvale::BeatAudio {

// Text that is not valid UTF-8 is folded byte by byte (ASCII letters only).
std::string FoldForSearch(std::string_view text);
// Appends the folded text to out (no allocation once out has room).
void AppendFoldedForSearch(std::string_view text, std::string& out);

}  // namespace Tonvale::BeatAudio
