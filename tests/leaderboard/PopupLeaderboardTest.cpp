// The popup against a board that answers what each case needs: the rows it lists and lights, the
// status line and notices of a failed or impossible load, the name panel, and the name change
// that is stored trimmed and sent at once.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "common/StepUntil.h"
#include "frontend/popups/Notice.h"
#include "leaderboard/FixedBoard.h"
#include "leaderboard/ItemLeaderboard.h"
#include "leaderboard/LeaderboardPrefabs.h"
#include "leaderboard/PopupLeaderboard.h"
#include "leaderboard/Server_Nox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/net/Http.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerFixture.h"
#include "services/Base.h"

namespace {

// Lets a failure in any suite below read as, say, RankOneOnTop in place of a bare number.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

using namespace Tonvale::Systems::Leaderboard;

// Takes the score as an int and writes it as a JSON number. The name is not escaped, so it must
// hold no quotes or backslashes.
std::string Row(int rank, const std::string& name, int score) {
    return R"({"rank":)" + std::to_string(rank) + R"(,"score":)" + std::to_string(score) + R"(,"detail":{"name":")" +
           name + R"("}})";
}

// The top `rows` players, then the player at `myRank`.
std::string Answer(int rows, int myRank, bool withList = true) {
    // A myRank beyond rows leaves every listed name as P1, P2 and so on: Answer(10, 11) lists ten
    // others, and the player with score 989 stands only in "user".
    std::string list;
    for (int r = 1; r <= rows; ++r)
        list += (r > 1 ? "," : "") + Row(r, r == myRank ? "Me" : "P" + std::to_string(r), 1000 - r);
    // The player's own row is written whether or not it is also in the list. Without a list the
    // "listuser" key is left out altogether, which is a different answer from an empty array.
    return R"({"user":)" + Row(myRank, "Me", 1000 - myRank) + R"(,"total":40)" +
           (withList ? R"(,"listuser":[)" + list + "]" : std::string()) + "}";
}

// Holds what the labels of one row display, so rank and score are compared as text.
struct Shown {
    std::string rank, name, score;
    bool lit;
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.rank << " " << s.name << " " << s.score << (s.lit ? " lit" : "");
}

class PopupLeaderboardTest : public PlayerTest {
protected:
    // The order matters. The base fixture comes first, the texts are there before the language is
    // picked, and the address and prefabs are set before the popup is created from them.
    void SetUp() override {
        PlayerTest::SetUp();
        Engine::Screen::SetSizeOverride(1080, 1920);
        Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
        // The packaged texts come with the live object.
        Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>();
        driver.Step();
        Tonvale::Localization::SetLanguage("English");
        Tonvale::Base::SetDebugOverride(true);  // the console lines are a debug build's
        // SetUrl keeps only the first address it is given, so one left by an earlier test would
        // win over this board's without the reset.
        Server_Nox::Reset();
        Server_Nox::SetUrl(board.Url(), "1", "key");
        RegisterLeaderboardPrefabs();
        Engine::GameObject::Create("Notice").AddComponent<Tonvale::Notice>();
        // Subscribed before the popup exists, so a notice raised while it is being created is
        // caught as well.
        noticeToken_ = Tonvale::Notice::shown.Subscribe([this](std::string_view text) { notices.emplace_back(text); });
        popup = Engine::Resources::Instantiate(kPopupLeaderboardPrefab)->GetComponent<PopupLeaderboard>();
        ASSERT_NE(popup, nullptr);
    }
    // The notice handler captures this fixture while the event is static, so it is removed before
    // the fixture goes away. Transfers are shut down before the settings and the interface they
    // report to are reset, and the base fixture goes last because it was set up first.
    void TearDown() override {
        Tonvale::Notice::shown.Unsubscribe(noticeToken_);
        Engine::Http::Shutdown();
        Engine::Http::SetReachabilityOverride(std::nullopt);
        Server_Nox::Reset();
        Engine::UiSystem::Reset();
        Engine::TextInput::Reset();
        Engine::TweenEngine::Reset();
        Engine::Screen::ClearOverrides();
        Tonvale::Base::SetDebugOverride(std::nullopt);
        PlayerTest::TearDown();
    }

