/*
 * Keeps all songs and the selection shown from them, and feeds that selection to a recycling list
 * view. SetSongs takes the catalogue and settles the index; Search and FilterByGenre then rebuild
 * shownSongs, by index positions or by testing songs, and ShowCount passes the new length on.
 * AppendSongs extends the current selection by the same rule instead of rebuilding it. The view
 * calls ProvideItem for the rows it needs. Index positions refer to allSongs, so both must keep
 * the same order.
 */
#include "frontend/music/UISongList.h"

#include <algorithm>
#include <functional>

#include "frontend/music/CellBaiHat.h"
#include "frontend/music/FollowScrollviewGenrer.h"
#include "frontend/music/ItemTopMusic.h"
#include "frontend/music/Menu_TabMusic.h"
#include "frontend/music/OwnSongPrefabs.h"
#include "frontend/music/OwnSongRows.h"
#include "import/SongImporter.h"
#include "music/CatalogueIndex.h"
#include "music/OwnSongIds.h"
#include "music/SearchFold.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RecyclingListView.h"
#include "player/SongUserState.h"

namespace Tonvale {

namespace {

using BeatAudio::CatalogueIndex;

// Filter names with a rule of their own; any other name is a genre. A rule keeps either the
// index's precomputed positions or the songs a test passes (flags that change while playing).
struct FilterRule {
    std::string_view name;
    // One of positions and keep is set and the other null; keep is tried first.
    const CatalogueIndex::Positions* (*positions)(const CatalogueIndex&);
    bool (*keep)(SongUserState&);
};
constexpr FilterRule kFilterRules[] = {
    {"All", nullptr, [](SongUserState&) { return true; }},
    {"Favorite", nullptr, [](SongUserState& s) { return s.IsFavorite(); }},
    {BeatAudio::kMySongsFilter, nullptr, [](SongUserState& s) { return BeatAudio::IsOwnSongId(s.info.Id); }},
    {"New", [](const CatalogueIndex& index) { return &index.newSongs(); }, nullptr},
    {"Popular", [](const CatalogueIndex& index) { return &index.topSongs(); }, nullptr},
};
}  // namespace

void UISongList::UseIndex(std::shared_ptr<const CatalogueIndex> prepared) { index_ = std::move(prepared); }

void UISongList::InitList() {
    if (isInitialised) return;
    Engine::RecyclingListView* list = listView.Get();
    if (!list) return;
    isInitialised = true;
    // The view may call back after this object is gone; the handle then gives null and no item is
    // made.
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
    // Only the number of songs is compared, so a prepared index must list the same songs in the
    // same order.
    if (!index_ || index_->size() != allSongs.size()) {
        auto built = std::make_shared<CatalogueIndex>();
        for (const SongState& song : allSongs) built->Add(song->info);
        index_ = std::move(built);
    }
    // Room for every selection up front, so switching filters and typing allocate nothing here.
    ReserveForAll();
    // Goes back to the last search, or to every song if the text is empty; a filter chosen earlier
    // has to be applied again.
    Search(searchText);
    ShowCount();
}

void UISongList::ReserveForAll() {
    const size_t need = allSongs.size();
    // With room for 1000 songs and a need of 1001, room for 1500 is made, so the next 499 single
    // arrivals move nothing.
    if (shownSongs.capacity() < need) shownSongs.reserve(std::max(need, shownSongs.capacity() * 3 / 2));
    if (found_.capacity() < need) found_.reserve(std::max(need, found_.capacity() * 3 / 2));
}

void UISongList::AppendSongs(const std::vector<SongState>& songs, size_t from) {
    if (!isInitialised || from != allSongs.size() || from > songs.size() || !index_ || index_->size() < songs.size()) {
        SetSongs(songs);
        return;
    }
    const auto first = static_cast<uint32_t>(from);
    allSongs.insert(allSongs.end(), songs.begin() + static_cast<std::ptrdiff_t>(from), songs.end());
    ReserveForAll();
    if (searching_) {
        if (searchText.empty()) {
            shownSongs.insert(shownSongs.end(), allSongs.begin() + first, allSongs.end());
        } else {
            index_->Search(BeatAudio::FoldForSearch(searchText), found_, first);
            AppendPositions(found_, first);
        }
    } else {
        const FilterRule* rule = nullptr;
        for (const FilterRule& r : kFilterRules)
            if (r.name == filter_) rule = &r;
        // Flags are tested on the new songs alone; index positions cover the whole catalogue, so
        // AppendPositions skips those before first.
        if (rule && rule->keep) {
            for (size_t i = first; i < allSongs.size(); ++i)
                if (rule->keep(*allSongs[i])) shownSongs.push_back(allSongs[i]);
        } else if (const CatalogueIndex::Positions* kept = rule ? rule->positions(*index_)
                                                                : index_->SongsOfGenre(filter_)) {
            AppendPositions(*kept, first);
        }
    }
    if (Engine::RecyclingListView* list = listView.Get()) list->GrowItemCount(ItemCount());
}

// The positions must ascend for the binary search: from 5, the list 2, 5, 9 adds songs 5 and 9. A
// position past the end belongs to a song the index knows but allSongs does not hold, and is
// skipped.
void UISongList::AppendPositions(const std::vector<uint32_t>& positions, uint32_t from) {
    for (auto p = std::lower_bound(positions.begin(), positions.end(), from); p != positions.end(); ++p)
        if (*p < allSongs.size()) shownSongs.push_back(allSongs[*p]);
}

void UISongList::ShowPositions(const std::vector<uint32_t>& positions) {
    shownSongs.clear();
    for (uint32_t p : positions)
        if (p < allSongs.size()) shownSongs.push_back(allSongs[p]);
}

// Counted afresh at each call: two imports give 3 rows, none gives 1. When an import starts or
// ends the view must be told through RefreshRows, or its count no longer matches ItemCount.
int UISongList::LeadRows() const {
    if (!ownRows_) return 0;
    const Import::SongImporter* importer = Import::SongImporter::Exists() ? Import::SongImporter::Instance() : nullptr;
    return 1 + (importer ? importer->ImportCount() : 0);
}

void UISongList::FilterByGenre(std::string_view name) {
    ownRows_ = name == BeatAudio::kMySongsFilter;
    searching_ = false;
    // Kept so that AppendSongs can put later songs through the same rule.
    filter_ = std::string(name);
    const FilterRule* rule = nullptr;
    for (const FilterRule& r : kFilterRules)
        if (r.name == name) rule = &r;
    shownSongs.clear();
    if (rule && rule->keep) {
        for (const SongState& song : allSongs)
            if (rule->keep(*song)) shownSongs.push_back(song);
    } else if (index_) {
        if (const CatalogueIndex::Positions* kept = rule ? rule->positions(*index_) : index_->SongsOfGenre(name))
            ShowPositions(*kept);
    }
    ShowCount();
}

void UISongList::Search(std::string_view text) {
    searchText = std::string(text);
    ownRows_ = false;
    searching_ = true;
    // The text is already stored, and SetSongs searches for it once songs arrive.
    if (allSongs.empty()) return;
    if (text.empty()) {
        shownSongs = allSongs;
    } else if (index_) {
        index_->Search(BeatAudio::FoldForSearch(text), found_);
        ShowPositions(found_);
        Engine::Debug::Log("Result search: " + std::to_string(shownSongs.size()));
    }
    ShowCount();
}

void UISongList::Shuffle() {
    // Swaps each place, from the last down to 1, with one at or before it; a song may stay where
    // it is, which makes every order equally likely. Lists of 0 or 1 songs skip the loop.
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
        // The header is wired to the tab and the filter bar the first time only, though the view
        // may ask for it again as the list scrolls.
        if (!topItemBound) {
            ItemTopMusic* top = item->GetComponent<ItemTopMusic>();
            if (Menu_TabMusic* tab = owner.Get(); tab && top) tab->SetTopItem(*top);
            if (FollowScrollviewGenrer* bar = genreBar.Get(); bar && top)
                if (Engine::GameObject* anchor = top->genreBarAnchor.Get()) bar->Follow(*anchor);
            topItemBound = true;
        }
        return item;
    }
    // With two imports LeadRows is 3: row 1 adds a song, rows 2 and 3 are imports 0 and 1, and row
    // 4 shows shownSongs[0], as 4 - 1 - 3 = 0.
    if (const int lead = index - 1; lead < LeadRows()) {
        Engine::GameObject* row = list.NewItem(lead == 0 ? kAddSongTemplate : kImportRowTemplate);
        if (ItemImportRow* import = row && lead > 0 ? row->GetComponent<ItemImportRow>() : nullptr)
            import->Bind(lead - 1);
        if (Engine::RectMask* clip = row ? row->GetComponent<Engine::RectMask>() : nullptr) clip->below = cellsBelow;
        return row;
    }
    Engine::GameObject* item = list.NewItem(cellTemplateName);
    if (!item) return nullptr;
    if (CellBaiHat* cell = item->GetComponent<CellBaiHat>())
        cell->Bind(shownSongs[static_cast<size_t>(index - 1 - LeadRows())]);
    if (Engine::RectMask* clip = item->GetComponent<Engine::RectMask>()) clip->below = cellsBelow;
    return item;
}

}  // namespace Tonvale
