// The music tab: filters, search, preview, play and the download of a song not yet stored.
#include <set>
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/music/CellBaiHat.h"
#include "frontend/music/ItemTopMusic.h"
#include "frontend/music/Menu_TabMusic.h"
#include "frontend/music/SongListPrefabs.h"
#include "frontend/music/UISongList.h"
#include "frontend/splash/LoadingScreen.h"
#include "music/CatalogueIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "player/GameData.h"
#include "player/PlayerStore.h"
#include "player/SongUserState.h"
#include "player/SoundController.h"

namespace FrontendTest {
namespace {

using Tonvale::CellBaiHat;
using Tonvale::Menu_TabMusic;

// The main menu with the music tab open on a catalogue of the given songs.
class MusicTabTest : public FrontendTest {
protected:
    // Builds the services, loads the menu scene and runs the loop until the list announces itself,
    // then fills in tab and list for the test. Derived fixtures call it after FrontendTest::SetUp.
    // A test that needs stored player data has to write it before this call, as the header test
    // does.
    void OpenMusicTab(const std::vector<FixtureSong>& songs) {
        MakeServices(songs);
        Engine::SceneManager::LoadScene("Main Menu");
        int ready = 0;
        Menu_TabMusic::ListReady.Subscribe([&ready] { ++ready; });
        // The catalogue is read on a worker: a busy machine takes more frames of the loop to deliver it.
        ASSERT_TRUE(RunUntil([&] { return ready == 1; }));
        // The handler captures the local counter by reference, and the event is static, so the
        // subscription has to be dropped before this function returns.
        Menu_TabMusic::ListReady.Clear();
        tab = Engine::World::FindObjectOfType<Menu_TabMusic>();
        list = tab->songList.Get();
        driver.Step(2);
    }
    // PreviewStarted is static and outlives the fixture, so handlers left on it would still be
    // called in later tests, with captures that are gone. They are cleared before the base class
    // takes the rest down.
    void TearDown() override {
        Menu_TabMusic::PreviewStarted.Clear();
        FrontendTest::TearDown();
    }
    // Reads the list's own selection, not the cells, so songs without a cell on screen are
    // included and the order is the one the list holds.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (auto& song : list->shownSongs) names.push_back(song->info.Name);
        return names;
    }

