/*
 * Stores a finished run's score, stars and coins, reveals them on the results screen and offers
 * the ways out. Show writes the result to the player's store first; the end of its fade then
 * starts the stars, the coin flight and the ResultsShown event. Home, Replay, Next and a suggested
 * song's play share the `leaving` flag, so only the first of them changes the scene, while
 * `loadingSong` admits one suggested song's load at a time. Coins are stored at once, but
 * `coinsInFlight` holds them back from the visible counter until their picture lands.
 */
#include "endrun/PopupGameOver.h"

#include <algorithm>
#include <limits>
#include <string>

#include "endrun/EndRunSound.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/music/CellBaiHat.h"
#include "frontend/popups/Notice.h"
#include "frontend/splash/LoadingScreen.h"
#include "level/GameController.h"
#include "level/GenMap.h"
#include "music/OwnSongIds.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/GameData.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SongUserState.h"
#include "services/LogEventController.h"
#include "services/ads/AdsController.h"
#include "services/ads/PopupLoadingAds.h"

namespace Tonvale {

namespace {

constexpr const char* kSceneInGame = "InGame";
constexpr const char* kSceneMainMenu = "Main Menu";
constexpr const char* kStarStates[] = {"Show1Star", "Show2Star", "Show3Star"};
constexpr const char* kStarSounds[] = {"StarWin1", "StarWin2", "StarWin3"};

// Callers get null when no GameData exists and have to check for it.
GameData* Data() { return GameData::Exists() ? GameData::Instance() : nullptr; }

// Accepts null, so a handle's Get() can be passed straight in even when the prefab left that part
// unset.
void SetActive(Engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

// The message is dropped when there is no Notice to show it.
void Say(int textRow) {
    if (Notice* notice = Notice::Existing()) notice->Show(Localization::Text(textRow), 0);
}

}  // namespace

std::shared_ptr<SongUserState> PopupGameOver::CurrentSong() const {
    GameData* data = Data();
    return data ? data->GetSelectedSong() : nullptr;
}

void PopupGameOver::OnCreated() {
    Popup::OnCreated();
    // The callbacks hold a handle instead of `this`: a click, tween or load can report back after
    // the popup is gone, and Get() is then null.
    Engine::Handle<PopupGameOver> self(this);
    const std::pair<Engine::Handle<Engine::Button>*, void (PopupGameOver::*)()> wiring[] = {
        {&homeButton, &PopupGameOver::OnClickHome},
        {&replayButton, &PopupGameOver::OnClickReplay},
        {&nextSongButton, &PopupGameOver::OnClickNextSong},
        {&favoriteButton, &PopupGameOver::OnClickFavorite},
        {&doubleCoinsButton, &PopupGameOver::OnClickDoubleCoins},
        {&leaderboardButton, &PopupGameOver::OnClickLeaderboard},
    };
    for (const auto& [button, action] : wiring)
        if (Engine::Button* b = button->Get())
            b->onClick.Subscribe([self, action = action] {  // an init-capture: clang 14 cannot capture a binding
                if (PopupGameOver* p = self.Get()) (p->*action)();
            });
}

// The cell signals are shared by all cells, including those of other screens, so the popup listens
// only while enabled and the tap handlers filter with IsMine. OnDisable has to give back each
// token taken here.
void PopupGameOver::OnEnable() {
    Engine::Handle<PopupGameOver> self(this);
    previewToken_ = CellBaiHat::PreviewTapped.Subscribe([self](CellBaiHat& cell) {
        if (PopupGameOver* p = self.Get()) p->OnPreviewTapped(cell);
    });
    playToken_ = CellBaiHat::PlayTapped.Subscribe([self](CellBaiHat& cell) {
        if (PopupGameOver* p = self.Get()) p->OnPlayTapped(cell);
    });
    // The song list's cells follow the list's own preview event; these follow the results'.
    coinsToken_ = PlayerStore::CoinsChanged.Subscribe([self] {
        if (PopupGameOver* p = self.Get()) p->ShowCounter();
    });
    // Coin changes made while the popup was disabled were not heard, so the counter is drawn once
    // by hand.
    ShowCounter();
    previewStartedToken_ = PreviewStarted.Subscribe([self](int id) {
        PopupGameOver* p = self.Get();
        if (!p) return;
        for (const auto& handle : p->songCells)
            if (CellBaiHat* cell = handle.Get()) cell->FollowPreview(id);
    });
}

void PopupGameOver::OnDisable() {
    CellBaiHat::PreviewTapped.Unsubscribe(previewToken_);
    CellBaiHat::PlayTapped.Unsubscribe(playToken_);
    PreviewStarted.Unsubscribe(previewStartedToken_);
    PlayerStore::CoinsChanged.Unsubscribe(coinsToken_);
    previewToken_ = playToken_ = previewStartedToken_ = coinsToken_ = 0;
}

// The event is logged before opening, with the selected song's name, else the name the scene's
// GenMap holds, else an empty one.
void PopupGameOver::ShowResults(bool won) {
    std::string name;
    if (auto song = CurrentSong())
        name = song->info.Name;
    else if (GenMap* map = Engine::World::FindObjectOfType<GenMap>())
        name = map->selectedSong.name;
    LogEventController::LogEvent(won ? "Brightday_WIN_" : "Brightday_FAIL_", name);
    Open();
}

void PopupGameOver::Show(Callback onShown) {
    Popup::Show(std::move(onShown));
    // The same popup can be shown again, so the flag of an earlier exit must not block this one's
    // buttons.
    leaving = false;
    Engine::AdNetwork::HideBanner();

    const std::shared_ptr<SongUserState> song = CurrentSong();
    songId_ = song ? song->info.Id : -1;
    // Without a selected song the id is -1, and the scene's GenMap is asked instead. The records,
    // the suggestions and the next song all work from songId_, so it has to be settled first.
    if (songId_ < 0)
        if (GenMap* map = Engine::World::FindObjectOfType<GenMap>()) songId_ = map->selectedSong.id;
    if (Engine::Text* t = songNameText.Get()) t->SetText(song ? song->info.Name : "");
    GameController* game = GameController::Instance();
    const int score = game ? game->Score() : 0;
    if (Engine::Text* t = scoreText.Get()) t->SetText(std::to_string(score));
    // Must be read before StoreResult raises the stored best; afterwards score > best could no
    // longer hold and "New best!" would not appear.
    const int best = PlayerStore::GetBestScore(songId_);
    // A score above the stored best is the news: it reads "New best!", not the old figure.
    newBest_ = score > best;
    if (Engine::Text* t = bestText.Get())
        t->SetText(newBest_ ? Localization::Text(kTextNewBest)
                            : Localization::Text(kTextBest) + ": " + std::to_string(best));
    StoreResult(score, best, game ? game->stars : 0);

    // The amount and the doubling offer stay hidden during the fade; RunResultsAnimation fills
    // them in.
    if (Engine::Text* t = coinsText.Get()) t->SetText("");
    SetActive(doubleCoinsButton.Get(), false);
    ShowFavorite();
    // The cells are filled before the fade starts: a cell still showing its template (stars, a
    // tag, no title) would flash through the fade. The layout's height is read as it will be shown.
    Engine::UiSystem::Layout();
    ShowSuggestedSongs();

    Engine::Handle<PopupGameOver> self(this);
    // An older fade is killed first so that two tweens don't fight over the alpha. Without a
    // canvas group there is no fade to wait for and the results run at once.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::Tween::Kill(*group);
        group->SetAlpha(0);
        Engine::Tween::Fade(*group, 1.0f, fadeSeconds).SetUpdate(ignoreTimeScale).OnComplete([self] {
            if (PopupGameOver* p = self.Get()) p->RunResultsAnimation();
        });
    } else {
        RunResultsAnimation();
    }
    preview.songId = -1;
    ChooseNextSong();
}

// Decides between the Next and Replay buttons. With unlocked songs 4, 7 and 9 and song 7 just
// played, 4 and 9 remain and one of them is drawn at random.
void PopupGameOver::ChooseNextSong() {
    std::vector<std::shared_ptr<SongUserState>> candidates;
    if (GameData* data = Data())
        for (const auto& s : data->songs)
            if (s && s->IsUnlocked()) candidates.push_back(s);
    if (candidates.empty()) {
        SetActive(replayButton.Get(), true);
        SetActive(nextSongButton.Get(), false);
        return;
    }
    // The only unlocked song becomes nextSong, even if it was the one just played, and the buttons
    // keep their present state.
    if (candidates.size() == 1) {
        nextSong = candidates.front();
        return;
    }
    const int current = songId_;
    std::erase_if(candidates, [current](const auto& s) { return s->info.Id == current; });
    if (candidates.empty()) return;  // the same song listed twice: nothing else to offer
    nextSong = candidates[Engine::Random::Index("next song", candidates.size())];
    SetActive(replayButton.Get(), false);
    SetActive(nextSongButton.Get(), true);
    if (Engine::GameObject* label = nextSongLabel.Get()) label->SetActive(true);
    SetActive(nextSongProgressText.Get(), false);
}

// Swaps the buttons back to Replay; the song picked by ChooseNextSong stays in nextSong.
void PopupGameOver::OfferReplay() {
    SetActive(nextSongButton.Get(), false);
    SetActive(replayButton.Get(), true);
}

// One transaction: a kill at any moment leaves the whole result stored or none of it.
void PopupGameOver::StoreResult(int score, int bestBefore, int runStars) {
    runStars_ = runStars;
    // Stars never drop: a two-star run on a three-star song stores three. The animation still
    // shows the run's own two, while ResultsShown reports the best.
    bestStars_ = std::max(runStars, PlayerStore::GetStars(songId_));
    GameController* game = GameController::Instance();
    runCoins_ = game ? game->TakeRunCoins() : 0;
    // Read before the grant so that the difference afterwards is what was really added. If the
    // balance has room for only 30 of 50 coins, runCredit_ is 30.
    const int before = PlayerStore::GetCoins();
    {
        PlayerStore::Grant grant;  // on disk before the counter counts the coins in
        PlayerStore::SetBestScore(songId_, std::max(bestBefore, score));
        // The board's total is the sum of the bests, so it rises by what this best rose. It compares
        // catalogue songs: a player's own song counts for the profile only.
        if (score > bestBefore && !BeatAudio::IsOwnSongId(songId_)) {
            // With a total of 1000, an old best of 300 and a score of 450, the total becomes 1150.
            // The sum is made in 64 bits and capped, because it could pass the int limit.
            const int64_t total = int64_t{PlayerStore::GetScore()} + score - bestBefore;
            PlayerStore::SetScore(static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max())));
        }
        PlayerStore::SetStars(songId_, bestStars_);
        PlayerStore::AddCoins(runCoins_);
        PlayerStore::AddSongPlayed();
    }
    // The counter counts in the credit as it stands after saturation.
    runCredit_ = PlayerStore::GetCoins() - int64_t{before};
    // ShowCounter subtracts this amount, so the counter does not jump ahead of the flight: 200
    // coins plus a credit of 50 are stored as 250, yet 250 - 50 = 200 is shown until coins land.
    coinsInFlight += runCredit_;
    ShowCounter();
}

