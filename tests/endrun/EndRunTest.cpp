// The end of a run, headless: the continue offer, the results (best score and stars stored, the
// cells, the coins, the ways on) and the first-run tutorial.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "common/EngineReset.h"
#include "endrun/DeadPopup.h"
#include "endrun/EndRunPopups.h"
#include "endrun/EndRunPrefabs.h"
#include "endrun/PopupGameOver.h"
#include "endrun/TutorialController.h"
#include "frontend/music/CellBaiHat.h"
#include "frontend/music/Menu_TabMusic.h"
#include "frontend/popups/PopupManager.h"
#include "frontend/splash/LoadingScreen.h"
#include "level/GameController.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/GameData.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SongUserState.h"
#include "services/Base.h"
#include "services/ads/PopupLoadingAds.h"
#include "storage/ChildProcess.h"

using namespace Tonvale;
namespace fs = std::filesystem;

namespace {

constexpr int kSong = 0;  // the packaged default song: not in the catalogue, so never suggested

// Puts the process-wide state back to empty: engine, UI, tweens, static events and singletons.
// These outlive a single test, so a subscriber or instance left over would act in the next one. It
// runs at both ends of a test, and once more where a test plays an app restart.
void Clean() {
    TestCommon::ResetCoreEngine();
    Engine::UiSystem::Reset();
    Engine::TweenEngine::Reset();
    PopupGameOver::ResultsShown.Clear();
    PopupGameOver::PreviewStarted.Clear();
    Menu_TabMusic::ListReady.Clear();
    Engine::SceneManager::sceneLoaded.Clear();
    GameController::ClearInstance();
    GameData::ClearInstance();
    PopupManager::SetInstance(nullptr);
}

// Both file names derive from the name, so Song(1, "One") refers to One.mp3 and One.json. The
// tests use these as catalogue entries, told apart by id and name.
std::shared_ptr<SongUserState> Song(int id, const char* name) {
    BeatAudio::Data::SongInfor info;
    info.Id = id;
    info.Name = name;
    info.source_Audio = std::string(name) + ".mp3";
    info.source_Beat = std::string(name) + ".json";
    return std::make_shared<SongUserState>(std::move(info));
}

// Fixture for an end-of-run scene on a throwaway store. SetUp prepares the store, screen and ads
// but builds no scene. Build is a separate step, so that a test can first change the screen size
// or make an ad available. After it, Earn and ShowResults bring the run to its results, and Offer
// and Results reach into the two popups.
class EndRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        log_.Clear();
        overlays_ = 0;
        // The process id and a random number give each set-up its own folder, so test processes
        // running side by side don't share a prefs.db.
        root_ = fs::temp_directory_path() /
                ("bb-endrun-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
        Engine::Files::SetWritableFolder(root_);
        Engine::Files::SetPackagedFolder(BB_ASSETS_DIR);
        ASSERT_TRUE(Engine::PlayerPrefs::Open(root_ / "prefs.db"));
        // PlayerStore keeps values in memory, so they are dropped whenever another database is
        // opened. Otherwise a read could answer with the previous test's figure.
        PlayerStore::ForgetCachedValues();
        Engine::Screen::SetSizeOverride(1080, 1920);
        Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
        Engine::AdNetwork::Reset();
        // No ad is available unless a test asks for one. Such a test sets its own availability
        // after SetUp, which would overwrite an earlier choice.
        Engine::AdNetwork::SetRewardedAvailability(Engine::AdAvailability::Never());
        Engine::AdNetwork::SetInterstitialAvailability(Engine::AdAvailability::Never());
        Base::SetDebugOverride(true);
        // Stands in for the loading scene: loading it builds nothing and raises overlays_, which
        // lets a test count scene changes.
        Engine::SceneManager::Register(std::string(LoadingScreen::SceneName), [this](Engine::Scene&) { ++overlays_; });
    }
    void TearDown() override {
        // The scene goes first, while the store is still open, so no object of this test outlives
        // the database it works with.
        Clean();
        Engine::PlayerPrefs::Close();
        PlayerStore::ForgetCachedValues();
        Engine::Screen::ClearOverrides();
        Engine::AdNetwork::Reset();
        Base::SetDebugOverride(std::nullopt);
        // With an error code, remove_all reports a failure here instead of throwing, so a folder
        // that can't be deleted doesn't fail the test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // A play scene's end: game data with a catalogue of four songs, a run controller and the popups.
    void Build() {
        // The scene's objects are created inside one construction bracket, and the first frame
        // runs after it closes. The popups need the run controller to exist, hence the order.
        Engine::World::BeginConstruction();
        Engine::GameObject::Create("Game Resources").AddComponent<GameResources>().SetEnabled(false);
        Localization::SetLanguage("English");
        data_ = &Engine::GameObject::Create("Game Data").AddComponent<GameData>();
        game_ = &Engine::GameObject::Create("Game Controller").AddComponent<GameController>();
        popups_ = &InstallEndRunPopups(*game_);
        Engine::World::EndConstruction();
        driver.Step();
        // The catalogue is assigned after the first frame and replaces whatever the list held by
        // then. Four songs are more than the three cells can show, and the selected song is not
        // among them.
        data_->songs = {Song(1, "One"), Song(2, "Two"), Song(3, "Three"), Song(4, "Four")};
        data_->SetSelectedSong(Song(kSong, "Default"));
    }
    // The run as the play scene leaves it to the results: this score and these coins earned.
    void Earn(int score, int coins) {
        // Points are added, not set, so the difference to the present score is passed. For a run
        // at 0, Earn(500, 0) adds 500; asking for 500 again would add 0.
        game_->AddLandingPoints(score - game_->Score());
        // Tops the run up to the wanted number of coins. It can't lower it: with 5 coins already
        // earned, asking for 3 leaves 5.
        for (int i = game_->RunCoins(); i < coins; ++i) game_->AddCoin();
    }
    DeadPopup& Offer() { return *popups_->continuePopup.Get(); }
    PopupGameOver& Results() { return *popups_->resultsPopup.Get(); }
    // The results opened after a run with this score, stars and coins, through the fade.
    void ShowResults(int score, int stars, int coins = 0) {
        Earn(score, coins);
        game_->stars = stars;
        popups_->OpenResults();
        // Half a second is 30 steps of the driver. The coins are already on their way by the end
        // of it, so a test that needs the very first frame opens the results itself.
        driver.StepSeconds(0.5f);
    }
    // A missing text gives a readable value that fails the comparison instead of a null access.
    static std::string Text(const Engine::Handle<Engine::Text>& text) { return text ? text->text() : "<none>"; }
    // Looks at the whole parent chain, so an active object under a hidden parent counts as not
    // shown, and so does a null component.
    static bool Shown(const Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    // Matches the beginning of the event's name, so a longer name starting with the same words
    // would match as well.
    bool EventLogged(const std::string& name) const { return log_.ContainsSubstring("[Log Event]</color>: " + name); }

    // Time moves in fixed sixtieths of a second and only when a test steps it, so timings don't
    // depend on the machine's speed.
    Engine::HeadlessDriver driver{1.0f / 60.0f};
    Engine::LogCapture log_;
    fs::path root_;
    // This pointer and the two below are set by Build and point into its world. After a TearDown
    // they must not be used until the next Build.
    GameData* data_ = nullptr;
    GameController* game_ = nullptr;
    EndRunPopups* popups_ = nullptr;
    int overlays_ = 0;
};

// A run below the stored best shows that best; a run above it (a first run included) is a new best.
TEST_F(EndRunTest, BestScoreShowsTheStoredOneOrANewBestAndKeepsTheMaximum) {
    struct Case {
        int stored, score;
        bool newBest;
        int kept;
    };
    // The edges are the ties: 800 against 800 is not a new best, and neither is 0 against 0,
    // although a first run with 300 is.
    for (Case c : {Case{800, 500, false, 800}, Case{800, 800, false, 800}, Case{800, 900, true, 900},
                   Case{0, 300, true, 300}, Case{0, 0, false, 0}}) {
        // Each row needs a fresh store and world, so the fixture is cycled by hand. The first
        // TearDown closes the set-up made by the framework, and the framework's own tear-down
        // closes the last row's.
        TearDown();
        SetUp();
        Build();
        // Set before the results open, because opening compares the run with this value and may
        // replace it.
        PlayerStore::SetBestScore(kSong, c.stored);
        ShowResults(c.score, 1);
        EXPECT_EQ(Text(Results().bestText),
                  c.newBest ? "New best!" : Localization::Text(75) + ": " + std::to_string(c.stored))
            << c.score;
        EXPECT_EQ(Text(Results().scoreText), std::to_string(c.score));
        EXPECT_EQ(PlayerStore::GetBestScore(kSong), c.kept) << c.score;
    }
}

// Every run that reaches its results counts as a song played: a win, a failed run with no score
// and no stars, a run below the best.
TEST_F(EndRunTest, EveryRunThatReachesItsResultsCountsAsASongPlayed) {
    Build();
    ASSERT_EQ(PlayerStore::GetSongsPlayed(), 0);
    ShowResults(0, 0);
    EXPECT_EQ(PlayerStore::GetSongsPlayed(), 1);
    // The same popup is opened twice in one world, so it is first hidden and given time to fade
    // out.
    Results().Hide();
    driver.StepSeconds(0.5f);
    ShowResults(500, 2);
    EXPECT_EQ(PlayerStore::GetSongsPlayed(), 2);
}

// The board's total is the sum of the bests: it rises by what a best rose and never falls.
TEST_F(EndRunTest, TotalScoreRisesByWhatTheBestRose) {
    struct Case {
        int total, stored, score, totalAfter;
    };
    // With a total of 2000, a best going from 800 to 900 adds 100 and gives 2100, while 300 or 800
    // adds nothing. In the last row the best rises by 90 with just 5 left below the int limit, so
    // the total stops at the limit instead of wrapping.
    for (Case c :
         {Case{0, 0, 500, 500}, Case{2000, 800, 900, 2100}, Case{2000, 800, 300, 2000}, Case{2000, 800, 800, 2000},
          Case{std::numeric_limits<int>::max() - 5, 10, 100, std::numeric_limits<int>::max()}}) {
        TearDown();
        SetUp();
        Build();
        PlayerStore::SetScore(c.total);
        PlayerStore::SetBestScore(kSong, c.stored);
        ShowResults(c.score, 1);
        Engine::PlayerPrefs::Close();  // what the next start reads
        ASSERT_TRUE(Engine::PlayerPrefs::Open(root_ / "prefs.db"));
        // Without this the check could be answered from memory and would say nothing about what
        // reached the file.
        PlayerStore::ForgetCachedValues();
        EXPECT_EQ(PlayerStore::GetScore(), c.totalAfter) << c.total << " " << c.stored << " " << c.score;
    }
}

TEST_F(EndRunTest, StarsStoredAsTheMaximumAndAnnounced) {
    struct Case {
        int stored, run, kept;
    };
    for (Case c : {Case{3, 1, 3}, Case{0, 2, 2}, Case{1, 3, 3}, Case{2, 0, 2}}) {
        TearDown();
        SetUp();
        Build();
        PlayerStore::SetStars(kSong, c.stored);
        // No run has -1 stars, so an event that was not raised shows up as a mismatch.
        int announced = -1;
        // The handler refers to a local of this loop pass. It may stay subscribed past the end of
        // the pass because nothing raises the event before the next Clean drops it.
        PopupGameOver::ResultsShown.Subscribe([&](int stars) { announced = stars; });
        ShowResults(100, c.run);
        EXPECT_EQ(PlayerStore::GetStars(kSong), c.kept) << c.stored << " " << c.run;
        // The event carries the stored maximum, not the run's own stars: one star after an earlier
        // three announces 3.
        EXPECT_EQ(announced, c.kept);
    }
}

TEST_F(EndRunTest, LayoutHeightDecidesTwoOrThreeSongCells) {
    struct Case {
        float height;
        int cells;
    };
    // The switch from two to three cells lies above 600 and at or below 683.
    for (Case c : {Case{700, 3}, Case{683, 3}, Case{600, 2}}) {
        TearDown();
        SetUp();
        Build();
        Engine::RectTransform& layout = *Results().layoutRect.Get();
        // Both anchors sit on one point, which makes the size delta the actual size. With
        // stretched anchors the height would be added to the parent's and the row's number would
        // not be the layout's height.
        layout.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        layout.SetSizeDelta({900, c.height});
        ShowResults(100, 1);
        int shown = 0;
        for (const auto& cell : Results().songCells) shown += Shown(cell.Get()) ? 1 : 0;
        EXPECT_EQ(shown, c.cells) << c.height;
        EXPECT_TRUE(log_.Contains("show middle button: small[0] big" + std::to_string(c.cells)));
        for (const auto& cell : Results().songCells)
            if (Shown(cell.Get())) {
                EXPECT_NE(cell->song->info.Id, kSong) << "the song just played is not suggested";
            }
    }
}

// Every frame of the fade-in shows the cells as they will stay: bound to a suggested song, titled.
TEST_F(EndRunTest, SongCellsAreFilledBeforeTheFadeIn) {
    Build();
    // ShowResults would step through the whole fade, so the popup is opened by hand and watched
    // frame by frame.
    Earn(100, 0);
    game_->stars = 1;
    popups_->OpenResults();
    int fadeFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        driver.Step();
        if (!Results().isOpen) continue;
        const float alpha = Results().canvasGroup->alpha();
        // Full alpha ends the fade; what follows is not part of this check.
        if (alpha >= 1) break;
        ++fadeFrames;
        int shown = 0;
        for (const auto& handle : Results().songCells) {
            const CellBaiHat* cell = handle.Get();
            if (!Shown(cell)) continue;
            ++shown;
            ASSERT_NE(cell->song, nullptr) << "alpha " << alpha;
            EXPECT_EQ(Text(cell->nameText), cell->song->info.Name) << "alpha " << alpha;
        }
        EXPECT_GT(shown, 0) << "alpha " << alpha;
    }
    // Without this the test would also pass if the popup appeared at once and no fading frame was
    // ever looked at.
    EXPECT_GT(fadeFrames, 5);
}

TEST_F(EndRunTest, CoinsTextAndDoubleCoinsButton) {
    struct Case {
        int coins;
        const char* text;
        bool doubleOffered;
    };
    // With no coins there is nothing to double, so the button is hidden. With 4 it is offered even
    // though the fixture makes no rewarded ad available.
    for (Case c : {Case{0, "+0", false}, Case{4, "+4", true}}) {
        TearDown();
        SetUp();
        Build();
        ShowResults(100, 2, c.coins);
        EXPECT_EQ(Text(Results().coinsText), c.text);
        EXPECT_EQ(Shown(Results().doubleCoinsButton.Get()), c.doubleOffered) << c.coins;
    }
}

TEST_F(EndRunTest, NoStarsMeansNoCoins) {
    Build();
    const int before = PlayerStore::GetCoins();
    // Five coins are collected, but without a star they are forfeited: the run's own count drops
    // to 0 and the stored amount stays as it was.
    ShowResults(40, 0, 5);
    EXPECT_EQ(Text(Results().coinsText), "+0");
    EXPECT_EQ(game_->RunCoins(), 0);
    EXPECT_EQ(PlayerStore::GetCoins(), before);
}

// The results ask the run controller for the credit, which it hands out once.
TEST_F(EndRunTest, TheRunsCoinsAreHandedOutOnce) {
    Build();
    PlayerStore::SetCoins(10);
    // Opening the results takes the credit, 10 + 4 = 14. Taking it leaves RunCoins at 4, so that
    // figure alone doesn't tell whether the coins were handed out.
    ShowResults(100, 2, 4);
    EXPECT_EQ(PlayerStore::GetCoins(), 14);
    EXPECT_EQ(game_->RunCoins(), 4) << "the run keeps its figure for the report";
    EXPECT_EQ(game_->TakeRunCoins(), 0) << "a second ask gets nothing";
}

TEST_F(EndRunTest, HomeThenReplayChangesSceneOnceToTheMainMenu) {
    Build();
    ShowResults(100, 1);
    // Three clicks arrive with no frame between them. The first one decides the target, and the
    // replay click is dropped before it logs its event.
    Results().OnClickHome();
    Results().OnClickReplay();
    Results().OnClickNextSong();
    driver.Step(2);
    EXPECT_EQ(overlays_, 1);
    EXPECT_EQ(LoadingScreen::fromScene, "InGame");
    EXPECT_EQ(LoadingScreen::toScene, "Main Menu");
    EXPECT_TRUE(EventLogged("Button_Click_EndGame_BackHome"));
    EXPECT_FALSE(EventLogged("Button_Click_EndGame_Replay"));
}

TEST_F(EndRunTest, ContinueOfferShowsTheRunAndCountsDown) {
    Build();
    game_->progressPercent = 50;
    game_->stars = 1;
    popups_->OpenContinue();
    driver.Step();
    DeadPopup& offer = Offer();
    ASSERT_TRUE(offer.isOpen);
    EXPECT_FLOAT_EQ(offer.barFill->fillAmount(), 0.5f);
    // The marker's position is measured from the middle of the bar, so 50 percent is x = 0.
    EXPECT_FLOAT_EQ(offer.barMarker->anchoredPosition().x, 0.0f);
    EXPECT_EQ(Text(offer.stars[0]), offer.starFilledGlyph);
    EXPECT_EQ(Text(offer.stars[1]), offer.starEmptyGlyph);
    EXPECT_FALSE(offer.noThanksButton->activeSelf());
    // The seconds are rounded up: one frame into a countdown of 4 s about 3.98 s are left, which
    // reads 4.
    EXPECT_EQ(Text(offer.secondsText), "4");
    driver.StepSeconds(2.1f);
    EXPECT_TRUE(offer.noThanksButton->activeSelf());
    EXPECT_EQ(Text(offer.secondsText), "2") << "1.9 s left";
    // 4.1 s have now passed in all, so the countdown is over. The ring shows the elapsed part and
    // ends full.
    driver.StepSeconds(2.0f);
    EXPECT_FALSE(offer.countdownRunning);
    EXPECT_FLOAT_EQ(offer.countdownRing->fillAmount(), 1.0f);
    EXPECT_EQ(Text(offer.secondsText), "0");
    EXPECT_TRUE(offer.isOpen) << "the offer stays until a button is pressed";
}

// A tall narrow window (450×975): the bar, the ball's marker at the end and the third star stay
// inside the panel.
TEST_F(EndRunTest, ContinueOfferBarAndStarsStayInsideThePanel) {
    // Set before Build, so the popups are created for this shape of screen and not resized
    // afterwards.
    Engine::Screen::SetSizeOverride(450, 975);
    Build();
    // Full progress puts the marker at the far end of the bar, where it is closest to the panel's
    // edge.
    game_->progressPercent = 100;
    game_->stars = 3;
    popups_->OpenContinue();
    driver.StepSeconds(1.0f);
    DeadPopup& offer = Offer();
    ASSERT_TRUE(offer.isOpen);
    const Engine::Rect panel = offer.panel->ScreenRect();
    std::vector<std::pair<std::string, Engine::Rect>> parts{{"bar", offer.barFill->rectTransform().ScreenRect()},
                                                            {"marker", offer.barMarker->ScreenRect()}};
    for (int i = 0; i < 3; ++i)
        parts.emplace_back("star " + std::to_string(i + 1), offer.stars[i]->rectTransform().ScreenRect());
    for (const auto& [name, r] : parts) {
        EXPECT_GE(r.x, panel.x) << name;
        EXPECT_LE(r.x + r.width, panel.x + panel.width) << name;
        EXPECT_GE(r.y, panel.y) << name;
        EXPECT_LE(r.y + r.height, panel.y + panel.height) << name;
    }
}

TEST_F(EndRunTest, ContinueWithoutAnAdOnlyClicksAndLogs) {
    struct Case {
        bool adReady;
        bool stillOffered;
    };
    // Without an ad the click leaves the offer open. With one ready the offer closes, yet the run
    // is not counted as finished and no results appear.
    for (Case c : {Case{false, true}, Case{true, false}}) {
        TearDown();
        SetUp();
        if (c.adReady) {
            // Availability is set before Init and the load, and a delay of 0 makes the ad ready by
            // the time the button is pressed.
            Engine::AdNetwork::SetInterstitialAvailability(Engine::AdAvailability::After(0));
            ASSERT_TRUE(Engine::AdNetwork::Init("0a1b2c3d"));
            Engine::AdNetwork::LoadInterstitial();
        }
        Build();
        popups_->OpenContinue();
        driver.Step(2);
        // Checks the row's premise first; otherwise a failed load would look like a fault of the
        // button.
        ASSERT_EQ(Engine::AdNetwork::IsInterstitialReady(), c.adReady);
        Offer().OnClickBtnContinue();
        driver.StepSeconds(0.5f);
        EXPECT_EQ(Offer().isOpen, c.stillOffered) << c.adReady;
        EXPECT_EQ(log_.Count("<color=violet>[Nox]</color><color=blue>[Log Event]</color>: "
                             "Button_Click_Ingame_DeadPopup_WatchVideo_Revive"),
                  1);
        EXPECT_FALSE(Results().isOpen);
        EXPECT_EQ(game_->finishedRunsCounted, 0);
    }
}

TEST_F(EndRunTest, NoThanksCountsTheRunAndShowsTheResults) {
    Build();
    game_->progressPercent = 100;
    popups_->OpenContinue();
    // The refusal button is hidden at first and shown by 2.1 s, so the click comes at a time when
    // a player could make it.
    driver.StepSeconds(2.5f);
    Offer().OnClickBtnNoThank();
    // Long enough for the offer to close and the results to open after it.
    driver.StepSeconds(0.8f);
    EXPECT_FALSE(Offer().isOpen);
    EXPECT_TRUE(Results().isOpen);
    EXPECT_EQ(game_->finishedRunsCounted, 1);
    EXPECT_TRUE(EventLogged("Button_Click_Ingame_DeadPopup_NoThanks"));
    EXPECT_TRUE(EventLogged("Brightday_WIN_Default"));
}

// Coins are credited as they land, and those still in the air when the player leaves are credited too.
TEST_F(EndRunTest, FlyCoinsCreditsEveryPromisedCoin) {
    struct Case {
        float secondsBeforeLeaving;
    };
    // At 0.6 s coins are still flying, at 5 s all have landed. Both rows must end with 10 + 5 =
    // 15.
    for (Case c : {Case{0.6f}, Case{5.0f}}) {
        TearDown();
        SetUp();
        Build();
        PlayerStore::SetCoins(10);
        ShowResults(100, 2, 5);
        driver.StepSeconds(c.secondsBeforeLeaving);
        if (c.secondsBeforeLeaving > 4) {
            EXPECT_EQ(Results().coinsInFlight, 0);
        } else {
            EXPECT_GT(Results().coinsInFlight, 0);
        }
        Engine::World::Reset();  // the scene goes, coins in flight with it
        PlayerStore::ForgetCachedValues();
        EXPECT_EQ(PlayerStore::GetCoins(), 15) << c.secondsBeforeLeaving;
    }
}

// The run's whole result is stored the moment the results open, before any coin has landed; the
// counter then counts the coins in as the copies arrive. Amounts near the top of the range stop there.
TEST_F(EndRunTest, WholeResultIsStoredWhenTheResultsOpen) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int coinsBefore, runCoins, coinsAfter;
    };
    // The second row has room for 2 of its 5 coins before the int limit, so 2 are credited. The
    // third has a large amount, where the limit on flying copies matters.
    for (Case c : {Case{10, 5, 15}, Case{kMax - 2, 5, kMax}, Case{0, 500, 500}}) {
        TearDown();
        SetUp();
        Build();
        PlayerStore::SetCoins(c.coinsBefore);
        PlayerStore::SetBestScore(kSong, 300);
        PlayerStore::SetStars(kSong, 1);
        // The run beats both the stored best of 300 and the stored single star, so coins, best and
        // stars all have to change.
        Earn(900, c.runCoins);
        game_->stars = 2;
        popups_->OpenResults();
        // A single frame opens the popup. From here the store already holds the new amount while
        // the visible counter still shows the old one.
        driver.Step();
        ASSERT_TRUE(Results().isOpen);
        EXPECT_EQ(Text(Results().coinCounterText), std::to_string(c.coinsBefore)) << "nothing has landed yet";
        EXPECT_EQ(PlayerStore::GetCoins(), c.coinsAfter);

        driver.StepSeconds(0.6f);
        if (c.runCoins > 1) {
            EXPECT_GT(Results().coinsInFlight, 0) << c.runCoins;
        }
        // Counts the flying objects in the world by name. In the row with 2 credited coins at most
        // 2 copies may fly, although the run earned 5.
        int copies = 0;
        Engine::World::ForEachObject([&](Engine::GameObject& o) { copies += o.name == "Flying Coin" ? 1 : 0; });
        // What was credited flies (after saturation), in at most maxCopies copies.
        EXPECT_EQ(copies, std::min(c.coinsAfter - c.coinsBefore, Results().coinFlight.maxCopies)) << c.runCoins;
        driver.StepSeconds(12.0f);
        EXPECT_EQ(Results().coinsInFlight, 0);
        EXPECT_EQ(Text(Results().coinCounterText), std::to_string(c.coinsAfter));

        Engine::PlayerPrefs::Close();  // what the next start reads
        ASSERT_TRUE(Engine::PlayerPrefs::Open(root_ / "prefs.db"));
        PlayerStore::ForgetCachedValues();
        EXPECT_EQ(PlayerStore::GetCoins(), c.coinsAfter) << c.runCoins;
        EXPECT_EQ(PlayerStore::GetBestScore(kSong), 900);
        EXPECT_EQ(PlayerStore::GetStars(kSong), 2);
    }
}

