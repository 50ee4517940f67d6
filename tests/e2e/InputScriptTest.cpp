// Input scripts are checked whole before anything runs: every step's arguments, and for a bad line
// a message with its number.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/InputScript.h"

namespace Beatbound {
namespace {

using Kind = ScriptStep::Kind;

// Runs ParseInputScript on short scripts and checks the steps or the error it gives back; no step
// is executed. Two tables drive it: a GoodCase must parse into exactly one step whose fields equal
// the expected ones, and a BadCase must fail with an error that starts as given. Each table entry
// becomes a test of its own, named after the entry. Two plain tests at the end cover what one-step
// cases can't: several lines in one script, and a script with no steps.
struct GoodCase {
    const char* name;
    const char* script;
    Kind kind;
    int line;
    // True when the time is written with a leading plus: "+0.25 drag" gives relative with time
    // 0.25, "1.5 tap" an absolute 1.5.
    bool relative;
    double time;
    // Wheel and resize use the same fields: the wheel's notches are the third value (x2), and a
    // resize puts width and height in x1 and y1.
    std::vector<float> xy;  // x1 y1 [x2 y2] when the step has coordinates
    // Its meaning depends on the step: a drag's duration, a wait's time-out, the length of a
    // background stay, or for clock the signed number of hours. Steps that carry a path, text or
    // key expect 10 when no time-out is written; tap, wheel and resize expect 0.
    double seconds;
    // The argument as written, so "key escape" keeps its lower case here while the key code is
    // still found; quotes around a tap-text are taken off and the spaces inside them stay.
    std::string text;
    int32_t key;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoodCase; without it a failure would print the struct's raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodScript : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodScript, ParsesIntoOneStep) {
    const GoodCase& c = GetParam();
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseInputScript(c.script, steps, error)) << error;
    // Must be an ASSERT: steps[0] below is undefined on an empty vector.
    ASSERT_EQ(steps.size(), 1u);
    const ScriptStep& s = steps[0];
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.line, c.line);
    EXPECT_EQ(s.relative, c.relative);
    EXPECT_DOUBLE_EQ(s.time, c.time);
    const float coordinates[] = {s.x1, s.y1, s.x2, s.y2};
    // Only the coordinates a case lists are compared: two values check x1 and y1, an empty list
    // checks none. A case may list four at most, the size of the array.
    for (size_t i = 0; i < c.xy.size(); ++i) EXPECT_FLOAT_EQ(coordinates[i], c.xy[i]) << i;
    EXPECT_DOUBLE_EQ(s.seconds, c.seconds);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.sdlKey, c.key);
}

// The names end up in the test names, so each must be unique within its table and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Steps, GoodScript,
    ::testing::Values(
        GoodCase{"TapAfterCommentsAndBlankLines",
                 "# menu\n\n   \n1.5 tap 540 960\n",
                 Kind::Tap,
                 4,
                 false,
                 1.5,
                 {540, 960},
                 0,
                 "",
                 0},
        GoodCase{
            "RelativeDrag", "+0.25 drag 0 0 1080 1920 0.3", Kind::Drag, 1, true, 0.25, {0, 0, 1080, 1920}, 0.3, "", 0},
        GoodCase{"PathWithSpaces",
                 "2 tap-ui Menu Canvas/Tab Bar/Tab Button[1]",
                 Kind::TapUi,
                 1,
                 false,
                 2,
                 {},
                 10,
                 "Menu Canvas/Tab Bar/Tab Button[1]",
                 0},
        GoodCase{"QuotedTextKeepsSpaces", "0 tap-text \"  No \"", Kind::TapText, 1, false, 0, {}, 10, "  No ", 0},
        GoodCase{
            "TypedTextIsTheRestOfTheLine", "+1 type héllo wörld", Kind::Type, 1, true, 1, {}, 10, "héllo wörld", 0},
        GoodCase{"BackIsThePhoneKey", "0 key Back", Kind::Key, 1, false, 0, {}, 10, "Back", SDLK_AC_BACK},
        GoodCase{"KeyNamesIgnoreCase", "0 key escape", Kind::Key, 1, false, 0, {}, 10, "escape", SDLK_ESCAPE},
        GoodCase{"LetterKey", "0 key Q", Kind::Key, 1, false, 0, {}, 10, "Q", SDLK_q},
        GoodCase{"FunctionKey", "0 key F12", Kind::Key, 1, false, 0, {}, 10, "F12", SDLK_F12},
        GoodCase{"WaitWithTimeOut", "0 wait-ui Popup/Panel 2.5", Kind::WaitUi, 1, false, 0, {}, 2.5, "Popup/Panel", 0},
        GoodCase{
            "WaitWithTheDefaultTimeOut", "0 wait-ui Popup/Panel", Kind::WaitUi, 1, false, 0, {}, 10, "Popup/Panel", 0},
        GoodCase{"ClockForward", "3 clock +24", Kind::Clock, 1, false, 3, {}, 24, "", 0},
        GoodCase{"ClockBack", "3 clock -1.5", Kind::Clock, 1, false, 3, {}, -1.5, "", 0},
        GoodCase{"Background", "+0 background 30", Kind::Background, 1, true, 0, {}, 30, "", 0},
        GoodCase{
            "WheelTowardsThePlayer", "+0 wheel 540 1200 -2.5", Kind::Wheel, 1, true, 0, {540, 1200, -2.5f}, 0, "", 0},
        GoodCase{"ResizeTheWindow", "+0 resize 1920 1080", Kind::Resize, 1, true, 0, {1920, 1080}, 0, "", 0},
        GoodCase{"Screenshot",
                 "9 screenshot out/menu shot.png",
                 Kind::Screenshot,
                 1,
                 false,
                 9,
                 {},
                 10,
                 "out/menu shot.png",
                 0},
        GoodCase{"DumpUi", "9 DUMP-UI ui.json", Kind::DumpUi, 1, false, 9, {}, 10, "ui.json", 0}),
    [](const auto& param) { return std::string(param.param.name); });

