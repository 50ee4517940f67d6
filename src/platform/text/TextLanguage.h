#pragma once
// The BCP 47 tag that TextOptions::language wants for each of the game's language names.
#include <string_view>

namespace Engine {

// "Japanese" -> "ja", "Chinese_Traditional" -> "zh-Hant", "Persian" -> "fa"; unknown names -> "en".
std::string_view LanguageTag(std::string_view languageName);

}  // namespace Engine
