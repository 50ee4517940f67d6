/*
 * Turns the text of an input script into a list of steps, stopping at the first bad line.
 * ParseInputScript cuts off one line at a time, reads the time and the step name, and looks the
 * name up in kSteps, whose row decides whether the rest is read as a fixed count of numbers or as
 * text. CheckValues then tests ranges and missing text, and only a step that passes joins the
 * list. Key names become SDL codes during parsing, through ParseKeyName. No state is kept between
 * calls, and files named by a step are not looked at.
 */
#include "app/InputScript.h"

#include <SDL2/SDL.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Beatbound {

namespace {

using Kind = ScriptStep::Kind;

// What follows the step's name: numbers, then optionally the rest of the line as one text.
enum class Args { Numbers, Text, TextAndOptionalNumber };

// One row of the script's grammar. The numbers count is read only for Args::Numbers rows, and
// usage is quoted in error messages.
struct StepForm {
    std::string_view name;
    Kind kind;
    Args args;
    int numbers;  // numbers before any text
    std::string_view usage;
};

// A row may ask for five numbers at most, the size of the values array in ParseInputScript. The
// array size must grow with the rows: a slot left unfilled would put an empty name in the list of
// known steps.
constexpr std::array<StepForm, 14> kSteps{{
    {"tap", Kind::Tap, Args::Numbers, 2, "tap X Y"},
    {"drag", Kind::Drag, Args::Numbers, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"tap-ui", Kind::TapUi, Args::Text, 0, "tap-ui PATH"},
    {"tap-text", Kind::TapText, Args::Text, 0, "tap-text TEXT"},
    {"key", Kind::Key, Args::Text, 0, "key NAME"},
    {"type", Kind::Type, Args::Text, 0, "type TEXT"},
    {"wait-ui", Kind::WaitUi, Args::TextAndOptionalNumber, 0, "wait-ui PATH [TIMEOUT]"},
    {"screenshot", Kind::Screenshot, Args::Text, 0, "screenshot FILE"},
    {"dump-ui", Kind::DumpUi, Args::Text, 0, "dump-ui FILE"},
    {"clock", Kind::Clock, Args::Numbers, 1, "clock +HOURS"},
    {"background", Kind::Background, Args::Numbers, 1, "background SECONDS"},
    {"wheel", Kind::Wheel, Args::Numbers, 3, "wheel X Y NOTCHES"},
    {"drop", Kind::Drop, Args::Text, 0, "drop FILE"},
    {"resize", Kind::Resize, Args::Numbers, 2, "resize WIDTH HEIGHT"},
}};

constexpr double kDefaultWaitSeconds = 10;
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

struct KeyName {
    std::string_view name;
    SDL_Keycode key;
};

constexpr std::array<KeyName, 11> kNamedKeys{{
    {"Escape", SDLK_ESCAPE},
    {"Back", SDLK_AC_BACK},  // the phone's Back key
    {"Return", SDLK_RETURN},
    {"Enter", SDLK_RETURN},
    {"Space", SDLK_SPACE},
    {"Backspace", SDLK_BACKSPACE},
    {"Tab", SDLK_TAB},
    {"Left", SDLK_LEFT},
    {"Right", SDLK_RIGHT},
    {"Up", SDLK_UP},
    {"Down", SDLK_DOWN},
}};

// Compares byte by byte, folding ASCII case. The casts matter because tolower is undefined for
// negative char values.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The next space-separated word of s, removed from it.
std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    size_t end = 0;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

// The whole word must be one finite number, so "5x", "inf" and "nan" fail. from_chars accepts no
// leading plus, so one is dropped first. out may be overwritten even when the result is false.
bool ToNumber(std::string_view s, double& out) {
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty()) return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A text argument; double quotes around it keep leading and trailing spaces.
std::string Unquote(std::string_view s) {
    s = Trim(s);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return std::string(s);
}

std::string LineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// Checks the values of a parsed step; an empty string when they are fine.
std::string CheckValues(const ScriptStep& s, const StepForm& form) {
    // The edges count as inside: x = 1080 and y = 1920 pass.
    auto onCanvas = [](float x, float y) { return x >= 0 && x <= kReferenceWidth && y >= 0 && y <= kReferenceHeight; };
    switch (s.kind) {
        case Kind::Tap:
            if (!onCanvas(s.x1, s.y1)) return "tap outside the 1080x1920 reference canvas";
            return "";
        case Kind::Wheel:
            if (!onCanvas(s.x1, s.y1)) return "wheel outside the 1080x1920 reference canvas";
            if (s.x2 == 0) return "wheel needs a number of notches other than 0";
            return "";
        case Kind::Drag:
            if (!onCanvas(s.x1, s.y1) || !onCanvas(s.x2, s.y2)) return "drag outside the 1080x1920 reference canvas";
            // The runner divides the elapsed time by this duration, so zero must not get through.
            if (s.seconds <= 0) return "drag needs a positive duration";
            return "";
        case Kind::Resize:
            // The runner casts the sizes to int, which would silently cut off a fraction.
            if (s.x1 < 64 || s.y1 < 64 || s.x1 > 8192 || s.y1 > 8192 || s.x1 != std::floor(s.x1) ||
                s.y1 != std::floor(s.y1))
                return "resize needs whole sizes from 64 to 8192 pixels";
            return "";
        case Kind::Background:
            if (s.seconds < 0) return "background needs a duration of zero or more seconds";
            return "";
        case Kind::WaitUi:
            if (s.seconds <= 0) return "wait-ui needs a positive time-out";
            // A wait-ui step needs its path as well, which the default case checks.
            [[fallthrough]];
        default:
            if (form.args != Args::Numbers && s.text.empty()) return "missing argument: " + std::string(form.usage);
            return "";
    }
}

}  // namespace

