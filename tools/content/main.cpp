// beatbound-content: catalogue, cipher and beat-map tools for content creators, the demo content
// set and the local content server.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "content/Commands.h"

namespace {

// Shown for help, for a call without arguments and for an unknown command. The text is separate
// from the dispatch in main, so a new command has to be added in both places.
constexpr const char* kUsage =
    "usage:\n"
    "  beatbound-content catalogue decode FILE --key KEY      print the catalogue's inner JSON\n"
    "  beatbound-content catalogue encode JSON_FILE --key KEY print the catalogue file text\n"
    "  beatbound-content cipher encrypt FILE --pass P         print \"kyv\" + Base64 cipher text\n"
    "  beatbound-content cipher decrypt FILE --pass P         print the plain text (marker optional)\n"
    "  beatbound-content beatmap FILE [--pass P]              print the Song the game builds from FILE\n"
    "  beatbound-content beatmap-from AUDIO OUT.json [--bpm B] [--offset S] [--id N]\n"
    "                                                         write a beat map made from the audio\n"
    "  beatbound-content add-song CONTENT_DIR AUDIO --name N --artist A --genre G [--beatmap MAP]\n"
    "                    [--difficulty 0-3] [--badge hot|new|trend|top]  add one song to a content folder\n"
    "  beatbound-content serve DIR [--port P]                 serve DIR over HTTP on 127.0.0.1\n"
    "  beatbound-content demo OUTDIR [--seconds S]            write the demo content set (every song S long)\n"
    "  beatbound-content package OUTDIR                       write the packaged default song and catalogue\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace Tonvale::ContentTool;
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || words[0] == "--help" || words[0] == "-h") {
        std::cerr << kUsage;
        // Both cases print the same text to standard error, but only a request for help counts as
        // success; a bare call gives the usage exit code, so a script notices it.
        return words.empty() ? kExitUsage : kExitOk;
    }
    std::string command = words[0];
    // Each Run function gets only what follows its own name, so positional[0] is its first real
    // argument.
    words.erase(words.begin());
    try {
        if (command == "catalogue") return RunCatalogue(words);
        if (command == "cipher") return RunCipher(words);
        if (command == "beatmap") return RunBeatmap(words);
        if (command == "beatmap-from") return RunBeatmapFrom(words);
        if (command == "add-song") return RunAddSong(words);
        if (command == "serve") return RunServe(words);
        if (command == "demo") return RunDemo(words);
        if (command == "package") return RunPackage(words);
    } catch (const std::exception& e) {
        // Turns an exception that escapes a command, for instance from the file system or the JSON
        // library, into a message and an ordinary exit code instead of a terminated process.
        return Fail(kExitFailed, std::string("unexpected failure: ") + e.what());
    }
    // Every matching branch above returns, so control gets here only when no name matched.
    std::cerr << "beatbound-content: unknown command \"" << command << "\"\n" << kUsage;
    return kExitUsage;
}

namespace Tonvale::ContentTool {

// Hands the code straight back, so a caller can report and leave in one statement: return
// Fail(kExitUsage, "...").
int Fail(int code, const std::string& message) {
    std::cerr << "beatbound-content: " << message << "\n";
    return code;
}

}  // namespace Tonvale::ContentTool