void PopupGameOver::RunResultsAnimation() {
    AnimateStars(runStars_);
    if (Engine::Text* t = bestText.Get(); t && newBest_)
        Engine::Tween::PunchScale(t->transform(), {0.35f, 0.35f, 0}, 0.6f).SetUpdate(ignoreTimeScale);
    const int bestStars = bestStars_;

    const int coins = runCoins_;
    // The flight carries the credited amount, the same figure that went into coinsInFlight,
    // whereas the text names what the run earned.
    FlyCoins(static_cast<int>(runCredit_));
    EndRun::PlayEffect("Coin_Eat");
    if (Engine::Text* t = coinsText.Get()) t->SetText("+" + std::to_string(coins));
    // A run without coins has nothing to double, so the offer stays hidden.
    SetActive(doubleCoinsButton.Get(), coins > 0);
    if (coins <= 0) CentreCoinRow();  // no offer beside it

    ResultsShown.Raise(bestStars);
}

void PopupGameOver::AnimateStars(int runStars) {
    // A run without stars shows no star animation, and the range check also guards the index
    // below: two stars play entry 1, "Show2Star".
    if (runStars < 1 || runStars > 3) return;
    if (Engine::Animator* animator = starAnimator.Get()) animator->Play(kStarStates[runStars - 1]);
    EndRun::PlayEffect(kStarSounds[0]);
    // Each later star waits for a beat of the score text, then rings its own note.
    Engine::Text* score = scoreText.Get();
    if (!score || runStars == 1) return;
    Engine::Handle<Engine::Text> text(score);
    const float beat = starStepSeconds;
    const bool realTime = ignoreTimeScale;
    // The tween's completion serves as the timer. With three stars the second note sounds one beat
    // after the first and the third after two; if the text is gone by then, the chain ends.
    Engine::Tween::Scale(score->transform(), 1.0f, beat)
        .SetUpdate(realTime)
        .OnComplete([text, runStars, beat, realTime] {
            EndRun::PlayEffect(kStarSounds[1]);
            Engine::Text* t = text.Get();
            if (runStars < 3 || !t) return;
            Engine::Tween::Scale(t->transform(), 1.0f, beat).SetUpdate(realTime).OnComplete([] {
                EndRun::PlayEffect(kStarSounds[2]);
            });
        });
}

