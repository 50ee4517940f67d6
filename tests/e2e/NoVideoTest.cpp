// The video offers when the ad network has no video (--ads never) and when it has one only after a
// while (--ads after:S), walked from outside: the waiting panel, the give-up after five seconds,
// the no-video panel (which Back leaves up: only its Close button closes it), and a late video
// whose gems are granted and told once the ad has closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/UiDumpQuery.h"

namespace E2e {
namespace {

using nlohmann::json;

// Each test builds a timed script of UI steps, launches the game once with it and judges the
// finished run by what it left behind: the report's prefs and notices and, in the first test, the
// UI dumps. The dumps go into the GameRun's data folder, so the run must exist before the script
// is put together, and they are read only after Launch returns. Elements under kAds are looked up
// by the end of their path, the offer by the longer path in kOffer.
const std::string kAds = "Popup Loading Ads/Root/";
const std::string kOffer = "Menu Canvas/Safe Area/Main Menu/Tabs/Tab_Profile/Main Page/Free Gems";

// A hidden match does not end the search, so one visible element among several with this ending is
// enough.
bool ShowsTail(const json& dump, const std::string& tail) {
    for (const json& e : dump["elements"]) {
        const std::string path = e["path"];
        if (e["visible"].get<bool>() && path.ends_with(tail)) return true;
    }
    return false;
}

// Visibility is ignored here, and the first match wins. An element without text gives "", no
// element at all gives "<missing>", so a failed comparison tells the two apart.
std::string TextOf(const json& dump, const std::string& tail) {
    for (const json& e : dump["elements"])
        if (e["path"].get<std::string>().ends_with(tail)) return e.value("text", "");
    return "<missing>";
}

TEST(NoVideoTest, WithoutAVideoTheOfferWaitsGivesUpAndOnlyCloseEndsThePanel) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");
    const std::filesystem::path out = run.dataDir();
    auto dump = [&](const char* name) { return " dump-ui " + (out / name).string() + "\n"; };
    // The waiting panel is dumped one second after the tap, well before the give-up, while the
    // wait for the Close button allows ten seconds, twice what the give-up takes.
    const std::string script =
        "0 wait-ui Main Menu/Tab Bar 30\n"
        "+0.5 tap-ui Tab Bar/Tab Button[1]\n"
        "+0.8 tap-ui Tab_Profile/Main Page/Free Gems\n"
        "+1" +
        dump("waiting.json") + "+0 wait-ui " + kAds + "No Video/Close 10\n+0.5" + dump("no-video.json") +
        "+0 key Back\n+0.5" + dump("after-back.json") + "+0 tap-ui " + kAds + "No Video/Close\n+1" +
        dump("closed.json");
    const Result r = run.Launch({"--no-render", "--language", "English", "--ads", "never", "--input-script",
                                 run.WriteFile("novideo.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const json waiting = ReadJson(out / "waiting.json"), none = ReadJson(out / "no-video.json"),
               back = ReadJson(out / "after-back.json"), closed = ReadJson(out / "closed.json");
    ASSERT_TRUE(waiting.is_object() && none.is_object() && back.is_object() && closed.is_object()) << r.log;
    EXPECT_TRUE(ShowsTail(waiting, kAds + "Waiting/Text"));
    EXPECT_FALSE(ShowsTail(waiting, kAds + "No Video/Text"));
    EXPECT_TRUE(ShowsTail(none, kAds + "No Video/Text"));
    EXPECT_FALSE(ShowsTail(none, kAds + "Waiting/Text"));
    // rfind with position 0 is a starts-with test, so the wording after "No video" is free;
    // "<missing>" fails it too.
    EXPECT_EQ(TextOf(none, kAds + "No Video/Text").rfind("No video", 0), 0u) << TextOf(none, kAds + "No Video/Text");
    EXPECT_TRUE(ShowsTail(back, kAds + "No Video/Close")) << "Back leaves the no-video panel up";
    EXPECT_FALSE(ShowsTail(closed, kAds + "No Video/Text"));
    EXPECT_TRUE(Shows(closed, kOffer)) << "the offer stays for a later try";
    // Nothing was granted, and no ad ever covered the screen.
    EXPECT_EQ(r.report["prefs"].value("User_Gems", 0), 0) << r.report["prefs"].dump(2);
    for (const json& n : r.report["notices"])
        EXPECT_EQ(n["text"].get<std::string>().find("received"), std::string::npos);
}

TEST(NoVideoTest, AVideoThatComesLateIsShownAndItsGemsAreToldAfterTheAd) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");
    const std::filesystem::path out = run.dataDir();
    const std::string script =
        "0 wait-ui Main Menu/Tab Bar 30\n"
        "+0.5 tap-ui Tab Bar/Tab Button[1]\n"
        "+0.8 tap-ui Tab_Profile/Main Page/Free Gems\n"
        "+0 wait-ui CloseButton 20\n"
        "+0.5 key Back\n"
        "+1.5 dump-ui " +
        (out / "after-ad.json").string() + "\n";
    const Result r = run.Launch({"--no-render", "--language", "English", "--ads", "after:2", "--input-script",
                                 run.WriteFile("late.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.report["prefs"].value("User_Gems", 0), 20) << r.report["prefs"].dump(2);
    std::vector<std::string> told;
    for (const json& n : r.report["notices"]) told.push_back(n["text"]);
    // The whole list is compared, so a repeated or additional notice fails the test just as a
    // missing one does.
    EXPECT_EQ(told, std::vector<std::string>{"You received 20 Gems"}) << r.report["notices"].dump(2);
}

}  // namespace
}  // namespace E2e
