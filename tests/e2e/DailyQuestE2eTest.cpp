// The daily quests walked from outside with the daily gift: claiming the gift on two days moves
// the gift quest, its claim unlocks the song quest, a song played to its end finishes that, and a
// restart keeps the quests, the gift days and the wallet. Also: the gift popup opens by itself
// once a day, a restart the same day included.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "daily/DailyQuests.h"
#include "daily/RoundTripTime.h"
#include "e2e/DailyUiDump.h"
#include "e2e/GameRun.h"

namespace E2e {
namespace {

using Tonvale::DailyQuests;
using Tonvale::DailyQuest::QuestKind;

// Builds the UI path of one part of a quest row. The index counts from 0, in the order the quests
// are stored, so Cell(1, "Lock") gives
// "DailyQuestInterface/Panel/Quests/ItemDailyQuestUI[1]/Lock", the second quest's lock.
std::string Cell(int i, const std::string& part) {
    return "DailyQuestInterface/Panel/Quests/ItemDailyQuestUI[" + std::to_string(i) + "]/" + part;
}

// A stored quest that pays in coins. No progress is set here, so the counts checked later, such as
// "1/2", come from what the run itself does.
Tonvale::DailyQuestRecord Quest(QuestKind kind, int target, int coins, Tonvale::STATE_DAILY_QUEST state) {
    Tonvale::DailyQuestRecord q;
    q.kind = std::string(Tonvale::DailyQuest::KindName(kind));
    q.numberTarget = target;
    q.diffQuest = 2;
    q.unitReward = "Coins";
    q.numberReward = coins;
    q.spriteReward = "art/daily/gift_coins.png";
    q.myState = state;
    return q;
}

// Reads a quest's state back from the reported prefs by parsing the stored text, so the test
// checks what was saved and not just what the panel shows. A value that isn't text, or text that
// QuestFromText turns down, gives -1.
int StoredState(const nlohmann::json& prefs, int index) {
    const auto text = prefs[DailyQuests::QuestKey(index)];
    if (!text.is_string()) return -1;
    Tonvale::DailyQuestRecord q;
    return Tonvale::DailyQuest::QuestFromText(text.get<std::string>(), q) ? static_cast<int>(q.myState) : -1;
}

TEST(DailyQuestE2eTest, GiftDaysAndASongMoveTheQuestsWhichAreClaimedAndKeptAfterARestart) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");
    run.WaitingDailyGift();
    // Today's set was drawn twelve hours on from now, so it stands on both days of the walk: the gift
    // quest first, the song quest unlocked by its claim, the ball quest last.
    using S = Tonvale::STATE_DAILY_QUEST;
    // On the first day the stamp lies 12 hours ahead. After the script's "clock +24" it lies about
    // 12 hours behind, so neither day is a full day away from it.
    run.SetPrefText(DailyQuests::kLastTimeKey,
                    Tonvale::FormatRoundTrip(std::chrono::system_clock::now() + std::chrono::hours(12)));
    // The gift quest needs 2 claims, so it can't finish before the second day. Only the first
    // quest starts ACTIVE; the other two can open only through the claim of the one before. The
    // third is never claimed here, so its 100 coins stay out of the wallet sum.
    const std::array<Tonvale::DailyQuestRecord, 3> set{Quest(QuestKind::ClaimGift, 2, 50, S::ACTIVE),
                                                       Quest(QuestKind::FinishSongs, 1, 100, S::LOCKED),
                                                       Quest(QuestKind::ChooseBall, 1, 100, S::LOCKED)};
    // One pref per quest, keyed by its index, which is also its row in the panel. They must be
    // written before Launch for the game to start with this set.
    for (int i = 0; i < 3; ++i)
        run.SetPrefText(DailyQuests::QuestKey(i), Tonvale::DailyQuest::QuestToText(set[static_cast<size_t>(i)]));
    const std::filesystem::path out = run.dataDir();
    // Each dump step ends its own line, so the script text before it supplies only the delay and
    // the text after it starts a new step.
    auto dump = [&](const char* name) { return "dump-ui " + (out / name).string() + "\n"; };
    const std::string play = "Menu Canvas/Safe Area/Main Menu/Tabs/Tab Music/Scroll View/Content/Top_Music/Card/Play";
    // The order matters. The badge is dumped after the clock moves but before the day 2 gift is
    // claimed, and the gift quest is claimed before Play, so the song runs while its quest is
    // ACTIVE. The second gift is opened from the profile tab button, hence the tap back to Tab
    // Button[0] before the music tab's card is used.
    const std::string script =
        "0 wait-ui PopupDailyGift/Panel/Claim 30\n"
        "+0.5 tap-text Claim\n"
        "+1.5 tap-ui PopupDailyGift/Panel/Close\n"
        "+0.8 tap-ui Main Menu/Daily Quests\n"
        "+1 " +
        dump("day1.json") +
        "+0 tap-ui DailyQuestInterface/Panel/Close\n"
        "+0.8 clock +24\n"
        "+1.5 " +
        dump("next-day.json") +
        "+0 tap-ui Tab Bar/Tab Button[1]\n"
        "+0.8 tap-ui PopupDailyGift/Panel/Day[1]\n"
        "+1.5 tap-ui PopupDailyGift/Panel/Close\n"
        "+0.8 tap-ui Tab Bar/Tab Button[0]\n"
        "+0.8 " +
        dump("day2.json") +
        "+0 tap-ui Main Menu/Daily Quests\n"
        "+1 tap-ui DailyQuestInterface/Panel/Claim\n"
        "+1.5 " +
        dump("gift-quest-claimed.json") +
        "+0 tap-ui DailyQuestInterface/Panel/Close\n"
        "+0.8 tap-ui " +
        play +
        "\n"
        "+0 wait-ui TapToStart/Settings 30\n"
        "+1 tap 540 1200\n"
        "+0 wait-ui PopupGameOver/Panel/Home 400\n"
        "+2 tap-ui PopupGameOver/Panel/Home\n"
        "+0 wait-ui Main Menu/Daily Quests 30\n"
        "+1 " +
        dump("after-song.json") +
        "+0 tap-ui Main Menu/Daily Quests\n"
        "+1 " +
        dump("song-quest.json") +
        "+0 tap-ui DailyQuestInterface/Panel/Claim\n"
        "+1.5 " +
        dump("song-quest-claimed.json");
    // Autoplay carries the song to the game over popup; the script itself only taps once to start
    // it.
    const Result r = run.Launch({"--no-render", "--language", "English", "--autoplay", "perfect", "--input-script",
                                 run.WriteFile("quests.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const nlohmann::json day1 = ReadJson(out / "day1.json");
    ASSERT_TRUE(day1.is_object()) << r.log;
    EXPECT_EQ(Text(day1, Cell(0, "Title")), "Gift taker");
    // One gift claimed out of the target of 2.
    EXPECT_EQ(Text(day1, Cell(0, "Count")), "1/2");
    EXPECT_EQ(Text(day1, Cell(1, "Count")), "Locked");
    EXPECT_TRUE(Shown(day1, Cell(1, "Lock")));
    EXPECT_FALSE(Shown(day1, "DailyQuestInterface/Panel/Claim"));
    // Only the start of the text is compared, since the time left differs from run to run.
    EXPECT_EQ(Text(day1, "DailyQuestInterface/Panel/Countdown").rfind("New quests in ", 0), 0u);

    EXPECT_TRUE(Shown(ReadJson(out / "next-day.json"), "Main Menu/Tab Bar/Daily Gift Badge"));
    const nlohmann::json day2 = ReadJson(out / "day2.json");
    EXPECT_FALSE(Shown(day2, "Main Menu/Tab Bar/Daily Gift Badge"));
    EXPECT_TRUE(Shown(day2, "Main Menu/Daily Quests/Badge")) << "the gift quest is done";

    const nlohmann::json giftClaimed = ReadJson(out / "gift-quest-claimed.json");
    EXPECT_EQ(Text(giftClaimed, Cell(0, "Count")), "Claimed");
    EXPECT_EQ(Text(giftClaimed, Cell(1, "Count")), "0/1") << "the claim unlocked the next quest";
    EXPECT_FALSE(Shown(giftClaimed, Cell(1, "Lock")));
    // The quest just unlocked stands at 0/1, so there is nothing to claim and the badge goes out.
    EXPECT_FALSE(Shown(giftClaimed, "Main Menu/Daily Quests/Badge"));

    EXPECT_TRUE(Shown(ReadJson(out / "after-song.json"), "Main Menu/Daily Quests/Badge"))
        << "the song finished the quest";
    const nlohmann::json songQuest = ReadJson(out / "song-quest.json");
    EXPECT_EQ(Text(songQuest, Cell(1, "Count")), "1/1");
    EXPECT_TRUE(Shown(songQuest, "DailyQuestInterface/Panel/Claim"));
    // With a finished quest waiting, this label gives the claim message in place of the countdown.
    EXPECT_EQ(Text(songQuest, "DailyQuestInterface/Panel/Countdown"), "You can claim your reward!");
    const nlohmann::json songClaimed = ReadJson(out / "song-quest-claimed.json");
    EXPECT_EQ(Text(songClaimed, Cell(1, "Count")), "Claimed");
    EXPECT_EQ(Text(songClaimed, Cell(2, "Count")), "0/1");

    // Exactly one run is required, because its coins are added to the expected wallet below. They
    // are read from the report, not fixed in the test: with 40 run coins the wallet would have to
    // hold 300 + 150 + 40 = 490.
    ASSERT_TRUE(r.report["runs"].is_array() && r.report["runs"].size() == 1u) << r.report["runs"].dump();
    const int runCoins = r.report["runs"][0]["runCoins"];
    // Two gifts (100 + 200), two quests (50 + 100) and the run's own coins.
    const int coins = 300 + 150 + runCoins;
    EXPECT_EQ(r.report["prefs"]["User_Golds"], coins) << r.report["prefs"].dump(2);
    // The whole list is compared, so a payout that is missing, repeated or out of order fails. The
    // first 100 is the day 1 gift and the last is the song quest.
    std::vector<std::string> paid;  // each payout's first notice ends with "!"
    for (const auto& n : r.report["notices"])
        if (const std::string text = n["text"]; text.ends_with("!")) paid.push_back(text);
    EXPECT_EQ(paid, (std::vector<std::string>{"You received 100 Coins!", "You received 200 Coins!",
                                              "You received 50 Coins!", "You received 100 Coins!"}))
        << r.report["notices"].dump(2);

    // A restart the same day (the device clock still a day on): the panel, opened from the profile
    // tab this time, shows what was stored.
    const std::string again =
        "0 wait-ui Main Menu/Daily Quests 30\n"
        "+1 tap-ui Tab Bar/Tab Button[1]\n"
        "+0.8 tap-ui Tab_Profile/Main Page/Daily Quest\n"
        "+1 " +
        dump("restart.json");
    // The same GameRun is launched again, so it starts from the stored data. The shift of 24
    // matches the first script's "clock +24" and keeps this start on the second day.
    const Result second = run.Launch({"--no-render", "--language", "English", "--clock-shift", "24", "--input-script",
                                      run.WriteFile("again.txt", again).string()});
    ASSERT_EQ(second.exitCode, 0) << second.log;
    const nlohmann::json restart = ReadJson(out / "restart.json");
    EXPECT_FALSE(Shown(restart, "PopupDailyGift/Panel"));
    EXPECT_EQ(Text(restart, Cell(0, "Count")), "Claimed");
    EXPECT_EQ(Text(restart, Cell(1, "Count")), "Claimed");
    EXPECT_EQ(Text(restart, Cell(2, "Title")), "New look");
    EXPECT_EQ(Text(restart, Cell(2, "Count")), "0/1");
    const nlohmann::json& prefs = second.report["prefs"];
    // The same total as before the restart, so nothing was paid again or lost.
    EXPECT_EQ(prefs["User_Golds"], coins);
    // A missing gem entry counts as 0, so this holds whether or not the game ever wrote one.
    EXPECT_EQ(prefs.value("User_Gems", 0), 0);
    EXPECT_EQ(prefs["LastReward"], 2);
    EXPECT_EQ(StoredState(prefs, 0), static_cast<int>(S::CLAIMED));
    EXPECT_EQ(StoredState(prefs, 1), static_cast<int>(S::CLAIMED));
    EXPECT_EQ(StoredState(prefs, 2), static_cast<int>(S::ACTIVE));
}

// Three launches share one GameRun, so what the first stores about the popup decides what the
// later ones do.
TEST(DailyQuestE2eTest, TheGiftPopupOpensByItselfOnceADayAcrossRestarts) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");
    run.WaitingDailyGift();
    const std::filesystem::path out = run.dataDir();
    // The popup is closed without a claim, which leaves the gift waiting for the next two
    // launches.
    const std::string first =
        "0 wait-ui PopupDailyGift/Panel/Close 30\n"
        "+0.5 tap-ui PopupDailyGift/Panel/Close\n"
        "+1 dump-ui " +
        (out / "put-away.json").string() + "\n";
    const Result r = run.Launch(
        {"--no-render", "--language", "English", "--input-script", run.WriteFile("first.txt", first).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(Shown(ReadJson(out / "put-away.json"), "Main Menu/Tab Bar/Daily Gift Badge"));

    // The gift still waits, but today's popup was seen: only the badge shows. A day later it opens again.
    const std::string again =
        "0 wait-ui Main Menu/Tab Bar 30\n"
        "+2 dump-ui " +
        (out / "same-day.json").string() + "\n";
    // No clock shift, so this is still the same day. The dump comes a little after the tab bar
    // appears, which leaves time for a popup to open by itself.
    const Result second = run.Launch(
        {"--no-render", "--language", "English", "--input-script", run.WriteFile("again.txt", again).string()});
    ASSERT_EQ(second.exitCode, 0) << second.log;
    const nlohmann::json sameDay = ReadJson(out / "same-day.json");
    EXPECT_FALSE(Shown(sameDay, "PopupDailyGift/Panel"));
    EXPECT_TRUE(Shown(sameDay, "Main Menu/Tab Bar/Daily Gift Badge"));

    // Nothing is tapped in this script, so the popup has to open unasked. Waiting for its Claim
    // button also shows that the gift can still be taken, and the exit code is the only check.
    const std::string later = "0 wait-ui PopupDailyGift/Panel/Claim 30\n";
    const Result third = run.Launch({"--no-render", "--language", "English", "--clock-shift", "24", "--input-script",
                                     run.WriteFile("later.txt", later).string()});
    EXPECT_EQ(third.exitCode, 0) << third.log;
}

}  // namespace
}  // namespace E2e