void PopupGameOver::ShowSuggestedSongs() {
    const Engine::RectTransform* layout = layoutRect.Get();
    const float h = layout ? layout->size().y : 0;
    // This is an upper limit. When the song just played is among the three random ones, it is
    // removed below, and even a tall layout shows two cells.
    const int cellsShown = h >= kBigLayoutHeight ? 3 : 2;
    Engine::Debug::Log("show middle button: small[0] big" + std::to_string(cellsShown));
    suggestedSongs.clear();
    if (GameData* data = Data()) suggestedSongs = data->ThreeRandomSongs();
    const int current = songId_;
    std::erase_if(suggestedSongs, [current](const auto& s) { return !s || s->info.Id == current; });
    const int count = static_cast<int>(suggestedSongs.size());
    for (int i = 0; i < static_cast<int>(songCells.size()); ++i) {
        CellBaiHat* cell = songCells[i].Get();
        if (!cell) continue;
        const bool shown = i < count && i < cellsShown;
        // Cells without a song are switched off, so none keeps an entry from an earlier showing.
        cell->gameObject().SetActive(shown);
        if (shown) cell->Bind(suggestedSongs[i]);
    }
}

// Also called after a tap on the heart, so the glyph and colour come from the song's state, not
// from what was shown before. Without a song the icon stays as it is.
void PopupGameOver::ShowFavorite() {
    Engine::Text* icon = favoriteIcon.Get();
    const auto song = CurrentSong();
    if (!icon || !song) return;
    const bool favourite = song->IsFavorite();
    icon->SetText(favourite ? favoriteOnGlyph : favoriteOffGlyph);
    icon->SetColor(favourite ? favoriteOnColor : favoriteOffColor);
}

