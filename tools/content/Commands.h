#pragma once
// The content tool's commands. Each takes the words after its name, writes results to standard
// output and errors to standard error, and returns the process exit code.
#include <string>
#include <vector>

namespace Tonvale::ContentTool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the input or the file system refused
inline constexpr int kExitUsage = 2;   // the command line was wrong

int RunCatalogue(const std::vector<std::string>& words);
int RunCipher(const std::vector<std::string>& words);
int RunBeatmap(const std::vector<std::string>& words);
int RunBeatmapFrom(const std::vector<std::string>& words);  // a beat map made from any audio file
int RunAddSong(const std::vector<std::string>& words);      // one song into a content folder
int RunServe(const std::vector<std::string>& words);
int RunDemo(const std::vector<std::string>& words);
int RunPackage(const std::vector<std::string>& words);  // packaged default song and fallback catalogue

// "beatbound-content: <message>" on standard error; returns code.
int Fail(int code, const std::string& message);

}  // namespace Tonvale::ContentTool