    // The answers travel over a real socket and take real time, so a wait has to test a condition
    // and cannot count frames. The result must be checked: false means the condition was not met
    // within the limit.
    bool Step(const std::function<bool()>& until) {
        return TestCommon::StepUntil(driver, until, 3000, std::chrono::milliseconds(1));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) driver.Step();
    }
    // Shows the popup and waits for the load to end (an answer, or its failure).
    void ShowAndWait() {
        popup->Show(nullptr);
        // Relies on Show putting up the loading text before it returns. If that came a frame
        // later, the wait would end at once on the old status and the checks would run before the
        // answer. The ASSERT leaves only this helper, so the calling test goes on after a timeout
        // and fails at its own checks too.
        ASSERT_TRUE(Step([this] { return Status() != Text(PopupLeaderboard::kTextLoading); }));
        Frames(1);  // rows of an earlier answer go at the end of a frame
    }
    std::string Status() const { return popup->textStatus->text(); }
    static std::string Text(int row) { return Tonvale::Localization::Text(row); }
    bool ChangeNameShown() const { return popup->buttonChangeName->activeSelf(); }
    // A console line of the board's, as the game's logger writes it.
    bool Logged(const std::string& message) const {
        return log.Contains("<color=violet>[Nox]</color><color=blue>[Leaderboard]</color>: " + message);
    }
    std::vector<Shown> Rows() const {
        std::vector<Shown> rows;
        for (Engine::Transform* child : popup->listRoot->transform().children()) {
            // A destroyed row stays among the children until the frame ends, and counting it would
            // mix rows of the previous answer with the new ones.
            if (child->gameObject().IsDestroying()) continue;
            // Used without a null check, so every live child of listRoot has to be a row made with
            // ItemLeaderboard.
            const ItemLeaderboard* item = child->gameObject().GetComponent<ItemLeaderboard>();
            rows.push_back({item->textRank->text(), item->textName->text(), item->textScore->text(),
                            item->highlight->activeSelf()});
        }
        return rows;
    }
    // Leaving the field is what submits the name; setting the text alone stores and sends nothing.
    // The order has to stay, or the field would submit the text it held before.
    void EndEdit(const std::string& text) {
        popup->inputName->SetText(text);
        popup->inputName->Deactivate();
    }

    FixedBoard board;
    Engine::LogCapture log;
    PopupLeaderboard* popup = nullptr;
    std::vector<std::string> notices;

private:
    Engine::EventToken noticeToken_ = 0;
};

