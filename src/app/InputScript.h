#pragma once
// An input script: timed steps that drive the game from outside, one per line.
//
//   # a comment
//   1.5  tap 540 960              a finger at reference coordinates (1080x1920, origin top left)
//   +0.5 drag 540 1500 540 500 0.3
//   +1   tap-ui Canvas/TabBar/Shop
//   +1   tap-text No
//   +0   key Back
//   +0   wheel 540 1200 -3          mouse wheel notches over a point (> 0 away from the player)
//   +0   type hello
//   +0   wait-ui Canvas/PopupAskQuit 5
//   +0   screenshot out.png
//   +0   dump-ui ui.json
//   +0   clock +24
//   +0   background 30
//   +0   drop song.ogg              a file dropped onto the window
//   +0   resize 1920 1080           the window (or the no-render screen) takes this size in pixels
//
// The first word is the game time of the step in seconds, or +S after the previous step ran.
// Parsing checks every line before anything runs, so a typo fails at start-up with its line number.
#include <string>
#include <string_view>
#include <vector>

#include <cstdint>

namespace Beatbound {

struct ScriptStep {
    enum class Kind {
        Tap,
        Drag,
        TapUi,
        TapText,
        Key,
        Type,
        WaitUi,
        Screenshot,
        DumpUi,
        Clock,
        Background,
        Wheel,
        Drop,
        Resize
    };

    Kind kind = Kind::Tap;
    int line = 0;                          // 1-based line of the script
    std::string source;                    // the line as written, without the time (for messages)
    bool relative = false;                 // time counts from the previous step
    double time = 0;                       // game seconds
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // reference coordinates (tap uses x1, y1; wheel x2 notches;
                                           // resize: the size in pixels)
    double seconds = 0;                    // drag length, wait-ui time-out, background time, clock hours
    std::string text;                      // path, text, file name
    int32_t sdlKey = 0;                    // key: the SDL key code a keyboard or the phone's Back key sends
};

// Steps of the script text; false and "line N: ..." on the first malformed line.
bool ParseInputScript(std::string_view text, std::vector<ScriptStep>& steps, std::string& error);

// Key names the script knows ("Escape", "Back", "Return", "A", "F1", …), matched without case,
// as the SDL key code the device sends.
bool ParseKeyName(std::string_view name, int32_t& sdlKey);

}  // namespace Beatbound
