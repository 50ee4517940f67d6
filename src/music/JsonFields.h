#pragma once
// Typed reads of one key of a JSON object by exact name. A key that is absent, null or of another
// JSON type leaves the field as it was, so records keep their defaults; nothing here throws.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Tonvale::BeatAudio::JsonFields {

// Integral numbers within int32; a float number only when it has no fraction (5.0 reads as 5).
// Floats take any number within float32's range.
void Read(const nlohmann::json& object, std::string_view key, int32_t& field);
void Read(const nlohmann::json& object, std::string_view key, float& field);
void Read(const nlohmann::json& object, std::string_view key, bool& field);
void Read(const nlohmann::json& object, std::string_view key, std::string& field);

// The double whose shortest text equals the shortest text of `value`, so JSON output reads
// "12.346" instead of the widened 12.345999717712402 and still reads back as the same float32.
double FloatValue(float value);

// Parses text. Invalid JSON gives a discarded value (is_discarded()) and the parser's reason.
nlohmann::json Parse(std::string_view text, std::string* error = nullptr);

}  // namespace Tonvale::BeatAudio::JsonFields