// The status and body are what the board replies with, and rows is the list the popup must then
// show from top to bottom.
struct LoadCase {
    const char* name;
    int status;
    std::string body;
    std::vector<Shown> rows;  // rank, name and score of each row, and whether it is lit
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Follows the same pattern as Answer, so both must change together. A myRank of 0 matches no row:
// TopRows(10, 0) is P1 to P10 with none lit, the start for a case where the player's row comes
// after the list.
std::vector<Shown> TopRows(int rows, int myRank) {
    std::vector<Shown> shown;
    for (int r = 1; r <= rows; ++r)
        shown.push_back(
            {std::to_string(r), r == myRank ? "Me" : "P" + std::to_string(r), std::to_string(1000 - r), r == myRank});
    return shown;
}

// Works out the score as Answer does: rank 11 gives 989 and rank 25 gives 975.
std::vector<Shown> WithOwnRow(std::vector<Shown> rows, int myRank) {
    rows.push_back({std::to_string(myRank), "Me", std::to_string(1000 - myRank), true});
    return rows;
}

class PopupLoad : public PopupLeaderboardTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(PopupLoad, ListsTheRowsWithThePlayersOwnLit) {
    const LoadCase& c = GetParam();
    board.Answer(c.status, c.body);
    ShowAndWait();
    EXPECT_EQ(Rows(), c.rows);
    // A finished load clears the status line, so neither the loading text nor a failure may be
    // left beside the rows.
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(ChangeNameShown());
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(Logged("Start download leaderboard"));
    EXPECT_TRUE(Logged("Load data success!"));
}

// Covers the player at the last listed place, just past it and at the top, and an answer with no
// list. RankElevenAfterTheList shows eleven rows: the ten sent and the player's own.
INSTANTIATE_TEST_SUITE_P(
    Answers, PopupLoad,
    testing::Values(LoadCase{"RankTenInsideTheList", 200, Answer(10, 10), TopRows(10, 10)},
                    LoadCase{"RankElevenAfterTheList", 200, Answer(10, 11), WithOwnRow(TopRows(10, 0), 11)},
                    LoadCase{"RankOneOnTop", 200, Answer(3, 1), TopRows(3, 1)},
                    LoadCase{"NoListuserOnlyTheOwnRow", 200, Answer(0, 25, false), WithOwnRow({}, 25)}),
    CaseName<LoadCase>);

struct FailCase {
    const char* name;
    int status;
    std::string body;
    bool closedPort = false;  // nothing listens at the address
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class PopupFailure : public PopupLeaderboardTest, public testing::WithParamInterface<FailCase> {};

// The name may be what the board refused, so a failed load still offers the name change.
TEST_P(PopupFailure, TellsThePlayerAndStillOffersTheNameChange) {
    const FailCase& c = GetParam();
    // SetUp has already given the address of the working board, so it has to be reset before the
    // closed port is taken. The board is still given its answer below, but no request reaches it
    // in this case.
    if (c.closedPort) {
        Server_Nox::Reset();
        Server_Nox::SetUrl("http://127.0.0.1:1/", "1", "key");
    }
    board.Answer(c.status, c.body);
    ShowAndWait();
    EXPECT_EQ(Status(), Text(PopupLeaderboard::kTextFailed));
    // Comparing the whole list also fails when the same notice is raised twice.
    EXPECT_EQ(notices, std::vector<std::string>{Text(PopupLeaderboard::kTextConnectionError)});
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(ChangeNameShown());
    EXPECT_TRUE(Logged("Data return null!"));
    EXPECT_FALSE(Logged("Load data success!"));
}

// The first four fail in the transfer and the last two in the reading. ServerError and
// ConnectionRefused carry a body that would parse, so only the status or the connection can fail
// them; NotJson and NoUserRow come with status 200, so only the body can.
INSTANTIATE_TEST_SUITE_P(Transfers, PopupFailure,
                         testing::Values(FailCase{"ConnectionRefused", 200, Answer(3, 1), true},
                                         FailCase{"Refused", 403, R"({"error":"token does not match"})"},
                                         FailCase{"BadRequest", 400, R"({"error":"name holds control characters"})"},
                                         FailCase{"ServerError", 500, Answer(3, 1)},
                                         FailCase{"NotJson", 200, "<html>busy</html>"},
                                         FailCase{"NoUserRow", 200, R"({"total":3,"listuser":[]})"}),
                         CaseName<FailCase>);

TEST_F(PopupLeaderboardTest, WithoutNetworkSaysSoAndSendsNothing) {
    Engine::Http::SetReachabilityOverride(Engine::NetworkReachability::NotReachable);
    board.Answer(200, Answer(3, 1));
    popup->Show(nullptr);
    // There is no answer to wait for, so a few frames give a request that should not exist the
    // time to start before the checks look for it.
    Frames(5);
    EXPECT_EQ(Status(), Text(PopupLeaderboard::kTextNoNetwork));
    // Needed beside the board's own count: this one catches a transfer still under way, the other
    // one that has already arrived.
    EXPECT_EQ(Engine::Http::ActiveCount(), 0u);
    EXPECT_TRUE(board.Requests().empty());
    // Unlike a load that was tried and failed, one that never started leaves the name change
    // hidden.
    EXPECT_FALSE(ChangeNameShown());
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Logged("No internet access!"));
}

TEST_F(PopupLeaderboardTest, AfterAFailedConnectionALaterOpeningTriesAgain) {
    // 0.0.0.0 is no loopback name, so a refused connection there counts as no network.
    Server_Nox::Reset();
    Server_Nox::SetUrl("http://0.0.0.0:1/", "1", "key");
    ShowAndWait();
    EXPECT_EQ(Status(), Text(PopupLeaderboard::kTextFailed));
    popup->Hide();
    Server_Nox::Reset();
    Server_Nox::SetUrl(board.Url(), "1", "key");
    board.Answer(200, Answer(3, 1));
    // The hint that the network is unreachable runs out in real time, which stepping frames does
    // not advance. The extra 0.2 s keeps the second opening clear of the limit.
    std::this_thread::sleep_for(std::chrono::duration<double>(Engine::Http::kUnreachableHintSeconds + 0.2));
    ShowAndWait();
    // The first opening went to another address, so the single request counted here is the second
    // one. Had the hint still held, the count would be 0.
    EXPECT_EQ(board.Requests().size(), 1u) << "tried again";
    EXPECT_EQ(Rows(), TopRows(3, 1));
}

TEST_F(PopupLeaderboardTest, ARefusedScoreIsSentOnceMoreAsZeroToReadTheBoard) {
    Tonvale::PlayerStore::SetScore(4200);
    board.Answer(400, R"({"error":"score is above the ceiling"})");
    ShowAndWait();
    const auto requests = board.Requests();
    // The board refuses the second request too, so a count of exactly 2 also shows that the retry
    // is not itself retried.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].second.find("score")->second, "4200");
    EXPECT_EQ(requests[1].second.find("score")->second, "0");
    EXPECT_TRUE(ChangeNameShown());
}

TEST_F(PopupLeaderboardTest, TheDefaultNameIsDrawnOnceAndSentTheSameEachTime) {
    board.Answer(200, Answer(3, 1));
    ShowAndWait();
    popup->Hide();
    ShowAndWait();
    const auto requests = board.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string first = requests[0].second.find("name")->second;
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix and not for the word anywhere in the name.
    EXPECT_EQ(first.rfind("Player", 0), 0u) << first;
    EXPECT_EQ(requests[1].second.find("name")->second, first);
    EXPECT_EQ(Tonvale::PlayerStore::GetUserName(), first);
}

// The tab and the line break are dropped, not turned into spaces, which gives AnnLee. The
// corrected name is also written back, so the store and the board hold the same text.
TEST_F(PopupLeaderboardTest, AStoredNameTheBoardWouldRefuseIsPutRightBeforeItIsSent) {
    Tonvale::PlayerStore::SetUserName("Ann\tLee\n");  // pasted by a version without the board's rules
    board.Answer(200, Answer(3, 1));
    ShowAndWait();
    ASSERT_EQ(board.Requests().size(), 1u);
    EXPECT_EQ(board.Requests()[0].second.find("name")->second, "AnnLee");
    EXPECT_EQ(Tonvale::PlayerStore::GetUserName(), "AnnLee");
}

TEST_F(PopupLeaderboardTest, SendsTheTotalScoreAndNameOnEveryShow) {
    Tonvale::PlayerStore::SetScore(4200);
    Tonvale::PlayerStore::SetUserName("Ann");
    board.Answer(200, Answer(3, 1));
    ShowAndWait();
    popup->Hide();
    ShowAndWait();
    const auto requests = board.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& [path, query] : requests) {
        EXPECT_EQ(path, "/topcore");
        EXPECT_EQ(query.find("score")->second, "4200");
        EXPECT_EQ(query.find("name")->second, "Ann");
    }
    EXPECT_EQ(Rows(), TopRows(3, 1)) << "rebuilt, not added to";
}