void PopupGameOver::ChangeScene(const char* to) { LoadingScreen::LoadScene(kSceneInGame, to); }

// Claims the exit for the caller: the first call returns true and later ones false, so two quick
// taps cannot load two scenes. The click sounds either way.
bool PopupGameOver::StartLeaving() {
    EndRun::PlayEffect("Button_Click");
    if (leaving) return false;
    leaving = true;
    return true;
}

// Claims the single load slot or tells the player that a song is still loading. LoadCellSong's
// callback frees the slot.
bool PopupGameOver::StartSongLoad() {
    if (loadingSong) {
        Say(kTextSongLoading);
        return false;
    }
    loadingSong = true;
    return true;
}

void PopupGameOver::OnClickHome() {
    if (!StartLeaving()) return;
    ChangeScene(kSceneMainMenu);
    LogEventController::LogEvent("Button_Click_EndGame_BackHome");
}

void PopupGameOver::OnClickReplay() {
    if (!StartLeaving()) return;
    ChangeScene(kSceneInGame);
    LogEventController::LogEvent("Button_Click_EndGame_Replay");
}

void PopupGameOver::OnClickNextSong() {
    if (!StartLeaving()) return;
    // An ad on the way to the next song; nothing waits for it.
    if (Engine::AdNetwork::IsInterstitialReady())
        Engine::AdNetwork::ShowInterstitial();
    else if (Engine::AdNetwork::IsRewardedVideoAvailable())
        Engine::AdNetwork::ShowRewardedVideo();
    // The label gives way to the percentage, which the load's progress callback keeps updating.
    if (Engine::GameObject* label = nextSongLabel.Get()) label->SetActive(false);
    Engine::Text* progress = nextSongProgressText.Get();
    if (progress) {
        progress->gameObject().SetActive(true);
        progress->SetText("0%");
    }
    LogEventController::LogEvent("Button_Click_EndGame_Nextsong");
    GameData* data = Data();
    if (!data || !nextSong) return;
    data->SetSelectedSong(nextSong);
    Engine::Handle<Engine::Text> text(progress);
    Engine::Handle<PopupGameOver> self(this);
    data->LoadSongAudio(
        nextSong->info.source_Audio, nextSong->info.source_Beat,
        [self, text](std::shared_ptr<Engine::AudioClip> clip) {
            // Without a clip the scene does not change. The progress text is optional: if it is
            // gone, the scene still loads.
            if (!clip || !self.Get()) return;
            if (Engine::Text* t = text.Get()) t->SetText("100%");
            LoadingScreen::LoadScene(kSceneInGame, kSceneInGame);
        },
        [text](int percent) {
            if (Engine::Text* t = text.Get()) t->SetText(std::to_string(percent) + "%");
        });
}

