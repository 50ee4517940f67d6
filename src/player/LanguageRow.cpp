/*
 * Ties each language name to its text member in one table, which both Field and Read walk, so
 * lookup and JSON loading use the same names.
 */
#include "player/LanguageRow.h"

#include "platform/storage/Json.h"

namespace Tonvale {

// The header fixes the size at 16. Dropping an entry without changing it would leave a null member
// pointer at the end, which Read would dereference.
const std::array<LanguageRow::Language, 16> LanguageRow::Languages{{
    {"English", &LanguageRow::English},
    {"Vietnamese", &LanguageRow::Vietnamese},
    {"Russian", &LanguageRow::Russian},
    {"Japanese", &LanguageRow::Japanese},
    {"Spanish", &LanguageRow::Spanish},
    {"German", &LanguageRow::German},
    {"French", &LanguageRow::French},
    {"Italian", &LanguageRow::Italian},
    {"Korean", &LanguageRow::Korean},
    {"Chinese_Simplified", &LanguageRow::Chinese_Simplified},
    {"Chinese_Traditional", &LanguageRow::Chinese_Traditional},
    {"Indonesian", &LanguageRow::Indonesian},
    {"Turkish", &LanguageRow::Turkish},
    {"Portuguese", &LanguageRow::Portuguese},
    {"Persian", &LanguageRow::Persian},
    {"Hindi", &LanguageRow::Hindi},
}};

// The pointer leads into this row and lasts no longer than the row does.
const std::string* LanguageRow::Field(std::string_view language) const {
    for (const auto& entry : Languages)
        if (entry.name == language) return &(this->*entry.field);
    return nullptr;
}

void LanguageRow::Read(Engine::JsonReader& reader) {
    reader.Field("Id", Id);
    for (const auto& entry : Languages) reader.Field(entry.name, this->*entry.field);
}

}  // namespace Tonvale
