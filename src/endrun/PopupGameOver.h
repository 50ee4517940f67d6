#pragma once
// The results of a run: song name, score, the best score from before the run, stars that pop in
// one by one with their sounds, the run's coins flying to the counter, and the ways on: home,
// replay or the next song, the favourite heart, doubling the coins for a video, and suggested songs
// that can be previewed or played from here. The run's whole result (best score, best stars and
// coins) is stored in one transaction when the results open, and the doubled coins as soon as the
// video is granted; the flying coins only animate the counter, so a killed app loses nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "endrun/CoinFlight.h"
#include "frontend/music/SongPreview.h"
#include "frontend/popups/Popup.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Tonvale {

class CellBaiHat;
class SongUserState;

class PopupGameOver final : public Popup {
public:
    // Cells mark themselves as previewing; the tutorial reads the song's best stars.
    static inline Engine::Event<int> PreviewStarted;  // song Id
    static inline Engine::Event<int> ResultsShown;    // best stars of the song, 0..3
    // The leaderboard button was tapped; the leaderboard opens its popup over the results.
    static inline Engine::Event<> leaderboardTapped;

    static constexpr int kTextBest = 75;
    static constexpr int kTextNewBest = 126;
    static constexpr int kTextSongLoading = 88;
    static constexpr int kTextFavoriteAdded = 92;
    static constexpr int kTextFavoriteRemoved = 93;
    static constexpr float kBigLayoutHeight = 683;  // canvas units: three song cells from here up

    float fadeSeconds = 0.3f;      // canvas group, transparent to opaque
    float starStepSeconds = 0.5f;  // between one star's sound and the next

    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::Text> songNameText, scoreText, bestText, coinsText;
    Engine::Handle<Engine::Animator> starAnimator;  // "Show1Star", "Show2Star", "Show3Star"
    Engine::Handle<Engine::Button> homeButton, replayButton, nextSongButton, favoriteButton, doubleCoinsButton;
    Engine::Handle<Engine::Button> leaderboardButton;
    Engine::Handle<Engine::GameObject> nextSongLabel;
    Engine::Handle<Engine::Text> nextSongProgressText;
    Engine::Handle<Engine::Text> favoriteIcon;  // the heart on the favourite button
    const char* favoriteOnGlyph = "";
    const char* favoriteOffGlyph = "";
    Engine::Color favoriteOnColor = Engine::Color::White();
    Engine::Color favoriteOffColor = Engine::Color::White();
    Engine::Handle<Engine::RectTransform> layoutRect;  // its height decides two or three cells
    std::vector<Engine::Handle<CellBaiHat>> songCells;
    CoinFlight coinFlight;                         // from the coin icon to the coin counter
    Engine::Handle<Engine::Text> coinCounterText;  // the balance, counting up as the copies land
    float coinRowShiftAlone = 0;  // the icon and the coins text move this far right once the offer is gone

    bool leaving = false;      // a scene change has started; buttons do nothing
    bool loadingSong = false;  // a cell's song is being fetched
    SongPreview preview;       // the song previewing from here
    std::shared_ptr<SongUserState> nextSong;
    std::vector<std::shared_ptr<SongUserState>> suggestedSongs;
    int64_t coinsInFlight = 0;  // credited coins the counter does not show yet
                                // (whoever credits adds them; landings take them off)

    // The win or fail event with the song's name, then Open.
    void ShowResults(bool won);
    void Show(Callback onShown) override;
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

    // Back leaves for the menu, as home does.
    void OnBack() override { OnClickHome(); }
    void OnClickHome();
    void OnClickReplay();
    void OnClickNextSong();
    void OnClickFavorite();
    void OnClickDoubleCoins();
    void OnClickLeaderboard();
    // n coins, already credited and counted in coinsInFlight, fly from the icon to the counter,
    // which counts them in as they land.
    void FlyCoins(int count);

    // The replay button in the place of the next-song button (a hint asks to play again).
    void OfferReplay();

    // The song the results are for: the game data's selection.
    std::shared_ptr<SongUserState> CurrentSong() const;

private:
    void RunResultsAnimation();
    void AnimateStars(int runStars);
    void ShowSuggestedSongs();
    void ShowFavorite();
    void ChooseNextSong();
    void ChangeScene(const char* to);
    // Plays the click; false when a scene change has already started (only the first button acts).
    bool StartLeaving();
    // Marks a cell's song as loading; false (and a notice) while another one still loads.
    bool StartSongLoad();
    void StoreResult(int score, int bestBefore, int runStars);
    void LandCoins(int64_t amount);
    void ShowDoubledCoins(int64_t credited);
    void CentreCoinRow();
    void ShowCounter();
    // A cell's song fetched and played as the background music, one load at a time; then runs once
    // it plays, while the results are still there.
    using SongLoaded = void (*)(PopupGameOver& results, const std::shared_ptr<SongUserState>& song);
    void LoadCellSong(CellBaiHat& cell, SongLoaded then);
    void OnPreviewTapped(CellBaiHat& cell);
    void OnPlayTapped(CellBaiHat& cell);
    bool IsMine(const CellBaiHat& cell) const;

    int songId_ = -1;
    int runStars_ = 0, bestStars_ = 0;
    bool newBest_ = false;         // the run beat the stored best score
    int runCoins_ = 0;             // the run's coins as the run controller handed them out
    int64_t runCredit_ = 0;        // coins the run credited
    bool coinRowCentred_ = false;  // the coin row moved to the middle, where the offer was
    Engine::EventToken previewToken_ = 0, playToken_ = 0, previewStartedToken_ = 0, coinsToken_ = 0;
};

}  // namespace Tonvale
