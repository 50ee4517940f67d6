// The shops from the player's side, on the real game binary with an input script: the shop tab's
// exchange and gem videos up to the day's limit (with the ad stand-in), the offer back a day later;
// then the ball shop from the menu's button, a swipe to page two, a ball chosen, closed, and a song
// played with that ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/GameRun.h"

namespace E2e {
namespace {

const std::string kTab = "Menu Canvas/Safe Area/Main Menu/Tabs/Tab_Shop";
const std::string kShop = "Shop Canvas/Safe Area/Ball Shop";
const std::string kFreeGem = kTab + "/Currency Page/Free Gem";

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The element at the path in a UI dump; null when the dump does not hold it (inactive).
nlohmann::json Element(const nlohmann::json& dump, const std::string& path) {
    if (!dump.is_object()) return nullptr;
    for (const auto& e : dump["elements"])
        if (e["path"] == path) return e;
    return nullptr;
}

bool Shown(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json e = Element(dump, path);
    return e.is_object() && e["visible"].get<bool>();
}

TEST(ShopE2eTest, ExchangeGemVideosToTheLimitANewDayThenABallChosenInTheShopIsPlayed) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");  // straight to the menu, as on every later start
    run.SetPref("User_Gems", 100);
    const auto atLimit = run.WriteFile("ui-limit.json", "");
    const auto nextDay = run.WriteFile("ui-next-day.json", "");
    const auto chosen = run.WriteFile("ui-chosen.json", "");

    std::string script =
        "# The shop tab: one exchange (10 gems for 500 coins), then gem videos until the day's limit.\n"
        "6 tap-ui Menu Canvas/Safe Area/Main Menu/Tab Bar/Tab Button[2]\n"
        "+1 tap-ui " +
        kTab +
        "/Page Buttons/Page Button[1]\n"
        "+1 tap-ui " +
        kTab + "/Currency Page/Conversion[0]/Convert\n";
    // Five videos a day (the packaged configuration): each waits for the stand-in's video, which
    // counts down and is then closed with the Back key.
    for (int video = 0; video < 5; ++video) script += "+1 tap-ui " + kFreeGem + "/Watch\n+9 key Back\n";
    script += "+1 dump-ui " + atLimit.string() +
              "\n"
              "# A day later the offer is back.\n"
              "+0 clock +24\n"
              "+1 tap-ui " +
              kTab +
              "/Page Buttons/Page Button[0]\n"
              "+1 tap-ui " +
              kTab +
              "/Page Buttons/Page Button[1]\n"
              "+1 dump-ui " +
              nextDay.string() +
              "\n"
              "# The ball shop: swipe to page two, choose its third ball (key 11), close, play a song.\n"
              "+0 tap-ui Menu Canvas/Safe Area/Main Menu/Ball Shop\n"
              "+0 wait-ui " +
              kShop +
              "/Top Bar/Close 20\n"
              "+1 drag 900 1000 150 1000 0.4\n"
              "+1.5 tap-ui " +
              kShop +
              "/Scroll View/Content/Page[1]/ItemBallShop[2]/Body\n"
              "+1 dump-ui " +
              chosen.string() +
              "\n"
              "+0 tap-ui " +
              kShop +
              "/Top Bar/Close\n"
              "# Back on the shop tab it was opened from, a day later: the new daily gift's popup is put\n"
              "# away first, then the music tab's song is played.\n"
              "+0 wait-ui Menu Canvas/Safe Area/Main Menu/Tabs/Tab_Shop/Page Buttons 20\n"
              "+0 wait-ui PopupDailyGift/Panel/Close 20\n"
              "+1 tap-ui PopupDailyGift/Panel/Close\n"
              "+1 tap-ui Menu Canvas/Safe Area/Main Menu/Tab Bar/Tab Button[0]\n"
              "+1 tap-ui Menu Canvas/Safe Area/Main Menu/Tabs/Tab Music/Scroll View/Content/Top_Music/Card/Play\n"
              "+0 wait-ui TapToStart/Settings 30\n"
              "+1 tap 540 1200\n";
    const auto scriptFile = run.WriteFile("shop.txt", script);
    const Result r = run.Launch({"--no-render", "--input-script", scriptFile.string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    ASSERT_TRUE(r.report.is_object()) << r.log;
    const nlohmann::json& prefs = r.report["prefs"];

    // 100 gems - 10 for the exchange + 5 videos x 20; the exchange's 500 coins.
    EXPECT_EQ(prefs["User_Gems"], 190) << prefs.dump(2);
    EXPECT_EQ(prefs["User_Golds"], 500);
    const nlohmann::json limit = ReadJson(atLimit);
    ASSERT_TRUE(limit.is_object());
    EXPECT_FALSE(Shown(limit, kFreeGem)) << "the offer is hidden at the day's limit";
    EXPECT_TRUE(Shown(limit, kTab + "/Currency Page/Conversion[0]/Convert"));
    const nlohmann::json next = ReadJson(nextDay);
    ASSERT_TRUE(Shown(next, kFreeGem + "/Watch")) << "the offer is back the next day";
    EXPECT_EQ(Element(next, kFreeGem + "/Left Today")["text"], "5 left today");
    EXPECT_EQ(prefs["numberWatchAdsOnMapInDay"], 0);

    // The ball chosen on page two is marked in use, stored, and the play scene is built with it.
    const nlohmann::json picked = ReadJson(chosen);
    EXPECT_TRUE(Shown(picked, kShop + "/Scroll View/Content/Page[1]/ItemBallShop[2]/Body/In Use"));
    EXPECT_FALSE(Shown(picked, kShop + "/Scroll View/Content/Page[0]/ItemBallShop[0]/Body/In Use"));
    EXPECT_EQ(prefs["User_LAST_PLAYED_BALL"], 11);
    const auto& scenes = r.report["scenes"];
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "ShopBall"), scenes.end()) << scenes.dump();
    EXPECT_EQ(scenes.back(), "InGame") << scenes.dump();
    ASSERT_EQ(r.report["balls"].size(), 1u) << r.report["balls"].dump();
    EXPECT_EQ(r.report["balls"][0]["key"], 11);
    EXPECT_EQ(r.report["balls"][0]["model"], "Ball11");
}

}  // namespace
}  // namespace E2e
