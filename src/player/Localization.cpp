#include "player/Localization.h"

#include <array>
#include <charconv>

#include "platform/device/Device.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameResources.h"
#include "player/LocalizeConfig.h"

namespace Tonvale {

namespace {

struct SystemLanguageRule {
    std::string_view prefix;  // lower-case language code, with script or region where it matters
    std::string_view language;
};

// First match wins, so the Traditional Chinese forms come before plain "zh".
constexpr std::array<SystemLanguageRule, 21> kSystemLanguages{{
    {"zh-hant", "Chinese_Traditional"},
    {"zh_hant", "Chinese_Traditional"},
    {"zh-tw", "Chinese_Traditional"},
    {"zh_tw", "Chinese_Traditional"},
    {"zh-hk", "Chinese_Traditional"},
    {"zh_hk", "Chinese_Traditional"},
    {"zh", "Chinese_Simplified"},
    {"ru", "Russian"},
    {"fr", "French"},
    {"en", "English"},
    {"es", "Spanish"},
    {"tr", "Turkish"},
    {"vi", "Vietnamese"},
    {"de", "German"},
    {"id", "Indonesian"},
    {"it", "Italian"},
    {"ja", "Japanese"},
    {"ko", "Korean"},
    {"pt", "Portuguese"},
    {"fa", "Persian"},
    {"hi", "Hindi"},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

const LocalizeConfig& Table() {
    static const LocalizeConfig empty;
    if (GameResources* resources = GameResources::Instance()) return resources->Texts();
    return empty;
}

}  // namespace

void Localization::SetLanguage(std::string_view name) {
    currentLanguage = std::string(name);
    Engine::PlayerPrefs::SetString(DEFAULT_LANGUAGE, name);
    Engine::PlayerPrefs::Save();
}

std::string Localization::Text(int number) { return Text(number, currentLanguage); }

std::string Localization::Text(int number, std::string_view language) { return Table().Text(number, language); }

std::string Localization::GenreName(int number) { return Table().GenreName(number, currentLanguage); }

std::string Localization::TextFromKey(std::string_view key) {
    int number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (!key.empty() && error == std::errc() && end == key.data() + key.size()) return Text(number);
    return std::string(key);
}

std::string Localization::FromSystemLanguage(std::string_view systemLanguage) {
    const std::string code = Lower(systemLanguage);
    for (const auto& rule : kSystemLanguages) {
        if (!code.starts_with(rule.prefix)) continue;
        // "id" must not swallow a longer code such as "idx": a match ends the code or a subtag.
        const bool whole = code.size() == rule.prefix.size() || code[rule.prefix.size()] == '-' ||
                           code[rule.prefix.size()] == '_';
        if (whole) return std::string(rule.language);
    }
    return "English";
}

void Localization::StartUp() {
    if (Engine::PlayerPrefs::HasKey(DEFAULT_LANGUAGE)) {
        currentLanguage = Engine::PlayerPrefs::GetString(DEFAULT_LANGUAGE, "");
        return;
    }
    StartUp(Engine::Device::SystemLanguage());
}

void Localization::StartUp(std::string_view systemLanguage) {
    // A stored choice is only read back: start-up runs with every scene build, and rewriting it
    // would cost a store write each time.
    if (Engine::PlayerPrefs::HasKey(DEFAULT_LANGUAGE)) {
        currentLanguage = Engine::PlayerPrefs::GetString(DEFAULT_LANGUAGE, "");
        return;
    }
    SetLanguage(FromSystemLanguage(systemLanguage));
}

}  // namespace Tonvale
