#pragma once
// One numbered text of the interface in all sixteen languages. A language is always passed
// around as one of the field names below.
#include <array>
#include <string>
#include <string_view>

namespace Engine {
class JsonReader;
}

namespace Tonvale {

class LanguageRow {
public:
    int Id = 0;  // row id as authored; lookups go by position in the table
    std::string English, Vietnamese, Russian, Japanese, Spanish, German, French, Italian, Korean, Chinese_Simplified,
        Chinese_Traditional, Indonesian, Turkish, Portuguese, Persian, Hindi;

    struct Language {
        std::string_view name;
        std::string LanguageRow::*field;
    };
    // The sixteen languages in the order the settings list shows them.
    static const std::array<Language, 16> Languages;

    // The field whose name equals language exactly (letter case counts); null for no field.
    const std::string* Field(std::string_view language) const;

    void Read(Engine::JsonReader& reader);
};

}  // namespace Tonvale