    // Both pointers are borrowed from the loaded scene and are replaced by each OpenMusicTab call.
    // A test that tears down and sets up again must not keep older copies of them.
    Menu_TabMusic* tab = nullptr;
    Tonvale::UISongList* list = nullptr;
};

class SongListTest : public MusicTabTest {
protected:
    // The three songs are picked to tell the filters apart: Neon Nights is in two genres and is
    // the one the New filter returns, Starfall is the one the download tests fetch, and Pop Galaxy
    // has Pop in its name but not among its genres.
    void SetUp() override {
        FrontendTest::SetUp();
        OpenMusicTab({{1, "Neon Nights", "Pop,,Dance", true},
                      {2, "Starfall", "Rock", false, false},
                      {3, "Pop Galaxy", "Dance"}});
    }
    int ItemCount() const { return list->listView->itemCount(); }
    // The shown cell of the song; null (the caller asserts) when the list shows none.
    CellBaiHat* Cell(const std::string& name) {
        // Row 0 is the header, so row i shows shownSongs[i - 1]: with all three songs listed, Pop
        // Galaxy is shownSongs[2] and sits in row 3 of 4. A song that is in the selection but has
        // no item for its row gives null as well.
        for (int i = 1; i < ItemCount(); ++i)
            if (list->shownSongs[static_cast<size_t>(i - 1)]->info.Name == name)
                if (Engine::GameObject* item = list->listView->ItemAt(i)) return item->GetComponent<CellBaiHat>();
        return nullptr;
    }
};

TEST_F(SongListTest, FiltersKeepCatalogueOrderAndEmptyGenrePartsNameNothing) {
    struct Case {
        const char* filter;
        std::vector<std::string> shown;
    };
    // All has to stay the last case: the check at the end selects it once more and expects the
    // message for a filter that is already chosen.
    const std::vector<Case> cases{
        {"Pop", {"Neon Nights"}},
        {"Dance", {"Neon Nights", "Pop Galaxy"}},
        {"New", {"Neon Nights"}},
        {"Jazz", {}},
        {"", {}},
        {"All", {"Neon Nights", "Starfall", "Pop Galaxy"}},
    };
    for (const Case& c : cases) {
        tab->SelectGenre(c.filter);
        EXPECT_EQ(Shown(), c.shown) << c.filter;
        EXPECT_EQ(ItemCount(), static_cast<int>(c.shown.size()) + 1) << c.filter;  // the header stays
    }
    const auto& genres = Tonvale::GameData::Instance()->genres;
    EXPECT_EQ(std::set<std::string>(genres.begin(), genres.end()).count(""), 0u);
    // The capture starts only after the loop, so the message it finds can come only from the
    // repeated selection below.
    Engine::LogCapture log;
    tab->SelectGenre("All");
    EXPECT_TRUE(log.Contains("Same genrer"));
}

TEST_F(SongListTest, SearchIgnoresLetterCaseAndAnEmptySearchReturnsToAll) {
    // Starting from Rock shows that a search covers the whole catalogue and not the current
    // filter: Pop Galaxy is a Dance song and would not be in the Rock list. Neon Nights, whose
    // genre is Pop, stays out because the search text is matched with the name.
    tab->SelectGenre("Rock");
    Engine::LogCapture log;
    tab->OnSearch("pOP gAL");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Pop Galaxy"});
    EXPECT_TRUE(log.Contains("Result search: 1"));
    tab->OnSearch("");
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(tab->currentGenre, "All");
}

TEST_F(SongListTest, MasteredSongShowsTheMarkAndNoTag) {
    // The stars go straight into the store, so the visible rows are refreshed before the cell is
    // looked up and read.
    Tonvale::PlayerStore::SetStars(1, 3);
    list->listView->RefreshVisibleItems();
    CellBaiHat* shown = Cell("Neon Nights");
    ASSERT_NE(shown, nullptr) << "no cell for Neon Nights";
    CellBaiHat& cell = *shown;
    EXPECT_TRUE(cell.masteredMark->activeSelf());
    EXPECT_FALSE(cell.tagObject->activeSelf());
    EXPECT_TRUE(cell.star3->activeSelf());
}

TEST_F(SongListTest, PreviewOfThePlayingSongPausesAndResumes) {
    CellBaiHat* shown = Cell("Neon Nights");
    ASSERT_NE(shown, nullptr) << "no cell for Neon Nights";
    CellBaiHat& cell = *shown;
    auto* sound = Tonvale::SoundController::Instance();
    cell.previewButton->onClick.Raise();
    // The preview does not start within the tap itself, so the loop runs until the tab reports the
    // song. From then on the header title and the selected song must have followed the preview
    // too, although nothing was played.
    ASSERT_TRUE(RunUntil([&] { return tab->preview.songId == 1; }, 300));
    EXPECT_TRUE(sound->IsMusicPlaying());
    EXPECT_TRUE(cell.isPreviewing);
    EXPECT_EQ(tab->topItem->titleText->text(), "Neon Nights - Artist 1");
    EXPECT_EQ(Tonvale::GameData::Instance()->GetSelectedSong()->info.Id, 1);
    // The same button toggles: the first tap here pauses the music (false), the second resumes it
    // (true). The cell's flag has to agree with the sound controller each time.
    for (const bool playing : {false, true}) {
        cell.previewButton->onClick.Raise();
        driver.Step();
        EXPECT_EQ(sound->IsMusicPlaying(), playing);
        EXPECT_EQ(cell.isPreviewing, playing);
    }
}

// More of the catalogue arriving while the list is up: the new songs join the selection shown,
// at its end, a new genre gets its button, and the rows on screen are not rebuilt (a cell that is
// downloading keeps its progress).
TEST_F(SongListTest, SongsThatArriveJoinTheSelectionShownAndTheRowsOnScreenStay) {
    struct Case {
        const char* select;  // a filter, or a search when it starts with '?'
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {"All", {"Neon Nights", "Starfall", "Pop Galaxy", "Late Pop", "Galaxy Late", "Zed"}},
        {"Pop", {"Neon Nights", "Late Pop"}},
        {"?GALAXY", {"Pop Galaxy", "Galaxy Late"}},
        {"Favorite", {"Starfall", "Zed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        // The framework has already set the fixture up once. Each case still starts from a fresh
        // one, because the songs, the genre and the favourites added below would otherwise carry
        // over into the next case's expected list.
        TearDown();
        SetUp();
        Tonvale::GameData* data = Tonvale::GameData::Instance();
        ASSERT_NE(data, nullptr);
        // Index 1 is Starfall. Together with Zed, marked further down, it makes up the Favorite
        // case, one song from before the arrival and one from after it.
        data->songs[1]->SetFavorite(true);
        if (c.select[0] == '?')
            tab->OnSearch(c.select + 1);
        else
            tab->SelectGenre(c.select);
        driver.Step();
        CellBaiHat* first = list->listView->ItemAt(1) ? list->listView->ItemAt(1)->GetComponent<CellBaiHat>() : nullptr;
        ASSERT_NE(first, nullptr);
        // Holding a shared pointer keeps the song state alive, so the comparison at the end cannot
        // be met by a new object at the same address.
        const std::shared_ptr<Tonvale::SongUserState> bound = first->song;
        // No download runs here. The progress is set by hand as a mark on the cell that a rebuilt
        // row would not carry.
        first->ShowProgress(true, 40);

        // Taken before anything is appended, so it is the position of the first new song: 3 here,
        // with the arrivals at 3, 4 and 5. The event passes it on to tell old songs from new.
        const size_t from = data->songs.size();
        data->genres.emplace_back("Jazz");
        data->index->AddGenreNames("Jazz");
        for (const FixtureSong& arriving : {FixtureSong{4, "Late Pop", "Pop"}, FixtureSong{5, "Galaxy Late", "Rock"},
                                            FixtureSong{6, "Zed", "Jazz"}}) {
            Tonvale::BeatAudio::Data::SongInfor entry;
            entry.Id = arriving.id;
            entry.Name = arriving.name;
            entry.Genre = arriving.genre;
            entry.source_Audio = "song" + std::to_string(arriving.id) + ".wav";
            // The index is given the entry first, because the next line moves it into the song's
            // state and leaves its strings unspecified. Adding to both in the same step also keeps
            // their order the same.
            data->index->Add(entry);
            data->songs.push_back(std::make_shared<Tonvale::SongUserState>(std::move(entry)));
        }
        // Zed has to be a favourite before the event is raised, so that the Favorite filter can
        // already count it when the arrivals are sorted in.
        data->songs.back()->SetFavorite(true);
        Tonvale::GameData::songsArrived.Raise(from);
        driver.Step(2);

        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(ItemCount(), static_cast<int>(c.shown.size()) + 1);
        EXPECT_EQ(list->listView->ItemAt(1), &first->gameObject()) << "the row on screen is the same";
        EXPECT_EQ(first->song, bound);
        EXPECT_TRUE(first->isDownloading) << "and keeps its progress";
        EXPECT_NE(tab->genreContainer->transform().Find("Jazz"), nullptr) << "the new genre has its button";
    }
}

// "No songs found" waits for the whole catalogue: the song looked for may still be on its way.
TEST_F(SongListTest, NoMatchIsSaidOnlyOnceTheCatalogueIsComplete) {
    Engine::Text* note = tab->emptyNote.Get();
    ASSERT_NE(note, nullptr);
    // This flag is static and shared with other tests. Only EXPECT checks follow, so a failed one
    // does not end the test before the flag is set back to true.
    Tonvale::GameData::catalogueComplete = false;
    tab->OnSearch("no such song");
    driver.Step();
    EXPECT_TRUE(list->shownSongs.empty());
    EXPECT_FALSE(note->gameObject().activeSelf()) << "while songs still arrive";
    // The flag changes before the event is raised, so a handler that reads it sees the finished
    // state. The search is not repeated: the note has to appear through the event alone.
    Tonvale::GameData::catalogueComplete = true;
    Tonvale::GameData::catalogueCompleted.Raise();
    driver.Step();
    EXPECT_TRUE(note->gameObject().activeSelf());
}

TEST_F(SongListTest, TwoQuickPlayTapsStartOneSceneChange) {
    CellBaiHat* shown = Cell("Neon Nights");
    ASSERT_NE(shown, nullptr) << "no cell for Neon Nights";
    CellBaiHat& cell = *shown;
    // No frame is stepped between the two taps, so the second arrives before the loop has had a
    // chance to act on the first.
    cell.playButton->onClick.Raise();
    cell.playButton->onClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return inGameBuilt_ == 1; }, 900));
    // The wait above ends at the first InGame scene. The extra second gives a wrongly started
    // second change time to show up in the counts.
    driver.StepSeconds(1);
    EXPECT_EQ(Loads("LoadingScreen"), 1);
    EXPECT_EQ(inGameBuilt_, 1);
    EXPECT_EQ(Tonvale::LoadingScreen::fromScene, "Main Menu");
    EXPECT_EQ(Tonvale::GameData::Instance()->GetSelectedSong()->info.Id, 1);
}

