#pragma once
// The music tab: filter buttons and search over the song list, the header's preview with its
// cover and disc, play through the loading overlay, and pull to shuffle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/music/SongPreview.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class InputField;
class ScrollRect;
class Text;
class Transform;
}  // namespace Engine

namespace Tonvale {

class CellBaiHat;
class GroundData;
class ItemTopMusic;
class SongUserState;
class UISongList;

class Menu_TabMusic final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> loadingText;  // shown until the catalogue is ready
    bool sceneChangeStarted = false;           // guards against a second scene change
    Engine::Handle<Engine::ScrollRect> scrollView;
    Engine::Handle<Engine::GameObject> pullMarker;     // moves with the content
    Engine::Handle<Engine::GameObject> pullAnchor;     // fixed
    Engine::Handle<Engine::Animator> refreshAnimator;  // state "RefreshList"
    float pullThreshold = 5;                           // world units (screen pixels)
    bool refreshArmed = false;
    bool isDragging = false;
    SongPreview preview;                                // the song playing in the header
    Engine::Handle<Engine::GameObject> genreContainer;  // parent of the filter buttons
    std::string genreButtonTemplate = "Prefabs/GenreButton";
    std::string currentGenre;
    std::shared_ptr<const GroundData> previewGround;
    int previewGroundIndex = 0;
    Engine::Handle<Engine::InputField> searchField;
    Engine::Handle<Engine::Button> searchButton;
    Engine::Handle<UISongList> songList;
    Engine::Handle<ItemTopMusic> topItem;
    Engine::Handle<Engine::Button> clearButton;  // in the search field while it holds text: empties it
    Engine::Handle<Engine::Text> emptyNote;      // under the header when the list shows no song

    static inline Engine::Event<int> PreviewStarted;  // a song Id started playing in the header
    static inline Engine::Event<> ListReady;          // the list was filled the first time

    static constexpr std::string_view kGenreEventPrefix = "Button_Click_Menu_Select_Gender_";
    static constexpr float kRefreshScaleSeconds = 0.5f;
    // The loading screen's bar while the tab fills: catalogue applied, filter buttons built.
    static constexpr float kCatalogueShare = 0.4f, kFiltersShare = 0.7f;

    void SelectGenre(std::string_view name);
    void OnSearch(std::string_view text);
    void PlaySelected();
    void SetTopItem(ItemTopMusic& item);
    void OnBeginDrag();
    void OnEndDrag();
    void OnScrollRectChange();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One built filter button: its name, caption and selection icon.
    struct GenreButton {
        std::string name;
        Engine::Handle<Engine::Text> label;
        Engine::Handle<Engine::GameObject> icon;  // "iconPosition"
    };
    Engine::Routine WaitForCatalogue();
    void BuildGenreButtons();
    // Says why the list is empty (no match, or no favourite yet), or hides itself.
    void ShowEmptyNote();
    void OnPreviewTapped(CellBaiHat& cell);
    void OnPlayTapped(CellBaiHat& cell);
    void Preview(std::shared_ptr<SongUserState> song, Engine::Handle<CellBaiHat> cell);
    void StartPreview(const std::shared_ptr<SongUserState>& song);
    // The previewed song's title and cover in the header, once there is a header.
    void ShowPreviewInHeader();
    std::shared_ptr<SongUserState> previewSong_;  // the song the header shows, null before any preview
    Engine::Routine FadeInCover(std::string picture, int load);
    int coverLoads_ = 0;  // pictures asked for; only the last one asked is shown
    std::vector<GenreButton> genreButtons_;
    bool clearingSearch_ = false;  // SelectGenre is emptying the search field
    Engine::EventToken previewToken_ = 0, playToken_ = 0;
    // More of the catalogue was read: the list, the filter buttons and the header follow.
    void OnSongsArrived(size_t from);
    std::shared_ptr<SongUserState> autoPreview_;  // the header's song as the tab chose it, until the player picks one
    // A player's song added or removed, an import queued or ended: the list follows.
    void OnSongsChanged();
    void OnImportsChanged();
    int shownImports_ = 0;
    int shownSongsVersion_ = 0;  // the game data's songsVersion the list shows
    Engine::EventToken songsToken_ = 0, importsToken_ = 0, arrivedToken_ = 0, completedToken_ = 0;
};

}  // namespace Tonvale