// Doubling stores the second share of coins the moment the video is granted, before any copy lands.
TEST_F(EndRunTest, DoubledCoinsAreStoredWhenTheVideoIsGranted) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int coinsBefore, runCoins, afterRun, afterDouble;
    };
    // In the second row the run's 5 coins lead to two below the limit, so the doubling can add
    // just 2 of its 5.
    for (Case c : {Case{10, 5, 15, 20}, Case{kMax - 7, 5, kMax - 2, kMax}}) {
        TearDown();
        SetUp();
        Engine::AdNetwork::SetRewardedAvailability(Engine::AdAvailability::After(0));
        ASSERT_TRUE(Engine::AdNetwork::Init("0a1b2c3d"));
        Build();
        // Build doesn't create the ad loading popup, so this test adds it in a construction
        // bracket of its own.
        Engine::World::BeginConstruction();
        Engine::GameObject::Create("Loading Ads").AddComponent<PopupLoadingAds>();
        Engine::World::EndConstruction();
        PlayerStore::SetCoins(c.coinsBefore);
        ShowResults(100, 2, c.runCoins);
        driver.StepSeconds(4.0f);  // the run's coins have landed
        ASSERT_EQ(PlayerStore::GetCoins(), c.afterRun);
        ASSERT_TRUE(Shown(Results().doubleCoinsButton.Get()));
        // The video is available at once, so the grant happens within this call. No frame is
        // stepped before the next checks, which proves that storing doesn't wait for the coins to
        // fly.
        Results().OnClickDoubleCoins();
        EXPECT_EQ(PlayerStore::GetCoins(), c.afterDouble) << "stored at the grant";
        EXPECT_EQ(Text(Results().coinCounterText), std::to_string(c.afterRun)) << "the counter counts them in";
        EXPECT_FALSE(Shown(Results().doubleCoinsButton.Get()));
        // No hole where the offer was: the row shows the whole amount with its icon.
        EXPECT_TRUE(Shown(Results().coinsText.Get()));
        EXPECT_TRUE(Shown(Results().coinFlight.icon.Get()));
        // The row shows what was really credited over both shares: +10 in the first case, +7 in
        // the second, where the limit cuts the doubled share.
        EXPECT_EQ(Text(Results().coinsText), "+" + std::to_string(c.afterDouble - c.coinsBefore));
        driver.StepSeconds(4.0f);
        EXPECT_EQ(Text(Results().coinCounterText), std::to_string(c.afterDouble));
        Engine::PlayerPrefs::Close();
        ASSERT_TRUE(Engine::PlayerPrefs::Open(root_ / "prefs.db"));
        PlayerStore::ForgetCachedValues();
        EXPECT_EQ(PlayerStore::GetCoins(), c.afterDouble);
    }
}

