// The suggested songs of the results, with the real song loading: a preview plays the song and
// marks its cell, a second tap pauses it and a third resumes it, one load runs at a time, and play
// takes the song into the play scene.
#include <gtest/gtest.h>

#include "endrun/EndRunPopups.h"
#include "endrun/EndRunPrefabs.h"
#include "endrun/PopupGameOver.h"
#include "frontend/FrontendFixture.h"
#include "frontend/music/CellBaiHat.h"
#include "frontend/splash/LoadingScreen.h"
#include "level/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "player/GameData.h"
#include "player/SongUserState.h"
#include "player/SoundController.h"

namespace {

using namespace Tonvale;

class ResultsSongsTest : public FrontendTest::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        GameData& data = MakeServices(
            {{1, "One", "Pop"}, {2, "Two", "Rock"}, {3, "Three", "Dance"}, {4, "Four", "Pop"}});
        GameController& game = Engine::GameObject::Create("Game Controller").AddComponent<GameController>();
        popups_ = &InstallEndRunPopups(game);
        driver.Step();
        data.SetSelectedSong(data.songs.front());  // the song just played: never suggested
        game.stars = 1;
        popups_->OpenResults();
        driver.StepSeconds(0.5f);
    }
    void TearDown() override {
        PopupGameOver::PreviewStarted.Clear();
        PopupGameOver::ResultsShown.Clear();
        GameController::ClearInstance();
        FrontendTest::TearDown();
    }
    PopupGameOver& Results() { return *popups_->resultsPopup.Get(); }
    CellBaiHat& Cell(size_t i) { return *Results().songCells.at(i).Get(); }

    EndRunPopups* popups_ = nullptr;
};

TEST_F(ResultsSongsTest, APreviewPlaysPausesAndResumesAndOneLoadRunsAtATime) {
    CellBaiHat& first = Cell(0);
    CellBaiHat& second = Cell(1);
    ASSERT_TRUE(first.song && second.song);
    ASSERT_NE(first.song->info.Id, 1);
    std::vector<int> started;
    PopupGameOver::PreviewStarted.Subscribe([&started](int id) { started.push_back(id); });

    first.previewButton->onClick.Raise();
    second.previewButton->onClick.Raise();  // while the first still loads: refused
    EXPECT_TRUE(Results().loadingSong);
    ASSERT_TRUE(RunUntil([&] { return Results().preview.songId == first.song->info.Id; }, 600));
    EXPECT_FALSE(Results().loadingSong);
    EXPECT_EQ(started, std::vector<int>{first.song->info.Id});
    SoundController* sound = SoundController::Instance();
    EXPECT_TRUE(sound->IsMusicPlaying());
    EXPECT_EQ(sound->currentMusicName, first.song->info.source_Audio);
    EXPECT_TRUE(first.isPreviewing);
    EXPECT_FALSE(second.isPreviewing);

    for (const bool playing : {false, true}) {
        first.previewButton->onClick.Raise();
        driver.Step();
        EXPECT_EQ(sound->IsMusicPlaying(), playing);
        EXPECT_EQ(first.isPreviewing, playing);
    }

    // Another song's preview takes over, and the cells follow.
    second.previewButton->onClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return Results().preview.songId == second.song->info.Id; }, 600));
    EXPECT_EQ(sound->currentMusicName, second.song->info.source_Audio);
    EXPECT_TRUE(second.isPreviewing);
    EXPECT_FALSE(first.isPreviewing);
}

TEST_F(ResultsSongsTest, PlayTakesTheSuggestedSongIntoThePlayScene) {
    CellBaiHat& cell = Cell(0);
    ASSERT_TRUE(cell.song);
    const int id = cell.song->info.Id;
    cell.playButton->onClick.Raise();
    cell.playButton->onClick.Raise();  // a second tap while it loads starts nothing more
    ASSERT_TRUE(RunUntil([&] { return inGameBuilt_ == 1; }, 900));
    driver.StepSeconds(1);
    EXPECT_EQ(inGameBuilt_, 1);
    EXPECT_EQ(Loads("LoadingScreen"), 1);
    EXPECT_EQ(LoadingScreen::toScene, "InGame");
    EXPECT_EQ(GameData::Instance()->GetSelectedSong()->info.Id, id);
}

}  // namespace
