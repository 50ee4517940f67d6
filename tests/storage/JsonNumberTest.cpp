// Number rules of the field reader, the cases where the beat-map and catalogue readers once used
// rules of their own: a number the field cannot hold keeps the default and is reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "platform/storage/Json.h"

namespace {

// The defaults are not zero, so a refused number can be told from one that was written as 0. The
// unsigned field uses 7 because it cannot hold -7.
struct Fields {
    int32_t count = -7;
    int64_t big = -7;
    uint32_t small = 7;
    float scale = -7.0f;
    double wide = -7.0;
};

struct NumberCase {
    const char* name;
    const char* json;  // one object; its key names the field
    bool accepted;
    double value;  // the field's value afterwards (its default when refused)
};

// Lets GoogleTest print a failing case by name and JSON.
std::ostream& operator<<(std::ostream& os, const NumberCase& c) { return os << c.name << " " << c.json; }

// Reads one case into fresh Fields and returns the field its key names, widened to double so one
// expected type serves all five.
double ReadOne(const NumberCase& c, bool& ok) {
    const auto j = Engine::ParseJson(c.json);
    EXPECT_TRUE(j.has_value()) << c.json;
    Fields f;
    Engine::JsonReader r(*j);
    // All five fields are asked for each time; the four absent ones must keep their defaults
    // without making Ok false.
    r.Field("count", f.count).Field("big", f.big).Field("small", f.small).Field("scale", f.scale).Field("wide", f.wide);
    ok = r.Ok();
    const std::string key = j->begin().key();
    if (key == "count") return f.count;
    // The 64-bit values used here, -7 and the lowest int64, are exact as doubles, so the cast
    // loses nothing.
    if (key == "big") return static_cast<double>(f.big);
    if (key == "small") return f.small;
    if (key == "scale") return f.scale;
    return f.wide;
}

class JsonNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumbers, FieldHoldsTheNumberOrKeepsItsDefault) {
    const NumberCase& c = GetParam();
    bool ok = false;
    const double value = ReadOne(c, ok);
    EXPECT_EQ(ok, c.accepted);
    // Exact comparison works because each expected value is written as the very double the field
    // widens to.
    EXPECT_EQ(value, c.value);
}

// The edges sit one step apart: 2147483648 is one past the int32 maximum and is refused, while
// -2147483648 is its minimum and fits. In the same way 9223372036854775808 is one past int64, but
// its negative is the minimum and is accepted. 1e39 is too large for a float yet fits the double
// field.
INSTANTIATE_TEST_SUITE_P(
    Rules, JsonNumbers,
    testing::Values(NumberCase{"whole_double_as_int", R"({"count":5.0})", true, 5},
                    NumberCase{"fraction_as_int", R"({"count":2.5})", false, -7},
                    NumberCase{"int32_edge", R"({"count":-2147483648.0})", true, -2147483648.0},
                    NumberCase{"past_int32_as_double", R"({"count":2147483648.0})", false, -7},
                    // Past long long as a double: the old check converted before testing the range.
                    NumberCase{"huge_double_as_int", R"({"count":1e20})", false, -7},
                    NumberCase{"two_to_63_as_int64", R"({"big":9223372036854775808.0})", false, -7},
                    NumberCase{"below_int64_as_double", R"({"big":-9223372036854775808.0})", true,
                               -9223372036854775808.0},
                    NumberCase{"negative_as_unsigned", R"({"small":-1.0})", false, 7},
                    NumberCase{"past_float32", R"({"scale":1e39})", false, -7},
                    NumberCase{"below_float32", R"({"scale":-1e39})", false, -7},
                    NumberCase{"float32_max", R"({"scale":3.4028234663852886e38})", true,
                               static_cast<double>(std::numeric_limits<float>::max())},
                    NumberCase{"int_as_float", R"({"scale":3})", true, 3},
                    NumberCase{"past_float32_as_double", R"({"wide":1e39})", true, 1e39}),
    [](const testing::TestParamInfo<NumberCase>& c) { return std::string(c.param.name); });

TEST(JsonFloat, WritesTheShortestTextThatReadsBackAsTheSameFloat) {
    for (const float f : {12.346f, 0.1f, -3.5f, 1e-7f, std::numeric_limits<float>::max()}) {
        const nlohmann::json j = Engine::JsonFloat(f);
        // Parsing the text as a double and dumping it again must give the same text, so the short
        // form is stable.
        EXPECT_EQ(j.dump(), nlohmann::json(std::stod(j.dump())).dump());
        // Narrowing the stored double has to give back the same float, bit for bit in value.
        EXPECT_EQ(static_cast<float>(j.get<double>()), f);
    }
    // Widened directly, 12.346f is about 12.3459997 and would print with those extra digits.
    EXPECT_EQ(nlohmann::json(Engine::JsonFloat(12.346f)).dump(), "12.346");
}

}  // namespace