// The app killed at random moments around the results (the end of the run, the results opening,
// the coins flying) keeps the run's whole result or none of it, never a part; and all of it once
// the store reported it written.
TEST_F(EndRunTest, KilledAroundTheResultsKeepsTheWholeResultOrNone) {
    // Parent and child each open the store for themselves and at different times: the parent
    // closes it before the fork and reopens it after the child has ended.
    Engine::PlayerPrefs::Close();
    // A fixed seed repeats the same scores, coins and delays on every run. The exact point of the
    // kill still varies with the system's scheduling.
    std::mt19937 rng(2026);
    int whole = 0;
    for (int round = 0; round < 16; ++round) {
        ASSERT_TRUE(Engine::PlayerPrefs::Open(root_ / "prefs.db"));
        PlayerStore::ForgetCachedValues();
        // The store is kept from round to round, so each round is compared with what the previous
        // ones left, not with zero.
        const int coinsBefore = PlayerStore::GetCoins(), bestBefore = PlayerStore::GetBestScore(kSong),
                  starsBefore = PlayerStore::GetStars(kSong), totalBefore = PlayerStore::GetScore();
        Engine::PlayerPrefs::Close();
        // At least one coin, so that an unchanged coin count proves nothing was stored. At least
        // one star too, because a run without stars loses its coins.
        const int score = 100 + static_cast<int>(rng() % 5000), coins = 1 + static_cast<int>(rng() % 60),
                  stars = 1 + static_cast<int>(rng() % 3);
        // The child builds the world and plays the run; the parent just times the kill and reads
        // the store. Errors in the child leave through _exit, which skips the test framework's
        // tear-down in the copied process.
        ChildProcess child = ChildProcess::Fork([&](int writer) {
            Engine::PlayerPrefs::Open(root_ / "prefs.db");
            PlayerStore::ForgetCachedValues();
            Build();
            Earn(score, coins);
            game_->stars = stars;
            char mark = 'r';  // ready: the last frames of the run
            if (::write(writer, &mark, 1) != 1) ::_exit(1);
            // The steps are simulated and would pass almost instantly, so each frame also sleeps 2
            // ms. The results open at least 16 ms after the first mark, inside the range of the
            // short kill delays.
            for (int frame = 0; frame < 8; ++frame) {
                driver.Step();
                ::usleep(2000);
            }
            popups_->OpenResults();
            driver.Step();
            // The second mark is sent once the store has reported the data as written. From then
            // on losing the result is a failure.
            if (Engine::PlayerPrefs::Flush()) {
                mark = 'w';  // written
                if (::write(writer, &mark, 1) != 1) ::_exit(1);
            }
            for (int frame = 0; frame < 150; ++frame) {  // the coins fly
                driver.Step();
                ::usleep(2000);
            }
        });
        ASSERT_GE(child.reader, 0);
        char mark = 0;
        // Blocks until the child is ready, so the delay counts from the end of the run and not
        // from the slower start-up.
        ASSERT_EQ(::read(child.reader, &mark, 1), 1);
        ASSERT_EQ(mark, 'r');
        // Most kills fall within the first 40 ms, where the run ends and the results open.
        const int delayMs = round % 4 == 3 ? 100 + static_cast<int>(rng() % 300) : static_cast<int>(rng() % 40);
        ::usleep(static_cast<useconds_t>(delayMs * 1000));
        child.Wait(true);
        // Read after the child has ended, so the answer is final: either the second mark is
        // waiting in the pipe, or the read finds its end and the result counts as not confirmed.
        const bool written = ::read(child.reader, &mark, 1) == 1 && mark == 'w';

        ASSERT_TRUE(Engine::PlayerPrefs::Open(root_ / "prefs.db"));
        PlayerStore::ForgetCachedValues();
        const int coinsAfter = PlayerStore::GetCoins();
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delayMs) + " ms");
        // The coin count tells which outcome happened, and best, stars and total must agree with
        // it. A whole result without the second mark is allowed, as the kill may fall between the
        // write and the mark.
        if (coinsAfter == coinsBefore) {
            EXPECT_FALSE(written) << "a written result was lost";
            EXPECT_EQ(PlayerStore::GetBestScore(kSong), bestBefore);
            EXPECT_EQ(PlayerStore::GetStars(kSong), starsBefore);
            EXPECT_EQ(PlayerStore::GetScore(), totalBefore);
        } else {
            ++whole;
            EXPECT_EQ(coinsAfter, coinsBefore + coins) << "every coin or none";
            EXPECT_EQ(PlayerStore::GetBestScore(kSong), std::max(bestBefore, score));
            EXPECT_EQ(PlayerStore::GetStars(kSong), std::max(starsBefore, stars));
            // The total moves by the rise of the best alone: a run of 900 over a best of 700 adds
            // 200, one of 500 adds nothing.
            EXPECT_EQ(PlayerStore::GetScore(), totalBefore + std::max(0, score - bestBefore)) << "with the best";
        }
        Engine::PlayerPrefs::Close();
    }
    // If every kill came too early, the checks for a whole result would not have run at all. Every
    // fourth round waits at least 100 ms, which gives the results time to be stored.
    EXPECT_GT(whole, 0);
    ASSERT_TRUE(Engine::PlayerPrefs::Open(root_ / "prefs.db"));  // for the fixture's tear-down
}

