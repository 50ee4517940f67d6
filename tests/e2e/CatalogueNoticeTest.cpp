// What the content store tells the player: a catalogue update that arrives damaged is refused, and
// a data folder that cannot be written is said once; both in the player's language.
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"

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

}  // namespace
