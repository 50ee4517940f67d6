/*
 * Supplies the parts of the JSON helpers that need no template: parsing that reports errors by
 * value, float shortening, and the reader's root check and error texts.
 */
#include "platform/storage/Json.h"

#include <charconv>

namespace Engine {

namespace {

// The DOM builder that parse() uses, keeping the parser's message instead of throwing it.
struct QuietDomParser : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using json_sax_dom_parser::json_sax_dom_parser;
    std::string message;
    // Hides the base version; sax_parse calls it through the static type, and false stops the
    // parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        message = ex.what();
        return false;
    }
};

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    nlohmann::json j;
    QuietDomParser sax(j, false);
    if (nlohmann::json::sax_parse(text.begin(), text.end(), &sax) && sax.message.empty()) return j;
    if (error != nullptr) *error = sax.message.empty() ? "invalid JSON" : sax.message;
    return std::nullopt;
}

// Prints the float in its shortest form and parses that text as a double: 0.1f widens to
// 0.10000000149011612, prints as 0.1 and returns 0.1.
double JsonFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);  // JSON writes these as null
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = static_cast<double>(value);
    std::from_chars(text, written.ptr, result);
    return result;
}

JsonReader::JsonReader(const nlohmann::json& j, std::string where) : where_(std::move(where)) {
    if (j.is_object()) {
        object_ = &j;
    } else {
        // object_ stays null here, so each later Field call leaves its target unchanged.
        Fail(where_.empty() ? "(root)" : where_, "an object", j);
    }
}

// Always false, so callers can return it directly. A number at nodesEasy[3] gives "nodesEasy[3]:
// expected an object, got number".
bool JsonReader::Fail(const std::string& where, const char* expected, const nlohmann::json& got) {
    errors_.push_back(where + ": expected " + expected + ", got " + got.type_name());
    return false;
}

}  // namespace Engine
