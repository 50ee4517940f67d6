/*
 * Runs the song tab: it fills the list, filters and searches it, previews songs in the header and
 * starts the game scene. Start wires the widgets and launches WaitForCatalogue, which does the
 * first fill; later changes come through events that are subscribed only while the tab is enabled.
 * A preview passes from Preview through the clip's loading callback to StartPreview, which records
 * the song, updates the header and tells the cells. Both ways into the game share
 * sceneChangeStarted, so only one scene load starts.
 */
#include "frontend/music/Menu_TabMusic.h"

#include <string>
#include <utility>
#include <vector>

#include "frontend/kit/NeonUi.h"
#include "frontend/music/CellBaiHat.h"
#include "frontend/music/ItemTopMusic.h"
#include "frontend/music/SongListTexts.h"
#include "frontend/music/UISongList.h"
#include "frontend/splash/LoadingScreen.h"
#include "import/SongImporter.h"
#include "music/OwnSongIds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Animator.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureLoad.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "player/AutoTranslate.h"
#include "player/GameData.h"
#include "player/GameResources.h"
#include "player/GroundData.h"
#include "player/PlayerStore.h"
#include "player/SongUserState.h"
#include "player/SoundController.h"
#include "services/LogEventController.h"
#include "services/Logger.h"

namespace Tonvale {

namespace {
constexpr Engine::Color kGenreOn = Engine::Color::White();
constexpr Engine::Color kGenreOff = NeonUi::kGenreOff;
constexpr std::string_view kIconChild = "iconPosition";

// A chip names its filter in the interface language when the game knows it, else as the
// catalogue writes it with its words spaced.
void CaptionChip(Engine::Text& label, std::string_view name) {
    label.SetText(SongListTexts::Caption(name));
    NeonUi::ApplyLanguage(label);
}
}  // namespace

void Menu_TabMusic::Start() {
    sceneChangeStarted = false;
    // Children already in the container are not in genreButtons_, so they would stand among the
    // chips without ever being recoloured by SelectGenre.
    if (Engine::GameObject* container = genreContainer.Get()) {
        for (Engine::Transform* child : container->transform().children())
            Engine::GameObject::Destroy(child->gameObject());
    }
    // The callbacks below hold a handle instead of this, so one that fires after the tab is
    // destroyed does nothing.
    Engine::Handle<Menu_TabMusic> self(this);
    if (Engine::InputField* field = searchField.Get()) {
        field->onEndEdit.Subscribe([self](const std::string& text) {
            if (Menu_TabMusic* tab = self.Get()) tab->OnSearch(text);
        });
        // The list follows the field as the player types; the clear button shows while it holds text.
        field->onValueChanged.Subscribe([self](const std::string& text) {
            Menu_TabMusic* tab = self.Get();
            if (!tab) return;
            if (Engine::Button* clear = tab->clearButton.Get()) clear->gameObject().SetActive(!text.empty());
            // SelectGenre empties the field with clearingSearch_ set. Without this test, choosing
            // "Favorite" while text is typed would arrive here as an empty search and select "All"
            // over the choice.
            if (!tab->clearingSearch_) tab->OnSearch(text);
        });
    }
    if (Engine::Button* clear = clearButton.Get()) {
        clear->gameObject().SetActive(false);
        clear->onClick.Subscribe([self] {
            Menu_TabMusic* tab = self.Get();
            // Emptying the field is enough: the change handler above then hides this button and
            // returns the list to "All".
            if (Engine::InputField* field = tab ? tab->searchField.Get() : nullptr) field->SetText("");
        });
    }
    if (Engine::Text* note = emptyNote.Get()) note->gameObject().SetActive(false);
    if (Engine::Button* button = searchButton.Get())
        button->onClick.Subscribe([self] {
            Menu_TabMusic* tab = self.Get();
            if (!tab) return;
            Engine::InputField* field = tab->searchField.Get();
            tab->OnSearch(field ? field->text() : std::string());
        });
    if (Engine::ScrollRect* scroll = scrollView.Get()) {
        scroll->onBeginDrag.Subscribe([self](Engine::PointerEventData&) {
            if (Menu_TabMusic* tab = self.Get()) tab->OnBeginDrag();
        });
        scroll->onEndDrag.Subscribe([self](Engine::PointerEventData&) {
            if (Menu_TabMusic* tab = self.Get()) tab->OnEndDrag();
        });
        scroll->onValueChanged.Subscribe([self](Engine::Vector2) {
            if (Menu_TabMusic* tab = self.Get()) tab->OnScrollRectChange();
        });
    }
    StartRoutine(WaitForCatalogue());
}

void Menu_TabMusic::OnEnable() {
    // The language may have changed on the settings tab meanwhile.
    for (const GenreButton& button : genreButtons_)
        if (Engine::Text* label = button.label.Get()) CaptionChip(*label, button.name);
    Engine::Handle<Menu_TabMusic> self(this);
    // These events are static and would reach the tab while it is hidden, so OnDisable gives each
    // token back. What was missed in between is caught up at the end of this method.
    previewToken_ = CellBaiHat::PreviewTapped.Subscribe([self](CellBaiHat& cell) {
        if (Menu_TabMusic* tab = self.Get()) tab->OnPreviewTapped(cell);
    });
    playToken_ = CellBaiHat::PlayTapped.Subscribe([self](CellBaiHat& cell) {
        if (Menu_TabMusic* tab = self.Get()) tab->OnPlayTapped(cell);
    });
    songsToken_ = GameData::songsChanged.Subscribe([self] {
        if (Menu_TabMusic* tab = self.Get()) tab->OnSongsChanged();
    });
    arrivedToken_ = GameData::songsArrived.Subscribe([self](size_t from) {
        if (Menu_TabMusic* tab = self.Get()) tab->OnSongsArrived(from);
    });
    completedToken_ = GameData::catalogueCompleted.Subscribe([self] {
        if (Menu_TabMusic* tab = self.Get()) tab->ShowEmptyNote();
    });
    importsToken_ = Import::SongImporter::queueChanged.Subscribe([self] {
        if (Menu_TabMusic* tab = self.Get()) tab->OnImportsChanged();
    });
    // Songs added or removed while another tab was up.
    if (GameData* data = GameData::Instance(); data && data->songsVersion != shownSongsVersion_) OnSongsChanged();
    // Called once by hand, since the import queue may have changed while the tab was not
    // subscribed.
    OnImportsChanged();
}

void Menu_TabMusic::OnDisable() {
    CellBaiHat::PreviewTapped.Unsubscribe(previewToken_);
    CellBaiHat::PlayTapped.Unsubscribe(playToken_);
    GameData::songsChanged.Unsubscribe(songsToken_);
    GameData::songsArrived.Unsubscribe(arrivedToken_);
    GameData::catalogueCompleted.Unsubscribe(completedToken_);
    Import::SongImporter::queueChanged.Unsubscribe(importsToken_);
}

void Menu_TabMusic::OnSongsChanged() {
    GameData* data = GameData::Instance();
    UISongList* list = songList.Get();
    // Leaving here keeps shownSongsVersion_ at its old value, so the next OnEnable still sees the
    // difference and tries again.
    if (!data || !list || !list->isInitialised || !GameData::catalogueReady) return;
    shownSongsVersion_ = data->songsVersion;
    list->UseIndex(data->index);
    list->SetSongs(data->songs);
    // The selection as it was: the filter, or the search typed.
    const Engine::InputField* field = searchField.Get();
    // currentGenre is empty until the first SelectGenre, which counts as "All". With text in the
    // field no filter is applied, as that would replace the search.
    if (!field || field->text().empty()) list->FilterByGenre(currentGenre.empty() ? "All" : currentGenre);
    ShowEmptyNote();
}

void Menu_TabMusic::OnSongsArrived(size_t from) {
    GameData* data = GameData::Instance();
    UISongList* list = songList.Get();
    // Before the list's first fill there is nothing to add to: that fill takes every song so far.
    if (!data || !list || !list->isInitialised) return;
    list->UseIndex(data->index);
    // The argument from is where the new songs begin in data->songs, so the list adds those and
    // keeps the rows it has. New songs can bring new genres, hence the chips are extended too.
    list->AppendSongs(data->songs, from);
    BuildGenreButtons();
    ShowEmptyNote();
    // The stored last song arrived later than the list: the header takes it up, unless the
    // player has picked a song meanwhile.
    const std::shared_ptr<SongUserState>& selected = data->GetSelectedSong();
    // autoPreview_ is the song the tab previewed on its own; a tap on a preview or play button
    // clears it and so ends this takeover. previewSong_ is set only once a clip has loaded, so
    // null means the first preview is still on its way and may be replaced.
    if (autoPreview_ && selected && selected != autoPreview_ && (!previewSong_ || previewSong_ == autoPreview_)) {
        autoPreview_ = selected;
        Preview(selected, {});
    }
}

void Menu_TabMusic::OnImportsChanged() {
    const Import::SongImporter* importer = Import::SongImporter::Instance();
    // Going from 1 import to 2 turns the list to "My songs"; going from 2 to 1 only redraws the
    // rows. A missing importer counts as 0.
    const int count = importer ? importer->ImportCount() : 0;
    // A new import shows its row: the list turns to "My songs".
    if (count > shownImports_ && currentGenre != BeatAudio::kMySongsFilter && GameData::catalogueReady)
        SelectGenre(BeatAudio::kMySongsFilter);
    // Stored even when the list did not turn, so an import counted before the catalogue was ready
    // is not taken for a new one later.
    shownImports_ = count;
    if (UISongList* list = songList.Get(); list && list->ShowsOwnRows()) list->RefreshRows();
}

Engine::Routine Menu_TabMusic::WaitForCatalogue() {
    while (!GameData::catalogueReady) co_await Engine::EndOfFrame{};
    // The overlay may be absent, in which case the tab is prepared just the same without progress
    // reports.
    LoadingScreen* overlay = LoadingScreen::Existing();
    if (overlay) overlay->ReportPreparation(kCatalogueShare);
    if (Engine::Text* text = loadingText.Get()) text->gameObject().SetActive(false);
    if (PlayerStore::IsMusicOn())
        if (SoundController* sound = SoundController::Instance()) sound->FadeInMusic(true);
    GameData* data = GameData::Instance();
    if (data && data->GetSelectedSong()) {
        // Remembered as the tab's own choice, so OnSongsArrived may replace it if the selected
        // song changes when more of the catalogue comes in.
        autoPreview_ = data->GetSelectedSong();
        Preview(data->GetSelectedSong(), {});
    }
    BuildGenreButtons();
    if (overlay) overlay->ReportPreparation(kFiltersShare);
    // The chips must exist by now, because this call lights the selected one. The list gets its
    // filter here and its songs a frame later.
    SelectGenre("All");
    // The cells are built in a frame of their own, behind the loading overlay: together with the
    // filter bar they would take more than one frame's budget.
    co_await Engine::NextFrame{};
    // The data, the list and the overlay below are looked up anew, since each may have gone during
    // the frame waited.
    data = GameData::Instance();
    if (UISongList* list = songList.Get(); list && data) {
        shownSongsVersion_ = data->songsVersion;
        list->UseIndex(data->index);
        list->SetSongs(data->songs);
    }
    ShowEmptyNote();
    // Raised after SetSongs, so listeners find the list with its songs, and before the overlay is
    // told to hide.
    ListReady.Raise();
    if ((overlay = LoadingScreen::Existing())) overlay->Hide(nullptr);
}

void Menu_TabMusic::BuildGenreButtons() {
    Engine::GameObject* container = genreContainer.Get();
    GameData* data = GameData::Instance();
    if (!container || !data) return;
    Engine::Handle<Menu_TabMusic> self(this);
    // Names come in order and only ever join at the end (the catalogue read a part at a time).
    for (size_t i = genreButtons_.size(); i < data->genres.size(); ++i) {
        const std::string& name = data->genres[i];
        Engine::GameObject* made = Engine::Resources::Instantiate(genreButtonTemplate, &container->transform());
        // The chips made so far stay, and the next call resumes at this genre because the loop
        // starts from the number of chips.
        if (!made) return;
        made->name = name;
        GenreButton entry{name, made->GetComponentInChildren<Engine::Text>(true), {}};
        if (Engine::Transform* icon = made->transform().Find(kIconChild)) entry.icon = &icon->gameObject();
        if (Engine::Text* label = entry.label.Get()) {
            CaptionChip(*label, name);
            // SelectGenre recolours only chips that exist when it runs, so one added later takes
            // its state from the current filter here. On the first build currentGenre is still
            // empty and the "All" selection that follows sets the colours.
            if (!currentGenre.empty()) label->SetColor(name == currentGenre ? kGenreOn : kGenreOff);
        }
        if (Engine::GameObject* icon = entry.icon.Get(); icon && !currentGenre.empty())
            icon->SetActive(name == currentGenre);
        // The click captures its own copy of the name, because name refers to an element of
        // data->genres, a list that grows as the catalogue is read.
        if (Engine::Button* button = made->GetComponent<Engine::Button>())
            button->onClick.Subscribe([self, name] {
                Menu_TabMusic* tab = self.Get();
                if (!tab) return;
                tab->SelectGenre(name);
                LogEventController::LogEvent(std::string(kGenreEventPrefix) + name, "");
            });
        genreButtons_.push_back(std::move(entry));
    }
}

void Menu_TabMusic::SelectGenre(std::string_view name) {
    if (Engine::InputField* field = searchField.Get()) {
        // Emptying the field is part of choosing a filter, not a search.
        clearingSearch_ = true;
        field->SetText("");
        clearingSearch_ = false;
    }
    // Choosing the current filter again changes nothing beyond emptying the field. OnSearch clears
    // currentGenre first to get past this test when "All" has to be applied again.
    if (name == currentGenre) {
        Engine::Debug::LogError("Same genrer");
        return;
    }
    currentGenre = std::string(name);
    if (UISongList* list = songList.Get()) list->FilterByGenre(name);
    for (const GenreButton& button : genreButtons_) {
        const bool selected = button.name == name;
        if (Engine::Text* label = button.label.Get()) label->SetColor(selected ? kGenreOn : kGenreOff);
        if (Engine::GameObject* icon = button.icon.Get()) icon->SetActive(selected);
    }
    ShowEmptyNote();
}

// The note needs songs in the list of which none pass the filter or search. A list with no songs
// at all has not been filled yet and shows no note. Called after each change to the songs, the
// filter or the search text, and when the catalogue is complete.
void Menu_TabMusic::ShowEmptyNote() {
    Engine::Text* note = emptyNote.Get();
    const UISongList* list = songList.Get();
    if (!note || !list) return;
    // Under "My songs" the row that adds one says what to do.
    // Not while the catalogue is still read: the song looked for may yet come.
    const bool empty = !list->allSongs.empty() && list->shownSongs.empty() && !list->ShowsOwnRows() &&
                       GameData::catalogueComplete;
    note->gameObject().SetActive(empty);
    if (!empty) return;
    const Engine::InputField* field = searchField.Get();
    const bool searching = field && !field->text().empty();
    // The text about favourites fits only the plain filter; a search that finds nothing gets the
    // general one even if "Favorite" was chosen before.
    const int row = !searching && currentGenre == "Favorite" ? SongListTexts::kNoFavorites
                                                             : SongListTexts::kNoSongsFound;
    if (AutoTranslate* translate = note->gameObject().GetComponent<AutoTranslate>()) {
        translate->key = std::to_string(row);
        translate->Apply();
    }
}

void Menu_TabMusic::OnSearch(std::string_view text) {
    if (text.empty()) {
        // The "All" selection, also when "All" is already the current filter.
        currentGenre.clear();
        SelectGenre("All");
        return;
    }
    // currentGenre and the lit chip stay as they are during a search; emptying the field then
    // leads to "All", not back to that filter.
    if (UISongList* list = songList.Get()) list->Search(text);
    ShowEmptyNote();
}

void Menu_TabMusic::SetTopItem(ItemTopMusic& item) {
    topItem = Engine::Handle<ItemTopMusic>(&item);
    // The list builds the header a frame after the restored song's preview was asked for: a clip
    // decoded before then has found no header, so the header takes the preview up when it comes.
    ShowPreviewInHeader();
    Engine::Handle<Menu_TabMusic> self(this);
    if (Engine::Button* play = item.playButton.Get())
        play->onClick.Subscribe([self] {
            if (Menu_TabMusic* tab = self.Get()) tab->PlaySelected();
        });
}

void Menu_TabMusic::PlaySelected() {
    GameData* data = GameData::Instance();
    // The flag is reset in Start, so after one accepted tap further play taps have no effect for
    // as long as this tab lives.
    if (!data || !data->GetSelectedSong() || sceneChangeStarted) return;
    sceneChangeStarted = true;
    Logger::LogEvent("is unlock: " + data->GetSelectedSong()->info.Name);
    LoadingScreen::LoadScene("Main Menu", "InGame");
}

void Menu_TabMusic::OnPreviewTapped(CellBaiHat& cell) {
    // The player has now chosen, even if the tap only toggles the current preview, so a stored
    // song arriving later must not take over the header.
    autoPreview_ = nullptr;
    // A true result from Toggle means the tap is already dealt with and no clip has to be loaded.
    if (!cell.song || preview.Toggle(cell)) return;
    Preview(cell.song, Engine::Handle<CellBaiHat>(&cell));
}

void Menu_TabMusic::Preview(std::shared_ptr<SongUserState> song, Engine::Handle<CellBaiHat> cell) {
    if (!song) return;
    Engine::Handle<Menu_TabMusic> self(this);
    // Nothing changes until the clip is there: if it fails to load or the tab is gone, the header
    // and the selected song stay as they were. The captured pointer keeps the song alive
    // meanwhile.
    SongPreview::Load(*song, cell, [self, song](std::shared_ptr<Engine::AudioClip> clip) {
        Menu_TabMusic* tab = self.Get();
        if (!clip || !tab) return;
        tab->preview.songId = song->info.Id;
        SongPreview::Play(std::move(clip), *song);
        tab->StartPreview(song);
    });
}

void Menu_TabMusic::StartPreview(const std::shared_ptr<SongUserState>& song) {
    GameResources* resources = GameResources::Instance();
    // A count of 0 would make the remainder below a division by zero, so the built-in number
    // stands in for it.
    const int themes = resources && resources->groundThemeCount > 0 ? resources->groundThemeCount
                                                                    : GameResources::GroundThemes;
    // The same id gives the same theme as long as the count stays: with 7 themes, song 23 gets
    // theme 2, as 23 = 3 * 7 + 2.
    previewGroundIndex = song->info.Id % themes;
    previewGround = Engine::Resources::Load<GroundData>(GroundData::TemplatePath(previewGroundIndex));
    // The song and its ground must both be set before ShowPreviewInHeader, which reads them from
    // the members.
    previewSong_ = song;
    ShowPreviewInHeader();
    // Every listening cell hears this: the one with this id starts to spin and one that was
    // spinning for another song stops.
    PreviewStarted.Raise(song->info.Id);
    // The header's play button starts the selected song, so previewing a song is also what makes
    // it playable from there.
    if (GameData* data = GameData::Instance()) data->SetSelectedSong(song);
}

void Menu_TabMusic::ShowPreviewInHeader() {
    ItemTopMusic* top = topItem.Get();
    // Without a header the preview is only remembered in the members, and SetTopItem calls this
    // again once there is one.
    if (!top) return;
    if (Engine::Text* title = top->titleText.Get())
        // A player's song without an artist tag is named alone, not with a dangling dash.
        title->SetText(!previewSong_ ? std::string()
                       : previewSong_->info.Artist.str().empty() && BeatAudio::IsOwnSongId(previewSong_->info.Id)
                           ? previewSong_->info.Name.str()
                           : previewSong_->info.Name + " - " + previewSong_->info.Artist.str());
    // A player's song has a cover drawn from its music's colours.
    if (previewSong_ && BeatAudio::IsOwnSongId(previewSong_->info.Id)) {
        // Nothing is loaded here, but the count still moves on, so a picture being decoded for the
        // previous song is dropped in FadeInCover instead of covering this gradient.
        ++coverLoads_;
        top->CrossFadeCover(Engine::UiShapes::VerticalGradient(Engine::Color::Hex(previewSong_->coverBottom),
                                                               Engine::Color::Hex(previewSong_->coverTop)));
        return;
    }
    // Decoded on a worker: a full-screen picture would cost its frame more than the whole budget.
    if (previewSong_ && previewGround && !previewGround->background.empty())
        StartRoutine(FadeInCover(previewGround->background, ++coverLoads_));
}

// The path is taken by value because the routine outlives the call, and the ground it came from
// may be replaced while the picture is decoded.
Engine::Routine Menu_TabMusic::FadeInCover(std::string picture, int load) {
    auto texture = std::make_shared<Engine::TextureLoad>(std::move(picture));
    co_await texture;
    // A later preview's picture wins over one that arrives after it.
    ItemTopMusic* top = topItem.Get();
    // If load 3 finishes after load 4 began, 3 differs from coverLoads_ and the picture is
    // dropped. The header is looked up after the wait for the same reason: it may have gone
    // meanwhile. A failed decode keeps the old cover.
    if (load != coverLoads_ || !top || !texture->Texture()) co_return;
    top->CrossFadeCover(Engine::UiSprite::FromTexture(texture->Texture()));
}

void Menu_TabMusic::OnPlayTapped(CellBaiHat& cell) {
    GameData* data = GameData::Instance();
    if (!data || !cell.song) return;
    // Playing a song counts as the player's choice just as a preview tap does.
    autoPreview_ = nullptr;
    std::shared_ptr<SongUserState> song = cell.song;
    Engine::Handle<CellBaiHat> handle(&cell);
    Engine::Handle<Menu_TabMusic> self(this);
    // Shown at once, so a second tap while the files are checked finds the cell busy.
    cell.ShowProgress(true, 0);
    // The first callback ends the check and the second reports its percentage. The cell and the
    // tab have separate handles, since either can be destroyed while the files are fetched.
    data->EnsureSongFiles(
        song->info.source_Audio, song->info.source_Beat,
        [self, handle, song](bool success) {
            // Done before any of the early exits, so after a failure the cell leaves its busy
            // state and can be tapped again.
            if (CellBaiHat* c = handle.Get()) c->ShowProgress(false, 0);
            Menu_TabMusic* tab = self.Get();
            // Several cells can be fetching at once; the first to succeed starts the scene and the
            // later ones end here without changing the selected song.
            if (!success || !tab || tab->sceneChangeStarted) return;
            tab->sceneChangeStarted = true;
            if (GameData* game = GameData::Instance()) game->SetSelectedSong(song);
            LoadingScreen::LoadScene("Main Menu", "InGame");
        },
        [handle](int percent) {
            if (CellBaiHat* c = handle.Get()) c->ShowProgress(true, percent);
        });
}

void Menu_TabMusic::OnBeginDrag() {
    // Each drag has to reach the threshold itself; a pull armed earlier does not carry over.
    refreshArmed = false;
    isDragging = true;
}

void Menu_TabMusic::OnScrollRectChange() {
    Engine::GameObject* marker = pullMarker.Get();
    Engine::GameObject* anchor = pullAnchor.Get();
    if (!isDragging || refreshArmed || !marker || !anchor) return;
    // With the anchor at y = 800 and a threshold of 100, the pull is armed once the marker sinks
    // below 700. World positions are compared, so the two may have different parents.
    if (marker->transform().position().y < anchor->transform().position().y - pullThreshold) {
        Logger::LogEvent("Load refresh relics");
        refreshArmed = true;
        // Ends the checks for this drag, so the pull is armed and logged once however far it goes
        // on.
        isDragging = false;
    }
}

void Menu_TabMusic::OnEndDrag() {
    if (!refreshArmed) return;
    Logger::LogEvent("Refresh");
    Engine::Animator* animator = refreshAnimator.Get();
    // The refresh reorders the songs the list already has; nothing is requested from GameData
    // here.
    if (UISongList* list = songList.Get()) list->Shuffle();
    if (!animator) {
        // With no animation to wait for, the next pull can be armed at once.
        refreshArmed = false;
        return;
    }
    Engine::GameObject& indicator = animator->gameObject();
    indicator.SetActive(true);
    animator->Play("RefreshList");
    Engine::Handle<Menu_TabMusic> self(this);
    Engine::Handle<Engine::GameObject> shown(&indicator);
    // The end of this tween, kRefreshScaleSeconds later, is what disarms the pull and hides the
    // indicator. Each has its own handle, so losing one does not keep the other from being reset.
    Engine::Tween::Scale(indicator.transform(), 1.0f, kRefreshScaleSeconds).OnComplete([self, shown] {
        if (Menu_TabMusic* tab = self.Get()) tab->refreshArmed = false;
        if (Engine::GameObject* o = shown.Get()) o->SetActive(false);
    });
}

}  // namespace Tonvale
