#pragma once
// A fonts folder as the browser's first load packs it: the CJK collection cut to what the game's
// texts use (here a face with no CJK character at all) and full-faces.txt naming the whole one.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace TextTest {

struct CutFonts {
    std::filesystem::path folder;

    CutFonts() {
        namespace fs = std::filesystem;
        folder = fs::temp_directory_path() / ("bb-cut-fonts-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path packaged = BB_ASSETS_DIR "/fonts";
        for (const char* name : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSansArabic-Regular.ttf",
                                 "NotoSansDevanagari-Regular.ttf", "fontawesome-webfont.ttf"})
            fs::copy_file(packaged / name, folder / name);
        fs::copy_file(packaged / "NotoSans-Regular.ttf", folder / "NotoSansCJK-Regular.ttc");
        std::ofstream(folder / "full-faces.txt") << "NotoSansCJK-Regular.ttc fonts-full/NotoSansCJK-Regular.ttc\n";
    }
    ~CutFonts() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    CutFonts(const CutFonts&) = delete;
    CutFonts& operator=(const CutFonts&) = delete;

    static std::string WholeCjk() { return BB_ASSETS_DIR "/fonts/NotoSansCJK-Regular.ttc"; }
};

}  // namespace TextTest
