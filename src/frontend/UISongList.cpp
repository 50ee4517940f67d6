/*
 * Keeps a song list on screen. SetSongs stores the full set in allSongs, while Search,
 * FilterByGenre and Shuffle shape shownSongs, from which the song rows are drawn. Search and
 * FilterByGenre each rebuild shownSongs from allSongs, so the two do not combine and the later
 * call wins. ShowCount then passes the new count to the recycling list, which asks ProvideItem for
 * its rows through the callback set in InitList.
 */
#include "frontend/UISongList.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "frontend/CellBaiHat.h"
#include "frontend/FollowScrollviewGenrer.h"
#include "frontend/ItemTopMusic.h"
#include "frontend/Menu_TabMusic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RecyclingListView.h"
#include "player/SongUserState.h"

namespace Tonvale {

namespace {
// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values other than EOF, and UTF-8 bytes can be negative as char.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Filter names with a rule of their own; any other name is a genre.
struct FilterRule {
    std::string_view name;
    bool (*keep)(SongUserState&);
};
constexpr FilterRule kFilterRules[] = {
    {"All", [](SongUserState&) { return true; }},
    {"Favorite", [](SongUserState& s) { return s.IsFavorite(); }},
    {"New", [](SongUserState& s) { return s.info.IsNew; }},
    {"Popular", [](SongUserState& s) { return s.info.IsTop; }},
};
}  // namespace

void UISongList::InitList() {
    if (isInitialised) return;
    Engine::RecyclingListView* list = listView.Get();
    // With no list view the flag stays unset, so a later SetSongs tries again.
    if (!list) return;
    isInitialised = true;
    // The callback holds a handle instead of a bare this, so it can return no row once the song
    // list is gone.
    Engine::Handle<UISongList> self(this);
    list->Init(ItemCount(), [self](Engine::RecyclingListView& view, int index) -> Engine::GameObject* {
        UISongList* songs = self.Get();
        return songs ? songs->ProvideItem(view, index) : nullptr;
    });
}

void UISongList::ShowCount() {
    if (Engine::RecyclingListView* list = listView.Get(); list && isInitialised) {
        list->SetItemCount(ItemCount());
        list->RefreshVisibleItems();
    }
}

void UISongList::SetSongs(std::vector<SongState> songs) {
    InitList();
    allSongs = std::move(songs);
    Search(searchText);
    ShowCount();
}

void UISongList::FilterByGenre(std::string_view name) {
    const FilterRule* rule = nullptr;
    // The match is exact: "all" in lower case would be taken for a genre.
    for (const FilterRule& r : kFilterRules)
        if (r.name == name) rule = &r;
    shownSongs.clear();
    for (const SongState& song : allSongs)
        if (rule ? rule->keep(*song) : song->HasGenre(name)) shownSongs.push_back(song);
    ShowCount();
}

void UISongList::Search(std::string_view text) {
    searchText = std::string(text);
    if (allSongs.empty()) return;
    if (text.empty()) {
        shownSongs = allSongs;
    } else {
        const std::string wanted = Lower(text);
        shownSongs.clear();
        for (const SongState& song : allSongs)
            if (Lower(song->info.Name).find(wanted) != std::string::npos) shownSongs.push_back(song);
        Engine::Debug::Log("Result search: " + std::to_string(shownSongs.size()));
    }
    ShowCount();
}

// Fisher-Yates from the end: with 3 songs i is 2, then 1, and each time the song swaps with a
// random place from 0 to i. With 0 or 1 song nothing moves. allSongs keeps its order.
void UISongList::Shuffle() {
    for (size_t i = shownSongs.size(); i-- > 1;) {
        std::uniform_int_distribution<size_t> pick(0, i);
        std::swap(shownSongs[i], shownSongs[pick(random_)]);
    }
    ShowCount();
}

Engine::GameObject* UISongList::ProvideItem(Engine::RecyclingListView& list, int index) {
    if (index < 0 || index >= ItemCount()) return nullptr;
    if (index == 0) {
        Engine::GameObject* item = list.NewItem(topTemplateName);
        if (!item) return nullptr;
        // The list can ask for row 0 again, but the tab and the genre bar are wired only the first
        // time.
        if (!topItemBound) {
            ItemTopMusic* top = item->GetComponent<ItemTopMusic>();
            if (Menu_TabMusic* tab = owner.Get(); tab && top) tab->SetTopItem(*top);
            if (FollowScrollviewGenrer* bar = genreBar.Get(); bar && top)
                if (Engine::GameObject* anchor = top->genreBarAnchor.Get()) bar->Follow(*anchor);
            topItemBound = true;
        }
        return item;
    }
    Engine::GameObject* item = list.NewItem(cellTemplateName);
    if (!item) return nullptr;
    // Row 0 is the top item, so row 1 shows shownSongs[0].
    if (CellBaiHat* cell = item->GetComponent<CellBaiHat>()) cell->Bind(shownSongs[static_cast<size_t>(index - 1)]);
    return item;
}

}  // namespace Tonvale