TEST_F(SongListTest, SongNotStoredIsDownloadedWithProgressInItsCellThenPlayed) {
    CellBaiHat* shown = Cell("Starfall");
    ASSERT_NE(shown, nullptr) << "no cell for Starfall";
    CellBaiHat& cell = *shown;
    std::set<std::string> progressSeen;
    cell.playButton->onClick.Raise();
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition runs again and again while the loop turns, so it also serves to sample
            // the progress text along the way. The set keeps each distinct text once.
            if (cell.isDownloading) progressSeen.insert(cell.progressText->text());
            return Loads("LoadingScreen") == 1;
        },
        3000));
    // Without this check the loop below would pass with nothing to look at.
    EXPECT_FALSE(progressSeen.empty());
    for (const std::string& text : progressSeen) EXPECT_TRUE(text.ends_with(" %")) << text;
    EXPECT_FALSE(cell.isDownloading);
    EXPECT_TRUE(std::filesystem::exists(writable_ / "song2.wav"));
    EXPECT_TRUE(std::filesystem::exists(writable_ / "song2.json"));
    EXPECT_EQ(Tonvale::LoadingScreen::toScene, "InGame");
    EXPECT_EQ(Tonvale::GameData::Instance()->GetSelectedSong()->info.Id, 2);
}

