// What the content store tells the player: a catalogue update that arrives damaged is refused, and
// a data folder that cannot be written is said once; both in the player's language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"
#include "storage/SmallDisk.h"

namespace {

using E2e::GameRun;
using E2e::Result;

TEST(CatalogueNoticeTest, ADamagedCatalogueUpdateIsRefusedAndToldOnce) {
    struct Case {
        const char* language;
        const char* notice;
    };
    const Case cases[] = {{"English", "The song list update was damaged and was not used."},
                          {"Vietnamese", "Bản cập nhật danh sách bài hát bị hỏng nên không được dùng."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GameRun run;
        run.SetPrefText("IS_1st_PLAYGAME", "False");
        run.WriteServed(BB_LINK_CONFIG, "this is not a catalogue");
        const Result r = run.Launch({"--no-render", "--language", c.language, "--max-seconds", "5"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(r.log.find("Refused the downloaded file"), std::string::npos) << r.log;
        int told = 0;
        for (const auto& n : r.report["notices"]) told += n["text"] == c.notice;
        EXPECT_EQ(told, 1) << r.report["notices"].dump(2);
    }
}

// A first launch on a folder that cannot be written goes straight into play on the packaged song,
// read where it lies, and the one notice is the folder's.
TEST(CatalogueNoticeTest, AReadOnlyDataFolderStillPlaysThePackagedSongAndSaysWhy) {
    GameRun run;
    const Result r = run.Launch(
        {"--no-render", "--language", "Vietnamese", "--data-dir", "/proc/bb-no-such-folder", "--max-seconds", "4"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.report["scenes"].back(), "InGame") << r.report["scenes"].dump();
    EXPECT_FALSE(r.report["stats"]["levelReadyMs"].is_null()) << "the level was built" << r.log;
    ASSERT_EQ(r.report["notices"].size(), 1u) << r.report["notices"].dump(2);
    const std::string text = r.report["notices"][0]["text"];
    EXPECT_EQ(text.rfind("Không thể lưu tiến trình", 0), 0u) << text;
}

// A data folder on a disk that is already full: the game still plays the packaged song, says once
// (in the player's language) that progress waits for room, and leaves no empty store behind.
TEST(CatalogueNoticeTest, AFullDiskStillPlaysAndSaysWhyOnce) {
    GameRun run;
    SmallDisk disk(run.dataDir().parent_path() / "small-disk");
    if (!disk.Skip().empty()) GTEST_SKIP() << disk.Skip();
    const std::filesystem::path data = disk.Path() / "data";
    std::filesystem::create_directories(data);
    disk.Fill();
    const Result r = run.Launch(
        {"--no-render", "--language", "German", "--data-dir", data.string(), "--max-seconds", "4"});
    const bool emptyStore = std::filesystem::exists(data / "prefs.db") &&
                            std::filesystem::file_size(data / "prefs.db") == 0;
    disk.Empty();
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.report["scenes"].back(), "InGame") << r.report["scenes"].dump();
    int told = 0;
    for (const auto& n : r.report["notices"])
        told += n["text"].get<std::string>().rfind("Fortschritt kann nicht gespeichert werden: Der Gerätespeicher",
                                                   0) == 0;
    EXPECT_EQ(told, 1) << r.report["notices"].dump(2);
    EXPECT_FALSE(emptyStore) << "no 0-byte store";
}

}  // namespace