TEST_F(PopupLeaderboardTest, TwoLoadsUnderWayFillTheListOnce) {
    board.Answer(200, Answer(3, 1));
    popup->Show(nullptr);
    // Show has already started a load, and this one starts before the first has answered. Both
    // answers carry three rows, so a list that only adds would end with six.
    popup->Load();
    // Waits for both requests to arrive and for no transfer to remain; the count alone would be
    // met while the second answer is still on its way.
    ASSERT_TRUE(Step([this] { return board.Requests().size() == 2 && Engine::Http::ActiveCount() == 0; }));
    Frames(2);
    EXPECT_EQ(Rows(), TopRows(3, 1));
}

struct NameCase {
    const char* name;
    std::string typed;
    std::string stored;  // empty: refused
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameChange : public PopupLeaderboardTest, public testing::WithParamInterface<NameCase> {};

// The first request comes from opening the popup, so the one that carries the new name is the
// second. A refused name must leave the count at 1 and the stored name as it was.
TEST_P(NameChange, StoresTheTrimmedNameAndSendsItAtOnceOrRefusesABlankOne) {
    const NameCase& c = GetParam();
    Tonvale::PlayerStore::SetUserName("Before");
    board.Answer(200, Answer(3, 1));
    ShowAndWait();
    popup->buttonChangeName->GetComponent<Engine::Button>()->onClick.Raise();
    // Five frames of 0.1 s cover the 0.5 s opening animation, so the name is typed into a panel
    // that is fully open.
    Frames(5);
    EndEdit(c.typed);
    if (c.stored.empty()) {
        EXPECT_EQ(notices, std::vector<std::string>{Text(PopupLeaderboard::kTextEmptyName)});
        EXPECT_EQ(Tonvale::PlayerStore::GetUserName(), "Before");
        // Gives a request sent by mistake the time to reach the board; counted at once, it would
        // be missed.
        Frames(5);
        EXPECT_EQ(board.Requests().size(), 1u) << "nothing sent";
        EXPECT_TRUE(popup->namePanel->activeSelf()) << "the panel stays for another try";
        return;
    }
    EXPECT_EQ(Tonvale::PlayerStore::GetUserName(), c.stored);
    ASSERT_TRUE(Step([this] { return board.Requests().size() == 2; }));
    EXPECT_EQ(board.Requests().back().second.find("name")->second, c.stored);
    // The panel closes by an animation, so it is still active for some frames after the name has
    // been sent.
    ASSERT_TRUE(Step([this] { return !popup->namePanel->activeSelf(); }));
    EXPECT_TRUE(notices.empty());
}

// Blanks at the ends go, including the wide and the no-break one, while the space inside Ann Lee
// stays. Control characters go wherever they stand, and 30 letters are cut to 24. A name with
// nothing left after that counts as blank and is refused, as OnlyControls shows.
INSTANTIATE_TEST_SUITE_P(Names, NameChange,
                         testing::Values(NameCase{"Plain", "Ann", "Ann"},
                                         NameCase{"BlanksAround", "  Ann Lee \t", "Ann Lee"},
                                         NameCase{"WideBlanks", "\u3000\u00a0Aiko\u3000", "Aiko"},
                                         NameCase{"PastedTab", "Ann\tLee", "AnnLee"},
                                         NameCase{"LongCutAt24", std::string(30, 'x'), std::string(24, 'x')},
                                         NameCase{"OnlyControls", "\x01\x7f", ""}, NameCase{"Empty", "", ""},
                                         NameCase{"OnlyBlanks", " \t \u3000", ""}),
                         CaseName<NameCase>);

TEST_F(PopupLeaderboardTest, NamePanelFadesAndScalesInThenOutAndHides) {
    board.Answer(200, Answer(3, 1));
    ShowAndWait();
    EXPECT_FALSE(popup->namePanel->activeSelf()) << "closed at once when shown";
    popup->OpenNamePanel();
    EXPECT_TRUE(popup->namePanel->activeSelf());
    // Read before any frame has run, so the panel has to be put at its starting values when it
    // opens. Otherwise one frame could show it at full size before it fades in.
    EXPECT_FLOAT_EQ(popup->namePanelShade->color().a, 0.0f);
    EXPECT_FLOAT_EQ(popup->nameDialog->transform().localScale().x, 0.0f);
    Frames(5);  // 0.5 s at 0.1 s a frame
    // The shade stops at 0.8 and not at 1, so the popup behind it stays partly visible.
    EXPECT_NEAR(popup->namePanelShade->color().a, 0.8f, 1e-4);
    EXPECT_NEAR(popup->nameDialog->transform().localScale().x, 1.0f, 1e-4);
    popup->buttonCloseName->onClick.Raise();
    EXPECT_TRUE(popup->namePanel->activeSelf()) << "hidden only once the animation ends";
    Frames(5);
    EXPECT_FALSE(popup->namePanel->activeSelf());
    EXPECT_NEAR(popup->namePanelShade->color().a, 0.0f, 1e-4);
}

}  // namespace