TEST_F(SongListTest, APreviewWhoseDownloadFailsLeavesTheCellAndPlayWorksAgain) {
    CellBaiHat* shown = Cell("Starfall");
    ASSERT_NE(shown, nullptr) << "no cell for Starfall";
    CellBaiHat& cell = *shown;
    const std::filesystem::path song = served_ / "song2.wav", aside = served_ / "song2.wav.aside";
    std::filesystem::rename(song, aside);  // the server answers 404
    // Right after the tap the cell may not be downloading yet, so waiting for "not downloading"
    // alone could end at once. This remembers that progress was seen, and the wait ends only when
    // it has come and gone.
    bool sawProgress = false;
    cell.previewButton->onClick.Raise();
    ASSERT_TRUE(RunUntil(
        [&] {
            sawProgress = sawProgress || cell.isDownloading;
            return sawProgress && !cell.isDownloading;
        },
        3000));
    EXPECT_NE(tab->preview.songId, 2);
    EXPECT_FALSE(std::filesystem::exists(writable_ / "song2.wav"));

    // With the file served again, Play on the same cell has to fetch it and reach the game, which
    // shows that the failed attempt left nothing behind that blocks a new one.
    std::filesystem::rename(aside, song);
    cell.playButton->onClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return Loads("LoadingScreen") == 1; }, 3000));
    EXPECT_FALSE(cell.isDownloading);
    EXPECT_EQ(Tonvale::LoadingScreen::toScene, "InGame");
}

}  // namespace
}  // namespace FrontendTest

namespace FrontendTest {
namespace {

class SongSearchTest : public MusicTabTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        OpenMusicTab({{1, "Café del Mar", "Chill"},
                      {2, "Ледяной дом", "Pop"},
                      {3, "Sóng Gió", "Pop"},
                      {4, "ＦＵＬＬ Width", "Pop"},
                      {5, "Neon Nights", "Dance"}});
        field = tab->searchField.Get();
        ASSERT_NE(field, nullptr);
    }
    Engine::InputField* field = nullptr;
};

