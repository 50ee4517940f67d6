#pragma once
// The packaged text table: row n is the text number n. Read from the packaged
// "data/localization.json".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "player/LanguageRow.h"

namespace Tonvale {

class LocalizeConfig {
public:
    static constexpr std::string_view PackagedPath = "data/localization.json";

    std::string defaultLanguage;    // authoring setting, carried
    std::string fallbackLanguage;   // authoring setting, carried
    std::vector<LanguageRow> rows;  // empty when the asset has none
    // The names of the genres the game knows, in the table's own order (the song list maps
    // catalogue genres to them); empty when the asset has none.
    std::vector<LanguageRow> genres;

    // Row number in language: "" and the error "Out of key localization" past the end; the
    // English text when the language's cell is empty or the name matches no language.
    std::string Text(int number, std::string_view language) const;
    // Genre n in language, with the same fallbacks; "" past the end.
    std::string GenreName(int number, std::string_view language) const;

    // Parses the table's JSON; an unreadable text gives an empty table and an error line.
    static std::shared_ptr<LocalizeConfig> FromText(std::string_view json);
    static std::shared_ptr<LocalizeConfig> LoadPackaged();
};

}  // namespace Tonvale