// Tries the named keys, then a single letter or digit, then F1 to F12. sdlKey stays untouched when
// nothing matches.
bool ParseKeyName(std::string_view name, int32_t& sdlKey) {
    for (const KeyName& k : kNamedKeys)
        if (SameWord(name, k.name)) {
            sdlKey = k.key;
            return true;
        }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        sdlKey = std::tolower(static_cast<unsigned char>(name[0]));  // SDL's codes of letters and digits are ASCII
        return true;
    }
    // A lone "F" never gets here, as the test above takes it as the letter key.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        const auto r = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (r.ec == std::errc() && r.ptr == name.data() + name.size() && n >= 1 && n <= 12) {
            // F1 to F12 have consecutive SDL codes, so "F5" gives SDLK_F1 + 4.
            sdlKey = SDLK_F1 + n - 1;
            return true;
        }
    }
    return false;
}

// On failure, steps still holds the steps read before the bad line.
bool ParseInputScript(std::string_view text, std::vector<ScriptStep>& steps, std::string& error) {
    steps.clear();
    int line = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so messages match the line numbers
        // of an editor.
        ++line;
        const size_t nl = text.find('\n');
        std::string_view rest = Trim(text.substr(0, nl));
        // Without a final newline nl is npos, and npos + 1 wraps to 0: nothing would be removed
        // and the loop would not end.
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (rest.empty() || rest.starts_with('#')) continue;

        ScriptStep step;
        step.line = line;
        const std::string_view at = NextWord(rest);
        // ToNumber drops the plus without reporting it, so it is noted here: "+0.5" becomes
        // relative with time 0.5.
        step.relative = at.starts_with('+');
        if (!ToNumber(at, step.time) || step.time < 0) {
            error = LineError(line, "expected a time in seconds or +S first, got '" + std::string(at) + "'");
            return false;
        }
        // Taken before NextWord removes the step's name from rest.
        step.source = std::string(Trim(rest));
        const std::string_view name = NextWord(rest);
        if (name.empty()) {
            error = LineError(line, "a step must follow the time");
            return false;
        }
        const StepForm* form = nullptr;
        for (const StepForm& s : kSteps)
            if (SameWord(s.name, name)) form = &s;
        if (!form) {
            std::string known;
            for (const StepForm& s : kSteps) known += (known.empty() ? "" : ", ") + std::string(s.name);
            error = LineError(line, "unknown step '" + std::string(name) + "' (steps: " + known + ")");
            return false;
        }
        step.kind = form->kind;

        if (form->args == Args::Numbers) {
            std::array<double, 5> values{};
            for (int i = 0; i < form->numbers; ++i) {
                const std::string_view word = NextWord(rest);
                // A missing word arrives empty and fails in ToNumber. A plus is allowed for clock
                // alone: "clock +24" passes, "tap +5 10" does not.
                if (!ToNumber(word, values[static_cast<size_t>(i)]) ||
                    (word.starts_with('+') && form->kind != Kind::Clock)) {
                    error = LineError(
                        line, "expected " + std::string(form->usage) +
                                  (word.empty() ? ", a number is missing" : ", got '" + std::string(word) + "'"));
                    return false;
                }
            }
            if (!Trim(rest).empty()) {
                error = LineError(
                    line, "too many values for " + std::string(form->usage) + ": '" + std::string(Trim(rest)) + "'");
                return false;
            }
            // Values the step does not take stay 0. "wheel 540 1200 -3" puts its notches in x2 as
            // -3.
            step.x1 = static_cast<float>(values[0]);
            step.y1 = static_cast<float>(values[1]);
            step.x2 = static_cast<float>(values[2]);
            step.y2 = static_cast<float>(values[3]);
            if (form->kind == Kind::Drag) step.seconds = values[4];
            if (form->kind == Kind::Clock || form->kind == Kind::Background) step.seconds = values[0];
        } else {
            std::string_view argument = Trim(rest);
            step.seconds = kDefaultWaitSeconds;
            if (form->args == Args::TextAndOptionalNumber) {
                // A last word that is a number is the time-out.
                const size_t space = argument.find_last_of(" \t");
                double timeout = 0;
                // "wait-ui Canvas/Popup 5" waits 5 seconds for Canvas/Popup. In "wait-ui 5" there
                // is no space, so 5 is the path. A path that itself ends in a separate number
                // needs a time-out after it.
                if (space != std::string_view::npos && ToNumber(argument.substr(space + 1), timeout)) {
                    step.seconds = timeout;
                    argument = Trim(argument.substr(0, space));
                }
            }
            // For the other text steps, quotes stay part of the text.
            step.text = form->kind == Kind::Type || form->kind == Kind::TapText || form->kind == Kind::Drop
                            ? Unquote(argument)
                            : std::string(argument);
            // An empty name is left to CheckValues, which reports the missing argument with the
            // step's usage.
            if (form->kind == Kind::Key && !step.text.empty() && !ParseKeyName(step.text, step.sdlKey)) {
                error = LineError(line, "unknown key '" + step.text +
                                            "' (Escape, Back, Return, Space, Backspace, Tab, "
                                            "Left, Right, Up, Down, A-Z, 0-9, F1-F12)");
                return false;
            }
        }
        if (const std::string problem = CheckValues(step, *form); !problem.empty()) {
            error = LineError(line, problem);
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

}  // namespace Beatbound