// Adds the tutorial to the end-of-run scene. Build already installs it while the store has no
// completed flag, so the tests just look it up.
class TutorialTest : public EndRunTest {
protected:
    // Looked up afresh on each call, because the controller goes away when the tutorial completes
    // and a kept pointer would dangle.
    TutorialController* Tutorial() { return Engine::World::FindObjectOfType<TutorialController>(); }
    // Tells three states apart: -2 when there is no tutorial, -1 when it exists but shows no hint,
    // otherwise the index of the first active hint.
    int ActiveHint() {
        TutorialController* t = Tutorial();
        if (!t) return -2;
        for (int j = 0; j < static_cast<int>(t->hints.size()); ++j)
            if (t->hints[j]->activeSelf()) return j;
        return -1;
    }
};

TEST_F(TutorialTest, HintsAfterResultsUntilTheSongListIsReady) {
    Build();
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_EQ(ActiveHint(), -1);
    struct Case {
        int bestStars, hint;
    };
    // Three stars select hint 0, fewer select hint 1. The event is raised by hand, so no results
    // popup is needed here.
    for (Case c : {Case{3, 0}, Case{1, 1}, Case{0, 1}}) {
        PopupGameOver::ResultsShown.Raise(c.bestStars);
        EXPECT_EQ(ActiveHint(), c.hint) << c.bestStars;
        // The additive load leaves the play scene in place, so the tutorial survives and is ready
        // for the next row.
        Engine::SceneManager::LoadScene(LoadingScreen::SceneName, Engine::LoadSceneMode::Additive);
        driver.Step();
        EXPECT_EQ(ActiveHint(), -1) << "a scene load hides the hint";
    }
    // The song list being ready completes the tutorial: its flag is stored and, after a frame, its
    // controller is gone.
    Menu_TabMusic::ListReady.Raise();
    driver.Step();
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(PlayerStore::IsTutorialCompleted());
    EXPECT_TRUE(log_.Contains("<color=red>[Nox]</color><color=blue>[ERROR]</color>: Complete Tutorial"));

    // A restart of the app: the stored flag keeps the tutorial away.
    Clean();
    Engine::PlayerPrefs::Close();
    PlayerStore::ForgetCachedValues();
    ASSERT_TRUE(Engine::PlayerPrefs::Open(root_ / "prefs.db"));
    EXPECT_TRUE(PlayerStore::IsTutorialCompleted());
    Build();
    RegisterEndOfRunPrefabs();
    // Creates the tutorial straight from its prefab, past anything Build may decide. With the flag
    // stored it must still be gone after one frame.
    Engine::Resources::Instantiate(kTutorialPrefab);
    driver.Step();
    EXPECT_EQ(Tutorial(), nullptr);
    // With no controller left, the event has nothing to show, and the helper reports -2 rather
    // than -1.
    PopupGameOver::ResultsShown.Raise(3);
    EXPECT_EQ(ActiveHint(), -2);
}