// Each key typed narrows the list at once, without ending the edit; letter case and accents are
// ignored in every script.
TEST_F(SongSearchTest, TheListFollowsEachKeyTypedIgnoringCaseAndAccents) {
    struct Case {
        const char* typed;
        std::vector<std::string> shown;
    };
    // Both sides are folded before they are compared: "ЛЁД" loses its case and its dots and so
    // finds "Ледяной", and plain "full w" finds the full-width letters. The single "n" matches
    // inside a word as well, as in "Sóng".
    const std::vector<Case> cases{
        {"cafe", {"Café del Mar"}},
        {"CAFÉ DEL", {"Café del Mar"}},
        {"лед", {"Ледяной дом"}},
        {"ЛЁД", {"Ледяной дом"}},
        {"song gio", {"Sóng Gió"}},
        {"full w", {"ＦＵＬＬ Width"}},
        {"n", {"Sóng Gió", "Neon Nights"}},  // the Cyrillic н is not an n
        {"zzz", {}},
    };
    // The field is activated once for all cases, and the focus check after each typed text shows
    // that narrowing the list does not end the edit.
    field->Activate();
    for (const Case& c : cases) {
        field->SetText("");
        EXPECT_EQ(Shown().size(), 5u) << "an emptied field shows every song";
        Engine::TextInput::FeedText(c.typed);
        EXPECT_TRUE(field->isFocused());
        EXPECT_EQ(Shown(), c.shown) << c.typed;
        EXPECT_EQ(list->listView->itemCount(), static_cast<int>(c.shown.size()) + 1) << c.typed;
    }
}

// Choosing a filter empties the field without that counting as a search for nothing.
TEST_F(SongSearchTest, AFilterChosenAfterASearchShowsThatFilter) {
    field->Activate();
    Engine::TextInput::FeedText("cafe");
    ASSERT_EQ(Shown(), std::vector<std::string>{"Café del Mar"});
    // If emptying the field counted as a search, the filter would fall back to All and five songs
    // would be listed in place of the three in Pop.
    tab->SelectGenre("Pop");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(tab->currentGenre, "Pop");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ледяной дом", "Sóng Gió", "ＦＵＬＬ Width"}));
}

}  // namespace
}  // namespace FrontendTest

namespace FrontendTest {
namespace {

// The header after a restart: the song stored as the last one played, its title kept within its box.
class HeaderTest : public MusicTabTest {};

TEST_F(HeaderTest, TheLastPlayedSongIsInTheHeaderAfterARestartAndALongTitleStaysAboveThePlayButton) {
    struct Case {
        const char* stored;  // the last played song's audio as stored
        int selectedId;      // -1: the packaged default stays
    };
    const char* longName = "A Very Long Song Title That Goes On And On Across The Whole Card Of The Menu";
    for (const Case c : {Case{"song7.wav", 7}, Case{"song8.wav", 8}, Case{"gone.wav", -1}, Case{"", -1}}) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        // The stored song has to be written between SetUp and OpenMusicTab, since the selection is
        // made while the menu starts. This is also why HeaderTest, unlike the other fixtures, does
        // not open the tab in its own SetUp.
        Tonvale::PlayerStore::SetLastPlayedSong(c.stored);
        OpenMusicTab({{7, "Starfall", "Rock"}, {8, longName, "Pop"}});
        Tonvale::GameData* data = Tonvale::GameData::Instance();
        ASSERT_NE(data, nullptr);
        if (c.selectedId < 0) {
            // The start's own selection stays (none in this fixture, the packaged song in the game).
            EXPECT_EQ(data->GetSelectedSong(), nullptr);
            continue;
        }
        ASSERT_NE(data->GetSelectedSong(), nullptr);
        EXPECT_EQ(data->GetSelectedSong()->info.Id, c.selectedId);
        Tonvale::ItemTopMusic* top = tab->topItem.Get();
        ASSERT_NE(top, nullptr);
        // The title is compared by its start because the artist follows the name, as in "Neon
        // Nights - Artist 1".
        ASSERT_TRUE(RunUntil([&] { return top->titleText->text().starts_with(data->GetSelectedSong()->info.Name); }));
        driver.Step(2);
        Engine::Text& title = *top->titleText;
        const Engine::Rect box = title.rectTransform().ScreenRect();
        const Engine::Rect play = Engine::RectTransform::Of(top->playButton->gameObject())->ScreenRect();
        EXPECT_LE(title.textSize().y, title.rectTransform().rect().height + 0.5f) << "the text keeps to its box";
        EXPECT_FALSE(box.Overlaps(play));
        // The comparison works both ways: song 8 must be cut and song 7 must not, so a header that
        // shortens every title fails too.
        EXPECT_EQ(title.truncated(), c.selectedId == 8) << "only the long title is cut, with an ellipsis";
        EXPECT_GE(title.laidFontSize(), Tonvale::kTitleMinSize) << "and it stays readable";
    }
}

}  // namespace
}  // namespace FrontendTest
