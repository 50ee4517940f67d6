#pragma once
// Plain records to and from JSON by field name, over nlohmann::json. Keys match exactly (case
// counts); an absent key (or null) leaves the field's default; unknown keys are ignored; a value
// of the wrong type, or a number the field cannot hold (2.5 for an integer, 1e39 for a float),
// leaves the default and is reported as an error text, never thrown.
//
//   Engine::JsonReader r(j);
//   r.Field("Id", song.Id);
//   r.Field("nodesEasy", song.nodesEasy);   // a vector of records, each with void Read(JsonReader&)
//   if (!r.Ok()) Debug::LogError(r.Errors().front());
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Parses text without throwing; nullopt (and the parser's message in *error) on malformed text.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

// The double whose shortest text equals the shortest text of `value`, so JSON output reads
// "12.346" instead of the widened 12.345999717712402 and still reads back as the same float.
double JsonFloat(float value);

class JsonReader;
class JsonWriter;

template <class T>
concept JsonReadable = requires(T& t, JsonReader& r) {
    t.Read(r);
};
template <class T>
concept JsonWritable = requires(const T& t, JsonWriter& w) {
    t.Write(w);
};

class JsonReader {
public:
    // where names the value in error texts ("" for the root; "nodesEasy[3]" for an element).
    explicit JsonReader(const nlohmann::json& j, std::string where = "");

    template <class T>
    JsonReader& Field(std::string_view key, T& out) {
        if (object_ == nullptr) return *this;
        const auto it = object_->find(key);
        if (it == object_->end() || it->is_null()) return *this;
        ReadValue(*it, out, Join(key));
        return *this;
    }

    bool Has(std::string_view key) const { return object_ != nullptr && object_->contains(key); }
    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }

    // Reads one value of any supported type; false (with an error) when its type is wrong.
    template <class T>
    bool ReadValue(const nlohmann::json& v, T& out, const std::string& where) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) return Fail(where, "a boolean", v);
            out = v.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger(v, out, where);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!v.is_number()) return Fail(where, "a number", v);
            const double d = v.get<double>();
            // Past the field's range the conversion is undefined; such a value is one it cannot hold.
            if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
                return Fail(where, "a number in range", v);
            }
            out = static_cast<T>(d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) return Fail(where, "a string", v);
            out = v.get_ref<const std::string&>();
        } else if constexpr (std::is_same_v<T, nlohmann::json>) {
            out = v;
        } else if constexpr (JsonReadable<T>) {
            if (!v.is_object()) return Fail(where, "an object", v);
            JsonReader child(v, where);
            out.Read(child);
            errors_.insert(errors_.end(), child.errors_.begin(), child.errors_.end());
            return child.Ok();
        } else {
            return ReadVector(v, out, where);
        }
        return true;
    }

private:
    template <class T>
    bool ReadVector(const nlohmann::json& v, std::vector<T>& out, const std::string& where) {
        if (!v.is_array()) return Fail(where, "an array", v);
        out.clear();
        out.reserve(v.size());
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            T item{};
            // A null element keeps its default, as an absent field does.
            if (!v[i].is_null()) ok = ReadValue(v[i], item, where + "[" + std::to_string(i) + "]") && ok;
            out.push_back(std::move(item));
        }
        return ok;
    }

    template <class T>
    bool ReadInteger(const nlohmann::json& v, T& out, const std::string& where) {
        // 3.0 is accepted as 3: writers that keep every number as a double are common. The range is
        // checked before the conversion, which is undefined for a double the type cannot hold.
        if (v.is_number_float()) {
            const double d = v.get<double>();
            if (std::trunc(d) != d) return Fail(where, "an integer", v);
            // [min, 2^digits): both ends are exact in a double, unlike max itself for 64 bits.
            const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);
            if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) && d < end)) {
                return Fail(where, "an integer in range", v);
            }
            if (d >= 0) {
                out = static_cast<T>(static_cast<unsigned long long>(d));
            } else {
                out = static_cast<T>(static_cast<long long>(d));
            }
            return true;
        } else if (!v.is_number_integer()) {
            return Fail(where, "an integer", v);
        }
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
                return Fail(where, "an integer in range", v);
            out = static_cast<T>(u);
            return true;
        }
        const long long n = v.get<long long>();
        if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
            (n > 0 &&
             static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
            return Fail(where, "an integer in range", v);
        }
        out = static_cast<T>(n);
        return true;
    }

    std::string Join(std::string_view key) const {
        return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
    }
    bool Fail(const std::string& where, const char* expected, const nlohmann::json& got);

    const nlohmann::json* object_ = nullptr;  // null when the value read is not an object
    std::string where_;
    std::vector<std::string> errors_;
};

class JsonWriter {
public:
    template <class T>
    JsonWriter& Field(std::string_view key, const T& value) {
        json_[std::string(key)] = ToJson(value);
        return *this;
    }

    const nlohmann::json& Json() const { return json_; }
    std::string Dump() const { return json_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
    // Dump: compact; invalid UTF-8 is replaced rather than thrown.

    template <class T>
    static nlohmann::json ToJson(const T& value) {
        if constexpr (JsonWritable<T>) {
            JsonWriter child;
            value.Write(child);
            return child.json_;
        } else if constexpr (requires {
                                 value.begin();
                                 value.end();
                             } &&
                             !std::is_same_v<T, std::string>) {
            nlohmann::json array = nlohmann::json::array();
            for (const auto& item : value) array.push_back(ToJson(item));
            return array;
        } else {
            return nlohmann::json(value);
        }
    }

private:
    nlohmann::json json_ = nlohmann::json::object();
};

}  // namespace Engine
