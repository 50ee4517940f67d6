// The daily gift walked from outside: the popup opens by itself at the first start, day 1 is
// claimed, a day later the badge lights on the profile tab button (a marker: the button takes the
// tap) and the button opens day 2 to claim, and a restart keeps both claims and the coins (no popup,
// no badge until the next day).
#include <gtest/gtest.h>

#include <string>

#include "e2e/DailyUiDump.h"
#include "e2e/GameRun.h"

namespace E2e {
namespace {

TEST(DailyGiftE2eTest, ClaimDayOneThenDayTwoADayLaterAndKeepBothAfterARestart) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");  // straight to the menu
    run.WaitingDailyGift();
    const std::filesystem::path out = run.dataDir();
    const std::string first =
        "0 wait-ui PopupDailyGift/Panel/Claim 30\n"
        "+0.5 dump-ui " +
        (out / "opened.json").string() +
        "\n"
        "+0 tap-text Claim\n"
        "+1.5 dump-ui " +
        (out / "claimed.json").string() +
        "\n"
        "+0 tap-ui PopupDailyGift/Panel/Close\n"
        "+0.8 dump-ui " +
        (out / "closed.json").string() +
        "\n"
        "+0 clock +24\n"
        "+1.5 dump-ui " +
        (out / "next-day.json").string() +
        "\n"
        "+0 tap-ui Tab Bar/Tab Button[1]\n"
        "+0.8 tap-ui PopupDailyGift/Panel/Day[1]\n"
        "+1.5 dump-ui " +
        (out / "day2.json").string() + "\n";
    const Result r = run.Launch(
        {"--no-render", "--language", "English", "--input-script", run.WriteFile("daily.txt", first).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const nlohmann::json opened = ReadJson(out / "opened.json");
    ASSERT_TRUE(opened.is_object()) << r.log;
    EXPECT_EQ(Element(opened, "PopupDailyGift/Panel/Day[0]/Reward")["text"], "x100");
    EXPECT_TRUE(Shown(opened, "PopupDailyGift/Panel/Day[0]/Glow"));  // the day to claim glows
    EXPECT_FALSE(Shown(opened, "PopupDailyGift/Panel/Day[1]/Glow"));
    EXPECT_TRUE(Shown(opened, "Main Menu/Tab Bar/Daily Gift Badge"));
    const nlohmann::json& badge = Element(opened, "Main Menu/Tab Bar/Daily Gift Badge");
    // A marker on the profile tab button: a finger on it reaches the button.
    EXPECT_EQ(badge["kind"], "image");
    EXPECT_EQ(badge["interactable"], false);
    const nlohmann::json& profile = Element(opened, "Main Menu/Tab Bar/Tab Button[1]");
    const double bx = badge["rect"]["x"].get<double>() + badge["rect"]["w"].get<double>() / 2,
                 by = badge["rect"]["y"].get<double>() + badge["rect"]["h"].get<double>() / 2;
    EXPECT_GT(bx, profile["rect"]["x"].get<double>());
    EXPECT_LT(bx, profile["rect"]["x"].get<double>() + profile["rect"]["w"].get<double>());
    EXPECT_GT(by, profile["rect"]["y"].get<double>());
    EXPECT_LT(by, profile["rect"]["y"].get<double>() + profile["rect"]["h"].get<double>());

    const nlohmann::json claimed = ReadJson(out / "claimed.json");
    EXPECT_TRUE(Shown(claimed, "PopupDailyGift/Panel/Day[0]/Claimed"));
    EXPECT_FALSE(Shown(claimed, "PopupDailyGift/Panel/Claim"));
    const std::string countdown = Element(claimed, "PopupDailyGift/Panel/Countdown")["text"];
    EXPECT_EQ(countdown.rfind("Next gift in 23:59:", 0), 0u) << countdown;
    EXPECT_FALSE(Shown(ReadJson(out / "closed.json"), "Main Menu/Tab Bar/Daily Gift Badge"));
    EXPECT_TRUE(Shown(ReadJson(out / "next-day.json"), "Main Menu/Tab Bar/Daily Gift Badge"));
    const nlohmann::json day2 = ReadJson(out / "day2.json");
    EXPECT_TRUE(Shown(day2, "PopupDailyGift/Panel/Day[1]/Claimed"));
    EXPECT_FALSE(Shown(day2, "Main Menu/Tab Bar/Daily Gift Badge"));

    // The claims and the coins were stored with them.
    EXPECT_EQ(r.report["prefs"]["LastReward"], 2) << r.report["prefs"].dump(2);
    const nlohmann::json notices = r.report["notices"];
    ASSERT_TRUE(notices.is_array());
    int paid = 0;
    for (const auto& n : notices)
        paid += n["text"] == "You received 100 Coins!" || n["text"] == "You received 200 Coins!";
    EXPECT_EQ(paid, 2) << notices.dump(2);

    // A restart the same day (the device clock still a day on): nothing waits, so no popup and no badge; the profile
    // page shows both days claimed and the countdown.
    const std::string again =
        "0 wait-ui Main Menu/Tab Bar 30\n"
        "+1 tap-ui Tab Bar/Tab Button[1]\n"
        "+0.8 tap-ui Tab_Profile/Main Page/Daily Reward\n"
        "+1 dump-ui " +
        (out / "restart.json").string() + "\n";
    const Result second = run.Launch({"--no-render", "--language", "English", "--clock-shift", "24", "--input-script",
                                      run.WriteFile("again.txt", again).string()});
    ASSERT_EQ(second.exitCode, 0) << second.log;
    const nlohmann::json restart = ReadJson(out / "restart.json");
    EXPECT_FALSE(Shown(restart, "Main Menu/Tab Bar/Daily Gift Badge"));
    EXPECT_FALSE(Shown(restart, "PopupDailyGift/Panel"));
    EXPECT_TRUE(Shown(restart, "Daily Gift/Cells/Day[0]/Claimed"));
    EXPECT_TRUE(Shown(restart, "Daily Gift/Cells/Day[1]/Claimed"));
    EXPECT_FALSE(Shown(restart, "Daily Gift/Cells/Day[2]/Claimed"));
    EXPECT_TRUE(Shown(restart, "Daily Gift/Countdown"));
    EXPECT_EQ(second.report["prefs"]["LastReward"], 2);
    EXPECT_EQ(second.report["prefs"]["User_Golds"], 300);
}

// Three days after the chain's first claim, days 2 and 3 are missed and day 4 is today's; a missed
// day tapped in the popup opens the panel of days, which claims it for a rewarded video through the
// waiting popup.
TEST(DailyGiftE2eTest, AMissedDayIsClaimedForAVideo) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");
    const std::filesystem::path out = run.dataDir();
    const std::string script =
        "0 wait-ui Main Menu/Tab Bar 30\n"
        "+1 clock +72\n"
        "+1 tap-ui Tab Bar/Tab Button[1]\n"
        "+1 dump-ui " +
        (out / "missed.json").string() +
        "\n"
        "+0 tap-ui PopupDailyGift/Panel/Day[1]\n"
        "+1 dump-ui " +
        (out / "days.json").string() +
        "\n"
        "+0 tap-ui DailyRewardsInterface/Panel/Watch Video\n"
        "+0 wait-ui AdOverlay/CloseButton 20\n"
        "+0 tap-ui AdOverlay/CloseButton\n"
        "+1 dump-ui " +
        (out / "video.json").string() +
        "\n"
        "+0 tap-ui DailyRewardsInterface/Panel/Reward/Close\n"
        "+0.5 tap-ui DailyRewardsInterface/Panel/Close\n"
        "+1 dump-ui " +
        (out / "reclaimed.json").string() + "\n";
    // A debug build grants the video at once and shows none; the release path is the one under test.
    const Result r = run.Launch({"--no-render", "--language", "English", "--debug-build", "off", "--input-script",
                                 run.WriteFile("missed.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const nlohmann::json missed = ReadJson(out / "missed.json");
    ASSERT_TRUE(missed.is_object()) << r.log;
    EXPECT_TRUE(Shown(missed, "PopupDailyGift/Panel/Day[0]/Claimed"));
    EXPECT_TRUE(Shown(missed, "PopupDailyGift/Panel/Day[1]/Missed"));
    EXPECT_TRUE(Shown(missed, "PopupDailyGift/Panel/Day[2]/Missed"));
    EXPECT_TRUE(Shown(
        missed,
        "PopupDailyGift/Panel/Day[3]/Glow"));  // today's
                                               // The panel of days opens on the missed day and offers the video for it.
    const nlohmann::json days = ReadJson(out / "days.json");
    const std::string day2 = "DailyRewardsInterface/Panel/Days/ItemDailyRewardsUI[1]/";
    EXPECT_EQ(Text(days, day2 + "State"), "Missed");
    EXPECT_EQ(Text(days, day2 + "Reward"), "200 Coins");
    EXPECT_EQ(Text(days, "DailyRewardsInterface/Panel/Days/ItemDailyRewardsUI[3]/State"), "Claim");
    EXPECT_TRUE(Shown(days, "DailyRewardsInterface/Panel/Watch Video"));
    EXPECT_FALSE(Shown(days, "DailyRewardsInterface/Panel/Claim"));
    const nlohmann::json video = ReadJson(out / "video.json");
    EXPECT_EQ(Text(video, day2 + "State"), "Claimed");
    EXPECT_EQ(Text(video, "DailyRewardsInterface/Panel/Reward/Text"), "You received 200 Coins!");
    const nlohmann::json reclaimed = ReadJson(out / "reclaimed.json");
    EXPECT_FALSE(Shown(reclaimed, "DailyRewardsInterface/Panel"));
    EXPECT_TRUE(Shown(reclaimed, "PopupDailyGift/Panel/Day[1]/Claimed"));
    EXPECT_FALSE(Shown(reclaimed, "PopupDailyGift/Panel/Day[1]/Missed"));
    EXPECT_TRUE(Shown(reclaimed, "PopupDailyGift/Panel/Day[2]/Missed"));
    EXPECT_TRUE(Shown(reclaimed, "PopupDailyGift/Panel/Day[3]/Glow")) << "today's gift still waits";
    EXPECT_EQ(r.report["prefs"]["User_Golds"], 200) << r.report["prefs"].dump(2);
    EXPECT_EQ(r.report["prefs"]["STATE_OF_CHAIN_DAILY_REWARDS_1"], 3);
}

// Day 2 claimed with the device clock 30 hours back, then the clock set right: the calendar chain
// counts from its start, so nothing is claimable, and the profile page and the popup show the
// countdown to the next day of the chain instead of spinning between their refresh and their
// countdown; a day later still nothing (day 2 was taken), the badge off throughout.
TEST(DailyGiftE2eTest, AClaimWithTheClockSetBackThenSetRightShowsTheCountdown) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");
    run.WaitingDailyGift();
    const std::filesystem::path out = run.dataDir();
    const std::string script =
        "0 wait-ui PopupDailyGift/Panel/Claim 30\n"
        "+0.5 tap-text Claim\n"
        "+1.5 tap-ui PopupDailyGift/Panel/Close\n"
        "+0.8 clock -30\n"
        "+1.5 tap-ui Tab Bar/Tab Button[1]\n"
        "+0.8 tap-ui PopupDailyGift/Panel/Day[1]\n"
        "+1.5 tap-ui PopupDailyGift/Panel/Close\n"
        "+0.8 clock +30\n"
        "+1.5 tap-ui Tab Bar/Tab Button[1]\n"
        "+0.8 tap-ui Tab_Profile/Main Page/Daily Reward\n"
        "+1 dump-ui " +
        (out / "set-right.json").string() +
        "\n"
        "+0 clock +24\n"
        "+1.5 dump-ui " +
        (out / "day-later.json").string() + "\n";
    const Result r = run.Launch({"--no-render", "--language", "English", "--input-script",
                                 run.WriteFile("clock-back.txt", script).string(), "--max-seconds", "120"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.report["prefs"]["LastReward"], 2) << r.report["prefs"].dump(2);
    for (const char* file : {"set-right.json", "day-later.json"}) {
        SCOPED_TRACE(file);
        const nlohmann::json shown = ReadJson(out / file);
        ASSERT_TRUE(shown.is_object()) << r.log;
        EXPECT_FALSE(Shown(shown, "Main Menu/Tab Bar/Daily Gift Badge"));
        EXPECT_TRUE(Shown(shown, "Daily Gift/Cells/Day[0]/Claimed"));
        EXPECT_TRUE(Shown(shown, "Daily Gift/Cells/Day[1]/Claimed"));
        EXPECT_FALSE(Shown(shown, "Daily Gift/Claim"));
        EXPECT_TRUE(Shown(shown, "Daily Gift/Countdown"));
        const std::string countdown = Text(shown, "Daily Gift/Countdown");
        EXPECT_TRUE(countdown.find("23:5") != std::string::npos) << countdown;
    }
}

// With the profile tab's gift page open behind the popup, a claim from the popup pays once.
TEST(DailyGiftE2eTest, AClaimPaysOnceWhateverViewsAreOpen) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");
    run.WaitingDailyGift();
    const std::string script =
        "0 wait-ui PopupDailyGift/Panel/Close 30\n"
        "+0.5 tap-ui PopupDailyGift/Panel/Close\n"
        "+1 tap-ui Tab Bar/Tab Button[1]\n"
        "+1 tap-ui PopupDailyGift/Panel/Close\n"
        "+1 tap-ui Tab_Profile/Main Page/Daily Reward\n"
        "+1 tap-ui Tab Bar/Tab Button[1]\n"
        "+1 tap-ui PopupDailyGift/Panel/Claim\n"
        "+2 tap-ui PopupDailyGift/Panel/Close\n";
    const Result r = run.Launch(
        {"--no-render", "--language", "English", "--input-script", run.WriteFile("both.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.report["prefs"]["User_Golds"], 100) << r.report["prefs"].dump(2);
    EXPECT_EQ(r.report["prefs"]["LastReward"], 1);
}

}  // namespace
}  // namespace E2e