void PopupGameOver::OnClickLeaderboard() {
    // Opening the board is not an exit, so `leaving` is checked but not claimed, and the other
    // buttons keep working afterwards.
    if (leaving) return;
    EndRun::PlayEffect("Button_Click");
    LogEventController::LogEvent("Button_Click_EndGame_Leaderboard");
    leaderboardTapped.Raise();
}

void PopupGameOver::OnClickFavorite() {
    EndRun::PlayEffect("Button_Click");
    const auto song = CurrentSong();
    if (song) {
        song->SetFavorite(!song->IsFavorite());
        ShowFavorite();
        // The state is read again after the switch, so the message names the new state.
        Say(song->IsFavorite() ? kTextFavoriteAdded : kTextFavoriteRemoved);
    }
    LogEventController::LogEvent("Button_Click_EndGame_Favorite");
}

void PopupGameOver::OnClickDoubleCoins() {
    LogEventController::LogEvent("Button_Click_EndGame_Watchvideo_DoubleCoin");
    Engine::Button* button = doubleCoinsButton.Get();
    // Disabled before the request, so a second tap cannot ask again while the answer is pending. A
    // refusal enables it again.
    if (button) button->interactable = false;
    Engine::Handle<PopupGameOver> self(this);
    auto answer = [self](bool granted) {
        PopupGameOver* p = self.Get();
        if (!p) return;
        Engine::Button* b = p->doubleCoinsButton.Get();
        if (!granted) {
            if (b) b->interactable = true;
            return;
        }
        if (AdsController::isHadRewarded())
            AdsController::ShowRewardedVideo({}, {});
        else if (Engine::AdNetwork::IsInterstitialReady())
            Engine::AdNetwork::ShowInterstitial();
        else
            return;
        const int before = PlayerStore::GetCoins();
        int64_t credited = 0;
        {
            PlayerStore::Grant grant;  // on disk before the doubled coins show
            // Adds the run's coins a second time and again measures the real gain, so a capped
            // balance does not put more coins into flight than were stored.
            credited = PlayerStore::AddCoins(p->runCoins_) - int64_t{before};
        }
        p->coinsInFlight += credited;
        p->ShowCounter();
        // The offer is hidden once paid, so a run's coins are doubled only once.
        SetActive(b, false);
        p->ShowDoubledCoins(credited);
        p->FlyCoins(static_cast<int>(credited));
    };
    if (PopupLoadingAds* ads = PopupLoadingAds::Instance())
        ads->RequestRewardedVideo(answer);
    else
        answer(false);  // no waiting popup in this scene: nothing to ask, the offer stays
}

// The flight reports its coins in shares, and each share that lands releases that part of the
// counter.
void PopupGameOver::FlyCoins(int count) {
    Engine::Handle<PopupGameOver> self(this);
    coinFlight.Fly(count, ignoreTimeScale, [self](int64_t share) {
        if (PopupGameOver* p = self.Get()) p->LandCoins(share);
    });
}