struct BadCase {
    const char* name;
    const char* script;
    // A prefix is enough: NegativeTime stops at "expected a time" and leaves the rest of the
    // wording free.
    const char* message;  // the start of the error
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadScript : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadScript, FailsWithTheLineAndWhy) {
    const BadCase& c = GetParam();
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.script, steps, error));
    // Cuts the error to the length of the expected start; a shorter error stays whole and so fails
    // the comparison.
    EXPECT_EQ(error.substr(0, std::string(c.message).size()), c.message) << error;
}

// The limits are tested one unit past the edge, x 1081 and y 1921, while RelativeDrag above ends
// exactly on 1080 1920 and must pass.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScript,
    ::testing::Values(
        BadCase{"NoTime", "tap 1 2", "line 1: expected a time in seconds or +S first, got 'tap'"},
        BadCase{"NegativeTime", "-1 tap 1 2", "line 1: expected a time"},
        BadCase{"LineNumberCountsCommentsAndBlanks", "# a\n\n0 tap 1 1\n1 tapp 1 2", "line 4: unknown step 'tapp'"},
        BadCase{"TimeOnly", "5", "line 1: a step must follow the time"},
        BadCase{"MissingNumber", "1 tap 10", "line 1: expected tap X Y, a number is missing"},
        BadCase{"NotANumber", "1 tap 10 abc", "line 1: expected tap X Y, got 'abc'"},
        BadCase{"SignedCoordinate", "1 tap +10 10", "line 1: expected tap X Y, got '+10'"},
        BadCase{"TooManyNumbers", "1 tap 1 2 3", "line 1: too many values for tap X Y: '3'"},
        BadCase{"OffTheCanvas", "1 tap 1081 10", "line 1: tap outside the 1080x1920 reference canvas"},
        BadCase{"DragOffTheCanvas", "1 drag 0 0 0 1921 1", "line 1: drag outside the 1080x1920 reference canvas"},
        BadCase{"DragOfNoTime", "1 drag 0 0 10 10 0", "line 1: drag needs a positive duration"},
        BadCase{"UnknownKey", "1 key Banana", "line 1: unknown key 'Banana'"},
        BadCase{"KeyWithoutName", "1 key", "line 1: missing argument: key NAME"},
        BadCase{"WaitWithoutPath", "1 wait-ui", "line 1: missing argument: wait-ui PATH [TIMEOUT]"},
        BadCase{"WaitOfNoTime", "1 wait-ui A/B 0", "line 1: wait-ui needs a positive time-out"},
        BadCase{"TapUiWithoutPath", "1 tap-ui   ", "line 1: missing argument: tap-ui PATH"},
        BadCase{"BackgroundBackwards", "1 background -5",
                "line 1: background needs a duration of zero or more seconds"},
        BadCase{"ClockWithoutHours", "1 clock", "line 1: expected clock +HOURS, a number is missing"},
        BadCase{"WheelWithoutNotches", "1 wheel 540 960 0", "line 1: wheel needs a number of notches other than 0"},
        BadCase{"WheelOffTheCanvas", "1 wheel 2000 960 1", "line 1: wheel outside the 1080x1920 reference canvas"},
        BadCase{"ResizeToNothing", "1 resize 0 960", "line 1: resize needs whole sizes from 64 to 8192 pixels"},
        BadCase{"ResizeByAFraction", "1 resize 540.5 960", "line 1: resize needs whole sizes from 64 to 8192 pixels"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(InputScript, StepsKeepTheirOrderAndSourceText) {
    std::vector<ScriptStep> steps;
    std::string error;
    // Mixes a CRLF line end, runs of spaces, trailing blanks and a last line without a newline.
    ASSERT_TRUE(ParseInputScript("1 tap 1 2\r\n+0.5   key   Return  \n2 dump-ui a.json", steps, error)) << error;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].source, "tap 1 2");
    // The source text starts after the time and loses the blanks at its end, but the spaces
    // between its words stay as typed.
    EXPECT_EQ(steps[1].source, "key   Return");
    EXPECT_EQ(steps[1].sdlKey, SDLK_RETURN);
    EXPECT_EQ(steps[2].line, 3);
}

TEST(InputScript, AnEmptyScriptHasNoSteps) {
    // Starts with one step in the vector, so the test passes only if the parser clears old
    // contents.
    std::vector<ScriptStep> steps{ScriptStep{}};
    std::string error;
    EXPECT_TRUE(ParseInputScript("# nothing to do\n", steps, error));
    EXPECT_TRUE(steps.empty());
}

}  // namespace
}  // namespace Beatbound
