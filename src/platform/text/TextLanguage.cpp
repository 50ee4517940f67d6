/*
 * Turns a language name into its tag by a linear scan of a small constant table. Matching is exact
 * and case-sensitive, so "japanese" misses and gets "en". The returned view points at a string
 * literal and stays valid for the whole program.
 */
#include "platform/text/TextLanguage.h"

namespace Engine {

namespace {

struct LanguageTagEntry {
    std::string_view name;
    std::string_view tag;
};

constexpr LanguageTagEntry kLanguageTags[] = {
    {"English", "en"},
    {"Vietnamese", "vi"},
    {"Russian", "ru"},
    {"Japanese", "ja"},
    {"Spanish", "es"},
    {"German", "de"},
    {"French", "fr"},
    {"Italian", "it"},
    {"Korean", "ko"},
    {"Chinese_Simplified", "zh-Hans"},
    {"Chinese_Traditional", "zh-Hant"},
    {"Indonesian", "id"},
    {"Turkish", "tr"},
    {"Portuguese", "pt"},
    {"Persian", "fa"},
    {"Hindi", "hi"},
};

}  // namespace

std::string_view LanguageTag(std::string_view languageName) {
    for (const LanguageTagEntry& entry : kLanguageTags) {
        if (entry.name == languageName) return entry.tag;
    }
    return "en";
}

}  // namespace Engine
