// beatbound-assetgen <output folder> <name>...: writes <output folder>/<name>.wav for every named
// sound (48 kHz, 16-bit, normalised). Exits non-zero when a name has no recipe or a file fails.
#include <cstdio>
#include <filesystem>
#include <string>

#include "SoundTable.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: beatbound-assetgen <output folder> <sound name>...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        auto buffer = Tonvale::AssetGen::RenderNamed(name);
        if (!buffer) {
            std::fprintf(stderr, "[assetgen] no recipe for sound \"%s\"; add one to SoundTable.cpp\n", name.c_str());
            ++failures;
            continue;
        }
        const std::string path = (folder / (name + ".wav")).string();
        if (!Tonvale::AssetGen::WriteWav(path, *buffer)) {
            std::fprintf(stderr, "[assetgen] could not write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
