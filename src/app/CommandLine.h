#pragma once
// Command-line options of the game, parsed from one table (CommandLine.cpp): each row is a name, its
// argument placeholders (one word per value), a help line and the function that stores the values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdAvailability.h"

namespace Beatbound {

struct CommandLineOptions {
    bool headless = false;           // --headless: real GPU frames with no display
    bool noRender = false;           // --no-render: no GPU at all
    float fixedDt = 1.0f / 60.0f;    // --fixed-dt: seconds per frame in headless runs (also as 1/N)
    bool realtime = false;           // --realtime: headless runs on the steady clock and the audio device
    double maxSeconds = -1;          // --max-seconds: quit after this much game time
    std::string screenshotPath;      // --screenshot
    double screenshotAt = 0;         // --screenshot-at: game seconds
    std::string scene;               // --scene: first scene (empty: the registered first scene)
    int width = 540, height = 960;   // --size WxH of the desktop window
    bool sizeGiven = false;          // --size was given: a no-render run's virtual screen takes it too
    int safeArea[4] = {0, 0, 0, 0};  // --safe-area L,T,R,B: simulated notch and home bar insets, pixels
    std::string playAudio;           // --play AUDIO BEATMAP: a local song straight in "InGame"
    std::string playBeatMap;
    int difficulty = 0;                        // --difficulty 0-3 of the --play song
    std::string autoplay;                      // --autoplay perfect|good|miss:N
    std::string autoplayContinue = "decline";  // --autoplay-continue watch|decline
    std::string dataDir;                       // --data-dir: the writable folder
    std::string server;                        // --server: content server base address
    std::string leaderboard;                   // --leaderboard: leaderboard service base address
    std::string reportPath;                    // --report: run report written at exit
    double loseFocusAt = -1;     // --lose-focus-at: song seconds into the run at which the app loses focus once
    unsigned seed = 0;           // --seed: seed of every random draw (0: from entropy)
    uint64_t shuffleEvents = 0;  // --shuffle-events: class-wide events call their handlers in a shuffled order
    std::string inputScript;     // --input-script: timed steps that drive the game (InputScript.h)
    std::string dumpUiPath;      // --dump-ui: the UI as JSON, written at exit
    double clockShiftHours = 0;  // --clock-shift: the device clock the game sees, moved by this much
    std::string language;        // --language: interface language for this start (stored)
    std::vector<std::string> importFiles;       // --import FILE...: audio files to add to the player's songs
    std::string debugBuild;                     // --debug-build on|off: the debug-build flag forced ("": the build's)
    std::optional<Engine::AdAvailability> ads;  // --ads never|after:S: when the desktop ad stand-in has an ad
    std::string quality;                        // --quality auto|0-3 ("": auto with a display, 0 offscreen)
    int slowStorageMs = 0;                      // --slow-storage MS: each part of the catalogue read waits so long
    bool showHelp = false;
};

// False and a message on a malformed or unknown option.
bool ParseCommandLine(const std::vector<std::string_view>& args, CommandLineOptions& out, std::string& error);
std::string CommandLineUsage();

}  // namespace Beatbound