// The results' hint stays on screen with its arrow's tip on the button it names, whatever the
// screen's shape: "play again" names the replay button (offered in the next song's place), three
// stars the next song.
TEST_F(TutorialTest, TheResultsHintPointsAtTheButtonItNames) {
    struct Case {
        int width, height, stars;
        const char* named;
    };
    for (Case c : {Case{1080, 1920, 1, "Replay"}, Case{450, 975, 1, "Replay"}, Case{1080, 1920, 3, "Next Song"},
                   Case{450, 975, 3, "Next Song"}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.named);
        TearDown();
        SetUp();
        // Comes after SetUp, which sets its own size, and before Build, so the layout is made for
        // this row's screen.
        Engine::Screen::SetSizeOverride(c.width, c.height);
        Build();
        ShowResults(100, c.stars);
        driver.Step(2);
        const int index = c.stars == 3 ? 0 : 1;
        ASSERT_EQ(ActiveHint(), index);
        // The hint and the button are chosen by the same condition: three stars pair hint 0 with
        // the next song, one star pairs hint 1 with replay.
        const Engine::Button* named = c.stars == 3 ? Results().nextSongButton.Get() : Results().replayButton.Get();
        ASSERT_TRUE(Shown(named));
        EXPECT_EQ(named->gameObject().name, c.named);
        const Engine::Rect button = Engine::RectTransform::Of(named->gameObject())->ScreenRect();
        Engine::GameObject& hint = *Tutorial()->hints[static_cast<size_t>(index)].Get();
        const Engine::Rect bubble = Engine::RectTransform::Of(hint)->ScreenRect();
        const Engine::Rect arrow =
            Engine::RectTransform::Of(hint.transform().Find("Arrow")->gameObject())->ScreenRect();
        // Inside the results card, and over none of the suggested songs.
        const Engine::Rect card = Results().panel->ScreenRect();
        EXPECT_GE(bubble.xMin(), card.xMin());
        EXPECT_LE(bubble.xMax(), card.xMax());
        EXPECT_GE(bubble.yMin(), card.yMin());
        EXPECT_LE(bubble.yMax(), card.yMax());
        for (const auto& cell : Results().songCells)
            if (Shown(cell.Get())) {
                const Engine::Rect song = Engine::RectTransform::Of(cell->gameObject())->ScreenRect();
                // The bubble and a cell may share a column but not a height: the bubble has to lie
                // wholly above or wholly below each visible song.
                EXPECT_TRUE(bubble.yMin() >= song.yMax() || bubble.yMax() <= song.yMin())
                    << "the bubble covers " << cell->gameObject().name;
            }
        // Sideways the arrow's middle must be within the button. Vertically its lower edge may
        // miss the button's top by a quarter of the button's height, so by 25 for a button 100
        // high.
        EXPECT_GT(arrow.center().x, button.xMin());
        EXPECT_LT(arrow.center().x, button.xMax());
        EXPECT_NEAR(arrow.yMin(), button.yMax(), button.height * 0.25f) << "the tip at the button's top";
    }
}

TEST_F(TutorialTest, OneTutorialHoweverOftenThePlaySceneIsBuilt) {
    Build();
    // A second installation on the same run controller, as when the play scene is built again.
    EndRunPopups& again = InstallEndRunPopups(*game_);
    (void)again;
    driver.Step();
    int count = 0;
    // Walks through every object, because a lookup by type returns a single controller and would
    // hide a second one.
    Engine::World::ForEachObject([&](Engine::GameObject& o) { count += o.GetComponent<TutorialController>() ? 1 : 0; });
    EXPECT_EQ(count, 1);
}

}  // namespace