// The row keeps the icon and the whole amount, centred where the offer was, so no hole is left.
void PopupGameOver::ShowDoubledCoins(int64_t credited) {
    // After a credit of 50 and its doubling, the row reads "+100".
    runCredit_ += credited;
    if (Engine::Text* t = coinsText.Get()) t->SetText("+" + std::to_string(runCredit_));
    CentreCoinRow();
}

void PopupGameOver::CentreCoinRow() {
    // The shift is added to the current position, so a second call would push the row further off;
    // the flag lets it happen once.
    if (coinRowCentred_) return;
    coinRowCentred_ = true;
    // Right to left the row is mirrored: the middle lies the other way.
    const float shift = NeonUi::IsRightToLeft() ? -coinRowShiftAlone : coinRowShiftAlone;
    for (Engine::RectTransform* part :
         {coinFlight.icon.Get(), coinsText ? Engine::RectTransform::Of(coinsText->gameObject()) : nullptr})
        if (part) part->SetAnchoredPosition(part->anchoredPosition() + Engine::Vector2{shift, 0});
}

// Only the picture moves: the coins were stored when they were earned.
void PopupGameOver::LandCoins(int64_t amount) {
    // With 50 in flight, a share of 20 leaves 30 and the counter rises by 20. The floor at zero
    // keeps the counter from showing more than is stored.
    coinsInFlight = std::max<int64_t>(coinsInFlight - amount, 0);
    ShowCounter();
    EndRun::PlayEffect("Coin_Eat");
}

void PopupGameOver::ShowCounter() {
    if (Engine::Text* t = coinCounterText.Get()) t->SetText(std::to_string(PlayerStore::GetCoins() - coinsInFlight));
}

// Compares addresses, so an empty handle in songCells matches no cell.
bool PopupGameOver::IsMine(const CellBaiHat& cell) const {
    return std::any_of(songCells.begin(), songCells.end(), [&cell](const auto& h) { return h.Get() == &cell; });
}

// Shared by preview and play: loads the cell's song, starts it and then runs `then` on the popup.
// Callers must have checked cell.song, which is dereferenced here.
void PopupGameOver::LoadCellSong(CellBaiHat& cell, SongLoaded then) {
    if (!StartSongLoad()) return;
    Engine::Handle<PopupGameOver> self(this);
    // The callback keeps its own reference to the song, because the cell may be bound to another
    // one or gone when the load ends.
    const auto song = cell.song;
    SongPreview::Load(*song, Engine::Handle<CellBaiHat>(&cell),
                      [self, song, then](std::shared_ptr<Engine::AudioClip> clip) {
                          if (clip) SongPreview::Play(clip, *song);
                          PopupGameOver* p = self.Get();
                          if (!p) return;
                          // Freed before `then` and also after a failed load; otherwise each later
                          // tap would only get the "still loading" message.
                          p->loadingSong = false;
                          if (clip) then(*p, song);
                      });
}

void PopupGameOver::OnPreviewTapped(CellBaiHat& cell) {
    // The order matters: Toggle sees only this popup's cells that have a song, and when it returns
    // true the tap is settled without a load.
    if (!IsMine(cell) || !cell.song || preview.Toggle(cell)) return;
    LoadCellSong(cell, [](PopupGameOver& p, const std::shared_ptr<SongUserState>& song) {
        // The event reaches the cells through the subscription made in OnEnable, so each can match
        // itself against the new id.
        PreviewStarted.Raise(song->info.Id);
        p.preview.songId = song->info.Id;
    });
}

void PopupGameOver::OnPlayTapped(CellBaiHat& cell) {
    if (!IsMine(cell) || !cell.song) return;
    LoadCellSong(cell, [](PopupGameOver& p, const std::shared_ptr<SongUserState>& song) {
        // Checked after the load, not at the tap: the player may have chosen another exit while
        // the song was loading, and that choice stands.
        if (p.leaving) return;
        p.leaving = true;
        if (GameData* data = Data()) data->SetSelectedSong(song);
        p.ChangeScene(kSceneInGame);
    });
}

}  // namespace Tonvale
