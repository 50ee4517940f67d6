#pragma once
// The song list over the recycling list view: a header item, then one cell per shown song. The
// shown songs are a filter or a search result over all songs, in catalogue order (or shuffled).
// Filters and search read a prepared index of all songs (the game data's, or one built here for a
// list of songs without one), so a key typed or a filter switched costs one pass over positions.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"

namespace Tonvale::BeatAudio {
class CatalogueIndex;
}

namespace Engine {
class GameObject;
class RecyclingListView;
class RectTransform;
}  // namespace Engine

namespace Tonvale {

class FollowScrollviewGenrer;
class Menu_TabMusic;
class SongUserState;

class UISongList : public Engine::Behaviour {
public:
    using SongState = std::shared_ptr<SongUserState>;

    std::string cellTemplateName = "UI_Song_Item";
    std::string topTemplateName = "Top_Music";
    std::vector<SongState> allSongs;
    std::vector<SongState> shownSongs;
    Engine::Handle<Engine::RecyclingListView> listView;
    bool isInitialised = false;
    std::string searchText;
    Engine::Handle<Menu_TabMusic> owner;
    Engine::Handle<FollowScrollviewGenrer> genreBar;
    Engine::Handle<Engine::RectTransform> cellsBelow;  // song cells show only below it (the bar's highest place)
    bool topItemBound = false;

    // The index for the songs SetSongs will be given (the game data's); used while it covers
    // exactly as many songs, else SetSongs builds one.
    void UseIndex(std::shared_ptr<const BeatAudio::CatalogueIndex> prepared);

    virtual void InitList();
    virtual void SetSongs(std::vector<SongState> songs);
    virtual Engine::GameObject* ProvideItem(Engine::RecyclingListView& list, int index);

    // Songs appended to `songs` from position `from` on (the catalogue still arriving): they join
    // the shown selection at its end, and the rows on screen stay as they are. Anything but the
    // continuation of allSongs starts the list over (SetSongs).
    void AppendSongs(const std::vector<SongState>& songs, size_t from);

    void Search(std::string_view text);
    void FilterByGenre(std::string_view name);
    void Shuffle();
    // Header, the "My songs" rows while that filter shows, then the shown songs.
    int ItemCount() const { return static_cast<int>(shownSongs.size()) + 1 + LeadRows(); }
    // Under "My songs": the row that adds a song and one row per import.
    int LeadRows() const;
    bool ShowsOwnRows() const { return ownRows_; }
    // The count and the visible items again (an import started or ended).
    void RefreshRows() { ShowCount(); }

private:
    bool ownRows_ = false;
    void ShowCount();
    // shownSongs = the songs at these positions of allSongs; or those appended to it.
    void ShowPositions(const std::vector<uint32_t>& positions);
    void AppendPositions(const std::vector<uint32_t>& positions, uint32_t from);
    // Room for every song, grown by halves so that appending parts stays linear.
    void ReserveForAll();
    bool searching_ = true;  // the shown songs are a search (else the filter below)
    std::string filter_;
    std::shared_ptr<const BeatAudio::CatalogueIndex> index_;
    std::vector<uint32_t> found_;  // positions of the last search; kept for its capacity
    std::mt19937 random_ = Engine::Random::Stream("song list shuffle");
};

}  // namespace Tonvale
