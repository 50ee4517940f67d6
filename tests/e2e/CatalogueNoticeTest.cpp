// A catalogue update that arrives damaged is refused, and the player is told in their language.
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

}  // namespace
