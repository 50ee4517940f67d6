#pragma once
// One song of the list: name, artist, best stars, a tag (new, hot, top, trending) or the mastered
// mark, the favourite heart, a preview button that spins while the song plays in the header, the
// play button and the download progress.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Tonvale {

class SongUserState;

class CellBaiHat final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> nameText;
    Engine::Handle<Engine::Text> artistText;
    Engine::Handle<Engine::GameObject> star1, star2, star3;
    Engine::Handle<Engine::Button> favoriteButton;
    Engine::Handle<Engine::Text> favoriteIcon;  // the heart drawn on the favourite button
    Engine::Handle<Engine::Button> playButton;
    Engine::Handle<Engine::GameObject> tagObject;
    Engine::Handle<Engine::Text> tagText;
    Engine::Handle<Engine::GameObject> masteredMark;
    Engine::Handle<Engine::Image> progressImage;  // optional
    Engine::Handle<Engine::Text> progressText;
    Engine::Handle<Engine::Button> previewButton;
    Engine::Handle<Engine::GameObject> previewOffIcon, previewOnIcon;
    Engine::Handle<Engine::Button> removeButton;              // a player's own song: removes it (a second tap confirms)
    Engine::Handle<Engine::Image> previewDisc;                // takes a player's song's cover colour
    Engine::Color previewDiscColor = Engine::Color::White();  // a catalogue song's
    bool isDownloading = false;
    bool isPreviewing = false;
    std::shared_ptr<SongUserState> song;

    // The heart's glyph and colour for a favourite and for any other song.
    const char* favoriteOnGlyph = "";
    const char* favoriteOffGlyph = "";
    Engine::Color favoriteOnColor = Engine::Color::White();
    Engine::Color favoriteOffColor = Engine::Color::White();

    static constexpr float kSpinSeconds = 5;
    static constexpr float kUnspinSeconds = 1;
    static constexpr float kRemoveConfirmSeconds = 3;  // a second tap within this removes the song
    static constexpr int kTextNew = 11, kTextHot = 12, kTextTop = 13, kTextTrend = 14;
    static constexpr int kTextFavoriteAdded = 92, kTextFavoriteRemoved = 93;

    static inline Engine::Event<CellBaiHat&> PreviewTapped;
    static inline Engine::Event<CellBaiHat&> PlayTapped;

    void Bind(std::shared_ptr<SongUserState> state);
    void Refresh();
    void ShowProgress(bool visible, int percent);
    void SetPreviewing(bool on);
    // The preview button spins while song id previews, and only then.
    void FollowPreview(int id);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ChooseTag();
    void ShowFavorite();
    void ToggleFavorite();
    void TapRemove();
    double removeArmedAt_ = -1;  // unscaled time of the first remove tap; -1 when not asked
    Engine::EventToken previewStartedToken_ = 0;
};

}  // namespace Tonvale
