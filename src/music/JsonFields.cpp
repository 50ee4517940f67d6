/*
 * Copies single values out of a parsed JSON object into typed fields, and turns parser exceptions
 * into a discarded value. The Read overloads share Find for the lookup, then check type and range
 * before assigning, so a field is either set to a value it can hold or not touched at all.
 */
#include "music/JsonFields.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Tonvale::BeatAudio::JsonFields {

namespace {

// The pointer refers into object, so it is valid only while object lives unchanged. JSON null
// counts as absent.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace

void Read(const nlohmann::json& object, std::string_view key, int32_t& field) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr) return;
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    // Unsigned comes first because is_number_integer is also true for unsigned values: read as
    // int64_t, 18446744073709551615 would become -1 and pass the range check. Here 3000000000 is
    // above kMax and leaves the field alone.
    if (value->is_number_unsigned()) {
        auto v = value->get<uint64_t>();
        if (v <= static_cast<uint64_t>(kMax)) field = static_cast<int32_t>(v);
    } else if (value->is_number_integer()) {
        auto v = value->get<int64_t>();
        if (v >= kMin && v <= kMax) field = static_cast<int32_t>(v);
    } else if (value->is_number_float()) {
        double v = value->get<double>();
        // 5.5 fails the trunc test and 2147483648.0 the range test. The range must be checked
        // before the cast, which is undefined for values int32_t cannot hold.
        if (std::trunc(v) == v && v >= kMin && v <= kMax) field = static_cast<int32_t>(v);
    }
}

void Read(const nlohmann::json& object, std::string_view key, float& field) {
    const nlohmann::json* value = Find(object, key);
    if (value == nullptr || !value->is_number()) return;
    double v = value->get<double>();
    // Past float32's range the conversion is undefined; such a value is one the field cannot hold.
    if (std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())) field = static_cast<float>(v);
}

void Read(const nlohmann::json& object, std::string_view key, bool& field) {
    const nlohmann::json* value = Find(object, key);
    if (value != nullptr && value->is_boolean()) field = value->get<bool>();
}

void Read(const nlohmann::json& object, std::string_view key, std::string& field) {
    const nlohmann::json* value = Find(object, key);
    if (value != nullptr && value->is_string()) field = value->get<std::string>();
}

double FloatValue(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);   // JSON writes these as null
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double result = static_cast<double>(value);
    // The shortest float32 digits are read again as a double: 12.346f is written as "12.346" and
    // comes back as the double nearest to 12.346.
    std::from_chars(text, written.ptr, result);
    return result;
}

nlohmann::json Parse(std::string_view text, std::string* error) {
    // The parser's exception carries the reason and position; it is caught here and never leaves.
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr) *error = e.what();
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

}  // namespace Tonvale::BeatAudio::JsonFields
