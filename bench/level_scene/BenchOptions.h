#pragma once
// The options of the whole-game benches: "--name VALUE" pairs and --help, read the same way by each.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// "--work DIR" names the bench's folder; each other "--name VALUE" pair goes to take, which answers
// false for a name it does not know. -1 when the bench goes on; else its exit code: 0 after --help
// (the usage on stdout), 2 for an unknown name or a name without a value (the usage on stderr).
template <class Take>
int ReadBenchOptions(int argc, char** argv, const char* usage, std::filesystem::path& work, Take&& take) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (i + 1 < argc && name == "--work")
            work = argv[i + 1];
        else if (i + 1 >= argc || !take(name, argv[i + 1])) {
            std::fputs(usage, stderr);
            return 2;
        }
        ++i;
    }
    return -1;
}

// The folder the bench was given, else a fresh one under the temporary folder; made if missing.
inline std::filesystem::path BenchWorkFolder(std::filesystem::path work, const std::string& bench) {
    if (work.empty()) work = std::filesystem::temp_directory_path() / (bench + "_" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    return work;
}
