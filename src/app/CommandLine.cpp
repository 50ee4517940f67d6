/*
 * Reads the command line through one table, in which each row holds an option's name, its value
 * placeholders, its help text and a function that checks the value and stores it. ParseCommandLine
 * and CommandLineUsage both walk that table, so a new row is parsed and listed in the help without
 * further code. Words are handled from left to right and written straight into the options, so a
 * repeated option replaces its earlier value, except --import, which adds to a list. A refusal
 * stops at once with a message and leaves the options partly filled.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace Beatbound {

namespace {

// The placeholder text is more than help: ValueCount derives from it how many words the option
// takes. apply returns false to refuse a value, and may have written its field by then.
struct OptionForm {
    std::string_view name;
    std::string_view argument;  // empty: a flag; one placeholder word per value
    std::string_view help;
    // The values joined by '\n' when the option takes several.
    std::function<bool(CommandLineOptions&, std::string_view)> apply;
    bool repeats = false;  // the words after the value that are no option are values too
};

// One more than the number of spaces: "" gives 0, "SECONDS" 1 and "AUDIO BEATMAP" 2. A placeholder
// for a single value must therefore hold no space, which is why choices are written
// "watch|decline" and insets "L,T,R,B".
size_t ValueCount(std::string_view argument) {
    if (argument.empty()) return 0;
    size_t n = 1;
    for (char c : argument)
        if (c == ' ') ++n;
    return n;
}

// The whole word must be the number: "12x" stops at the x and is refused, as are an empty word, a
// leading space and a value outside int's range.
bool ToInt(std::string_view s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Stores the value even when it is empty and only then refuses it, so callers can go on to test
// the text in the same expression.
bool Text(std::string& field, std::string_view v) {
    field = std::string(v);
    return !v.empty();
}

// Follows the same whole-word rule as ToInt, with a decimal point in any locale. from_chars also
// reads "inf" and "nan", which is why --clock-shift and --ads test isfinite themselves.
bool ToDouble(std::string_view s, double& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Built on the first call and kept for the life of the process, so pointers to its rows stay
// valid. The order of the rows is the order of the help.
const std::vector<OptionForm>& Options() {
    static const std::vector<OptionForm> options = {
        {"--headless", "", "render real frames offscreen (no display needed)",
         [](CommandLineOptions& o, std::string_view) { return o.headless = true; }},
        {"--no-render", "", "no GPU work; the world steps on a virtual clock",
         [](CommandLineOptions& o, std::string_view) { return o.noRender = true; }},
        {"--fixed-dt", "SECONDS", "virtual frame time of headless runs (default 1/60; 1/N is N frames a second)",
         [](CommandLineOptions& o, std::string_view v) {
             double d = 0;
             // "1/60" gives n = 60 and d = 0.01666…; n below 1 is refused, which rules out a
             // division by zero and keeps the frame within one second.
             if (v.starts_with("1/")) {
                 double n = 0;
                 if (!ToDouble(v.substr(2), n) || n < 1) return false;
                 d = 1.0 / n;
             } else if (!ToDouble(v, d)) {
                 return false;
             }
             if (d <= 0 || d > 1) return false;
             o.fixedDt = static_cast<float>(d);
             return true;
         }},
        {"--realtime", "", "headless and no-render runs on the steady clock, paced, with the real audio device",
         [](CommandLineOptions& o, std::string_view) { return o.realtime = true; }},
        {"--max-seconds", "SECONDS", "quit after this much game time",
         [](CommandLineOptions& o, std::string_view v) { return ToDouble(v, o.maxSeconds) && o.maxSeconds >= 0; }},
        {"--screenshot", "PATH", "write a frame as PNG",
         [](CommandLineOptions& o, std::string_view v) {
             o.screenshotPath = std::string(v);
             return !v.empty();
         }},
        {"--screenshot-at", "SECONDS", "game time of the screenshot frame (default 0: the first)",
         [](CommandLineOptions& o, std::string_view v) { return ToDouble(v, o.screenshotAt) && o.screenshotAt >= 0; }},
        {"--scene", "NAME", "first scene to load",
         [](CommandLineOptions& o, std::string_view v) {
             o.scene = std::string(v);
             return !v.empty();
         }},
        {"--size", "WxH", "desktop window size in points (default 540x960; also the --no-render screen)",
         [](CommandLineOptions& o, std::string_view v) {
             // For "540x960" the x is at index 3, so the width is read from the characters before
             // it and the height from those after. The fields are set only when both numbers are
             // read and at least 16, so a refused size leaves the default whole.
             const size_t x = v.find('x');
             if (x == std::string_view::npos) return false;
             int w = 0, h = 0;
             const auto a = std::from_chars(v.data(), v.data() + x, w);
             const auto b = std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
             if (a.ec != std::errc() || b.ec != std::errc() || w < 16 || h < 16) return false;
             o.width = w;
             o.height = h;
             // Lets later code tell a size asked for from the default, even when the two are
             // equal.
             o.sizeGiven = true;
             return true;
         }},
        {"--safe-area", "L,T,R,B", "insets of a simulated notch and home bar, pixels (the UI keeps clear of them)",
         [](CommandLineOptions& o, std::string_view v) {
             // Each pass reads one inset and cuts it off the front. "0,44,0,34" gives 0, 44, 0 and
             // then 34, the last pass taking all that is left. "1,2,3" fails on the third pass for
             // want of a comma, and a fifth value fails because the last number must reach the end
             // of the text.
             for (int i = 0; i < 4; ++i) {
                 const size_t comma = i < 3 ? v.find(',') : v.size();
                 if (comma == std::string_view::npos) return false;
                 const auto r = std::from_chars(v.data(), v.data() + comma, o.safeArea[i]);
                 if (r.ec != std::errc() || r.ptr != v.data() + comma || o.safeArea[i] < 0 || o.safeArea[i] > 4096)
                     return false;
                 // On the last pass comma equals the length, and removing one character more than
                 // the view holds is undefined, hence the min.
                 v.remove_prefix(std::min(v.size(), comma + 1));
             }
             return true;
         }},
        {"--play", "AUDIO BEATMAP", "start in \"InGame\" with these local files as the selected song",
         [](CommandLineOptions& o, std::string_view v) {
             // ParseCommandLine joins the two words with a newline, so the first part is the audio
             // file and the rest the beat map.
             const size_t nl = v.find('\n');
             return Text(o.playAudio, v.substr(0, nl)) && Text(o.playBeatMap, v.substr(nl + 1));
         }},
        {"--difficulty", "0-3", "difficulty of the --play song (0 Easy … 3 VeryHard)",
         [](CommandLineOptions& o, std::string_view v) {
             // AppSession casts this number straight to HardSong, so the range is held here.
             return ToInt(v, o.difficulty) && o.difficulty >= 0 && o.difficulty <= 3;
         }},
        // Without --play the bot also plays the menus: home from the first results, a song not
        // yet downloaded from the list, then the next song from every later results.
        {"--autoplay", "MODE",
         "a bot player: perfect, good or miss:N (the session's first run lands N\n"
         "                           tiles per ball life, then steers off; later runs play perfect); without\n"
         "                           --play it also goes home, plays a song to download, then the next song",
         [](CommandLineOptions& o, std::string_view v) {
             return Text(o.autoplay, v) && (v == "perfect" || v == "good" || v.starts_with("miss:"));
         }},
        {"--autoplay-continue", "watch|decline", "the bot's answer to the continue offer (default decline)",
         [](CommandLineOptions& o, std::string_view v) {
             return Text(o.autoplayContinue, v) && (v == "watch" || v == "decline");
         }},
        {"--data-dir", "DIR", "writable folder (preferences, downloaded songs)",
         [](CommandLineOptions& o, std::string_view v) { return Text(o.dataDir, v); }},
        {"--server", "URL", "content server base address",
         [](CommandLineOptions& o, std::string_view v) {
             if (!Text(o.server, v)) return false;
             // The address is stored with a closing slash, so a path can be appended as it is:
             // "host/api" becomes "host/api/", and one that already ends in a slash stays
             // unchanged.
             if (!o.server.ends_with('/')) o.server += '/';
             return true;
         }},
        {"--leaderboard", "URL", "leaderboard service base address (default: the build's)",
         [](CommandLineOptions& o, std::string_view v) {
             if (!Text(o.leaderboard, v)) return false;
             if (!o.leaderboard.ends_with('/')) o.leaderboard += '/';
             return true;
         }},
        {"--report", "PATH", "write the run report (JSON) at exit",
         [](CommandLineOptions& o, std::string_view v) { return Text(o.reportPath, v); }},
        {"--lose-focus-at", "SECONDS", "the app loses focus once at this song time of the run (tests)",
         [](CommandLineOptions& o, std::string_view v) { return ToDouble(v, o.loseFocusAt) && o.loseFocusAt >= 0; }},
        {"--seed", "N", "seed of every random draw; also the level generator's own (default: fresh each start)",
         [](CommandLineOptions& o, std::string_view v) {
             // Read as an int, so 2147483647 is the largest seed. Zero is accepted, but
             // AppSession::Prepare takes it as no seed and draws a fresh one.
             int n = 0;
             if (!ToInt(v, n) || n < 0) return false;
             o.seed = static_cast<unsigned>(n);
             return true;
         }},
        {"--shuffle-events", "SEED",
         "class-wide events call their handlers in an order drawn from SEED, not\n"
         "                           the order they subscribed in (tests: nothing may depend on it)",
         [](CommandLineOptions& o, std::string_view v) {
             int n = 0;
             if (!ToInt(v, n) || n <= 0) return false;
             o.shuffleEvents = static_cast<uint64_t>(n);
             return true;
         }},
        {"--input-script", "FILE",
         "drive the game with timed steps (tap, drag, tap-ui, tap-text, key, type,\n"
         "                           wait-ui, screenshot, dump-ui, clock, background, drop); headless runs\n"
         "                           without --max-seconds end after the last step",
         [](CommandLineOptions& o, std::string_view v) { return Text(o.inputScript, v); }},
        {"--dump-ui", "FILE", "write the UI (paths, rectangles, texts, colours) as JSON at exit",
         [](CommandLineOptions& o, std::string_view v) { return Text(o.dumpUiPath, v); }},
        {"--clock-shift", "HOURS", "move the device clock the game sees (not the system's)",
         [](CommandLineOptions& o, std::string_view v) {
             // from_chars does not accept a plus sign, so "+2" is cut to "2" first; "-1.5" needs
             // no such help.
             if (v.starts_with('+')) v.remove_prefix(1);
             return ToDouble(v, o.clockShiftHours) && std::isfinite(o.clockShiftHours);
         }},
        {"--language", "NAME", "interface language for this start, stored as the settings would (English, …)",
         [](CommandLineOptions& o, std::string_view v) { return Text(o.language, v); }},
        {"--ads", "never|after:S",
         "whether the desktop ad stand-in ever has an ad ready, or S real seconds after\n"
         "                           a load starts (default after:3)",
         [](CommandLineOptions& o, std::string_view v) {
             // ads stays empty unless the option is given, and AppSession then leaves the ad
             // network's own setting in place.
             if (v == "never") {
                 o.ads = Engine::AdAvailability::Never();
                 return true;
             }
             double seconds = 0;
             if (!v.starts_with("after:") || !ToDouble(v.substr(6), seconds) || !std::isfinite(seconds) || seconds < 0)
                 return false;
             o.ads = Engine::AdAvailability::After(static_cast<float>(seconds));
             return true;
         }},
        {"--debug-build", "on|off", "force the debug-build flag (debug panels, videos granted at once)",
         [](CommandLineOptions& o, std::string_view v) { return Text(o.debugBuild, v) && (v == "on" || v == "off"); }},
        {"--import", "FILE...", "add audio files to the player's songs (\"My songs\"), as a drop onto the window does",
         [](CommandLineOptions& o, std::string_view v) {
             // Adds one file per call; the parser calls again for each further word, because this
             // row has repeats set.
             o.importFiles.emplace_back(v);
             return !v.empty();
         },
         true},
        {"--quality", "auto|0-3",
         "picture quality: auto steps down on slow frames and back (default with a display), or a fixed "
         "step (0 full, the default offscreen; 1 no bloom; 2 and 3 smaller render scale)",
         [](CommandLineOptions& o, std::string_view v) {
             // The length test keeps the fixed step to a single digit, so "10" is refused and not
             // read as 1.
             return Text(o.quality, v) && (v == "auto" || (v.size() == 1 && v[0] >= '0' && v[0] <= '3'));
         }},
        {"--slow-storage", "MS",
         "each part of the stored song catalogue takes MS more milliseconds to read, as on a slow\n"
         "                           phone's storage (the menu shows while the rest arrives)",
         [](CommandLineOptions& o, std::string_view v) {
             // At most ten seconds are added to each part.
             return ToInt(v, o.slowStorageMs) && o.slowStorageMs >= 0 && o.slowStorageMs <= 10000;
         }},
        {"--help", "", "show this help", [](CommandLineOptions& o, std::string_view) { return o.showHelp = true; }},
    };
    return options;
}

}  // namespace

// The program's own name must not be in args, since the first word is already looked up as an
// option. The loop index also moves past the values an option takes, so each pass starts on a word
// that should be an option.
bool ParseCommandLine(const std::vector<std::string_view>& args, CommandLineOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i], value;
        bool inlineValue = false;
        // Splits "--seed=7" into "--seed" and "7". The cut is at the first equals sign, so a value
        // may contain others.
        if (const size_t eq = arg.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionForm* row = nullptr;
        // Names must match in full; shortened forms are not recognised.
        for (const OptionForm& s : Options())
            if (s.name == arg) row = &s;
        if (!row) {
            error = "unknown option " + std::string(arg) + " (try --help)";
            return false;
        }
        const size_t count = ValueCount(row->argument);
        std::string joined;
        // Collects the words after the option, unless a single value came with an equals sign. An
        // option of two values cannot use that form, so "--play=a" is refused with its
        // placeholders. For "--play a b" at i = 0, i + count is 2 and args holds 3 words, so both
        // are there; with one word fewer, 2 >= 2 is the error.
        if (count > 0 && !(inlineValue && count == 1)) {
            if (inlineValue || i + count >= args.size()) {
                error = std::string(arg) + " needs " + std::string(row->argument);
                return false;
            }
            for (size_t k = 0; k < count; ++k) {
                if (k > 0) joined += '\n';
                // The word is taken as it stands, so negative values such as "--clock-shift -3"
                // work.
                joined += args[++i];
            }
            // value now points into joined, which lives only for this pass, so the apply functions
            // copy what they keep.
            value = joined;
        }
        if (!row->apply(out, value)) {
            error = "bad value for " + std::string(arg) + ": '" + std::string(value) + "'";
            return false;
        }
        // In "--import a.mp3 b.mp3 --seed 3" the first file went through the normal path above,
        // this loop takes b.mp3, and --seed ends it.
        while (row->repeats && i + 1 < args.size() && !args[i + 1].starts_with("--"))
            if (!row->apply(out, args[++i])) {
                error = "bad value for " + std::string(arg) + ": '" + std::string(args[i]) + "'";
                return false;
            }
    }
    // Tested after the last word, so the order of the two flags makes no difference.
    if (out.headless && out.noRender) {
        error = "--headless and --no-render exclude each other";
        return false;
    }
    return true;
}

std::string CommandLineUsage() {
    std::string text = "usage: beatbound [options]\n";
    for (const OptionForm& s : Options()) {
        std::string left = "  " + std::string(s.name) + (s.argument.empty() ? "" : " " + std::string(s.argument));
        // Short entries are padded to 26 characters, and the space added below starts the help at
        // one column; the line breaks inside the help texts are indented to suit, so change both
        // together. A longer entry is not cut and pushes its help to the right.
        if (left.size() < 26) left.resize(26, ' ');
        text += left + " " + std::string(s.help) + "\n";
    }
    return text;
}

}  // namespace Beatbound
