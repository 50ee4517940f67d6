#pragma once
// Command-line options of the game, parsed from one table (CommandLine.cpp): each row is a name, an
// argument placeholder, a help line and the function that stores the value.
#include <string>
#include <string_view>
#include <vector>

namespace Beatbound {

struct CommandLineOptions {
    bool headless = false;          // --headless: real GPU frames with no display
    bool noRender = false;          // --no-render: no GPU at all
    float fixedDt = 1.0f / 60.0f;   // --fixed-dt: seconds per frame in headless runs
    double maxSeconds = -1;         // --max-seconds: quit after this much game time
    std::string screenshotPath;     // --screenshot
    double screenshotAt = 0;        // --screenshot-at: game seconds
    std::string scene;              // --scene: first scene (empty: the registered first scene)
    int width = 540, height = 960;  // --size WxH of the desktop window
    bool showHelp = false;
};

// False and a message on a malformed or unknown option.
bool ParseCommandLine(const std::vector<std::string_view>& args, CommandLineOptions& out, std::string& error);
std::string CommandLineUsage();

}  // namespace Beatbound
