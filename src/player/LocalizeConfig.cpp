/*
 * Loads the text table from JSON and answers lookups by position and language name. LoadPackaged
 * feeds the packaged file to FromText, which returns a table even on failure, so callers get an
 * object whose lookups miss rather than a null pointer. Text and GenreName share the fallback to
 * English, but Text alone logs a number out of range.
 */
#include "player/LocalizeConfig.h"

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Tonvale {

std::string LocalizeConfig::Text(int number, std::string_view language) const {
    if (number < 0 || static_cast<size_t>(number) >= rows.size()) {
        Engine::Debug::LogError("Out of key localization");
        return "";
    }
    // Position decides, not the row's Id: number 5 reads the sixth row even when its Id says
    // otherwise.
    const LanguageRow& row = rows[static_cast<size_t>(number)];
    const std::string* text = row.Field(language);
    if (text == nullptr || text->empty()) return row.English;
    return *text;
}

std::string LocalizeConfig::GenreName(int number, std::string_view language) const {
    if (number < 0 || static_cast<size_t>(number) >= genres.size()) return "";
    const LanguageRow& genre = genres[static_cast<size_t>(number)];
    const std::string* text = genre.Field(language);
    return text == nullptr || text->empty() ? genre.English : *text;
}

std::shared_ptr<LocalizeConfig> LocalizeConfig::FromText(std::string_view json) {
    auto config = std::make_shared<LocalizeConfig>();
    std::string error;
    auto parsed = Engine::ParseJson(json, &error);
    if (!parsed) {
        Engine::Debug::LogError("Localization: unreadable text table: " + error);
        return config;
    }
    Engine::JsonReader reader(*parsed);
    reader.Field("defaultLanguage", config->defaultLanguage)
        .Field("fallbackLanguage", config->fallbackLanguage)
        .Field("rows", config->rows)
        .Field("genres", config->genres);
    // The first error alone is logged; whatever was read stays in the table.
    if (!reader.Ok()) Engine::Debug::LogError("Localization: " + reader.Errors().front());
    return config;
}

std::shared_ptr<LocalizeConfig> LocalizeConfig::LoadPackaged() {
    return FromText(Engine::Files::ReadPackagedText(PackagedPath));
}

}  // namespace Tonvale
