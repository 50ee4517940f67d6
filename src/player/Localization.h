#pragma once
// The interface language and text lookup by row number. The table is the game resources' one;
// the language is chosen at start-up from the stored choice or the device's language.
#include <string>
#include <string_view>

namespace Tonvale {

class Localization {
public:
    static constexpr std::string_view DEFAULT_LANGUAGE = "DEFAULT_LANGUAGE";  // preference key: the chosen language

    static const std::string& CurrentLanguage() { return currentLanguage; }
    // Sets the language and stores it under DEFAULT_LANGUAGE.
    static void SetLanguage(std::string_view name);

    static std::string Text(int number);
    static std::string Text(int number, std::string_view language);
    // A known genre's name (the table's genre list) in the current language; "" past its end.
    static std::string GenreName(int number);
    // A decimal integer key gives Text of that number; any other key is returned as it is.
    static std::string TextFromKey(std::string_view key);

    // The stored choice when there is one; otherwise the device's language (an ISO code such as
    // "ko" or "zh-Hant") mapped to one of the sixteen names. Persian and Hindi are never picked here.
    static void StartUp();
    static void StartUp(std::string_view systemLanguage);
    static std::string FromSystemLanguage(std::string_view systemLanguage);

private:
    static inline std::string currentLanguage = "EngLish";  // replaced at start-up, before any text is read
};

}  // namespace Tonvale
