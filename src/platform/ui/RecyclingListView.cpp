/*
 * Lays out a vertical list from two arrays, heights and running offsets, and holds items only for
 * indices near the view. Init supplies the provider, without which UpdateItems does nothing.
 * UpdateItems turns the scroll position into an index range, returns items outside it to their
 * pools and asks the provider for the missing ones. Place reads each item's real height back into
 * the arrays, so estimates give way to true sizes as rows appear.
 */
#include "platform/ui/RecyclingListView.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Engine {

ScrollRect* RecyclingListView::scrollRect() const { return gameObject().GetComponent<ScrollRect>(); }

void RecyclingListView::Awake() {
    live_.reserve(64);
    built_.reserve(64);
}

void RecyclingListView::RegisterTemplate(std::string name, Resources::Factory factory) {
    int i = FindPool(name);
    if (i < 0) {
        pools_.push_back({std::move(name), std::move(factory), {}, 0});
        pools_.back().idle.reserve(32);
    } else {
        pools_[i].factory = std::move(factory);
    }
}

int RecyclingListView::FindPool(std::string_view name) const {
    for (size_t i = 0; i < pools_.size(); ++i)
        if (pools_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Matches by object identity. An item that did not come from NewItem gives -1, and Release then
// hides it without pooling it.
int RecyclingListView::PoolOf(const GameObject& item) const {
    for (const Built& b : built_)
        if (b.item.Get() == &item) return b.pool;
    return -1;
}

int RecyclingListView::pooledItemCount() const {
    int n = 0;
    for (const Pool& p : pools_) n += p.built;
    return n;
}

GameObject* RecyclingListView::NewItem(std::string_view templateName) {
    int poolIndex = FindPool(templateName);
    if (poolIndex < 0) {
        // An unknown name gets a pool with an empty factory, which sends the build below to
        // Resources under that same name.
        RegisterTemplate(std::string(templateName), {});
        poolIndex = static_cast<int>(pools_.size()) - 1;
    }
    // Taken after the possible push_back above, which can move the pools and leave an earlier
    // reference dangling.
    Pool& pool = pools_[poolIndex];
    while (!pool.idle.empty()) {
        GameObject* item = pool.idle.back().Get();
        pool.idle.pop_back();
        // An idle item may have been destroyed while it waited, so dead handles are dropped until
        // a usable one turns up.
        if (!item || item->IsDestroying()) continue;
        item->SetActive(true);
        return item;
    }
    ScrollRect* scroll = scrollRect();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    Transform* parent = content ? &content->transform() : &transform();
    GameObject* item = nullptr;
    if (pool.factory) {
        World::BeginConstruction();
        item = &GameObject::Create(pool.name, parent);
        pool.factory(*item);
        World::EndConstruction();
    } else {
        item = Resources::Instantiate(pool.name, parent);
        if (!item) return nullptr;
    }
    RectTransform::Ensure(*item);
    ++pool.built;
    // Recorded because the provider hands back only the object; PoolOf looks here for the pool it
    // must return to.
    built_.push_back({item, poolIndex});
    return item;
}

void RecyclingListView::Init(int count, Provider provider) {
    provider_ = std::move(provider);
    for (Live& l : live_) Release(l);
    live_.clear();
    count_ = std::max(0, count);
    heights_.assign(count_, defaultItemHeight);
    offsets_.assign(count_ + 1, 0.0f);
    RebuildOffsets(0);
    ApplyContentHeight();
    if (ScrollRect* s = scrollRect(); s && s->content.Get()) {
        // The content's pivot is at its top, so y = 0 shows the start of the list and larger
        // values push it up.
        s->content->SetAnchoredPosition({s->content->anchoredPosition().x, 0});
        s->StopMovement();
    }
    UpdateItems(false);
}

void RecyclingListView::SetItemCount(int count) {
    count = std::max(0, count);
    // Surviving indices keep the heights already learnt; only added ones start from the default.
    heights_.resize(count, defaultItemHeight);
    offsets_.resize(count + 1, 0.0f);
    count_ = count;
    RebuildOffsets(0);
    ApplyContentHeight();
    UpdateItems(true);
}

void RecyclingListView::GrowItemCount(int count) {
    if (count <= count_) {
        SetItemCount(count);
        return;
    }
    // Growing 3 rows of 100 with spacing 10 to 5 changes offsets_[3] from 320 to 330, since row 2
    // now has a successor; hence the rebuild from row 2.
    const int before = count_;
    heights_.resize(count, defaultItemHeight);
    offsets_.resize(count + 1, 0.0f);
    count_ = count;
    // The spacing after the old last item is new.
    RebuildOffsets(std::max(0, before - 1));
    ApplyContentHeight();
    UpdateItems(false);
}

// Needs offsets_[from] to be right already and rewrites only later entries. Three rows of 100 with
// spacing 10 give 0, 110, 220, 320: the last row adds no spacing, and the final entry is the
// height without padding.
void RecyclingListView::RebuildOffsets(int from) {
    from = std::clamp(from, 0, count_);
    for (int i = from; i < count_; ++i) offsets_[i + 1] = offsets_[i] + heights_[i] + (i + 1 < count_ ? spacing : 0);
}

float RecyclingListView::ItemTop(int index) const {
    if (count_ == 0) return paddingTop;
    return paddingTop + offsets_[std::clamp(index, 0, count_)];
}

float RecyclingListView::contentHeight() const { return paddingTop + (count_ ? offsets_[count_] : 0) + paddingBottom; }

void RecyclingListView::ApplyContentHeight() {
    ScrollRect* s = scrollRect();
    RectTransform* c = s ? s->content.Get() : nullptr;
    if (!c) return;
    // Content hangs from the top of the viewport and spans its width.
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, contentHeight()});
}

// Leaves the entry in live_, so the caller must remove or overwrite it. A dead handle is ignored.
void RecyclingListView::Release(Live& live) {
    GameObject* item = live.item.Get();
    if (!item) return;
    item->SetActive(false);
    if (live.pool >= 0) pools_[live.pool].idle.push_back(item);
}

void RecyclingListView::Place(int index, GameObject& item) {
    RectTransform& rt = RectTransform::Ensure(item);
    float height = rt.sizeDelta().y;
    // A template without a height of its own keeps the estimate. The size written below equals
    // heights_[index], so placing the item again finds no difference and triggers no rebuild.
    if (height > 0 && height != heights_[index]) {
        heights_[index] = height;
        RebuildOffsets(index);
        ApplyContentHeight();
    }
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({rt.anchorMin() == rt.anchorMax() ? rt.sizeDelta().x : 0, heights_[index]});
    rt.SetAnchoredPosition({0, -ItemTop(index)});
}

void RecyclingListView::UpdateItems(bool rebindAll) {
    ScrollRect* s = scrollRect();
    RectTransform* c = s ? s->content.Get() : nullptr;
    if (!s || !c || !provider_) return;
    const float scroll = c->anchoredPosition().y;  // how far the content is pushed up
    const float viewHeight = s->ViewBounds().height;
    int first = 0, last = -1;
    if (count_ > 0) {
        // Both edges are moved into the space of offsets_, where the first item starts at 0.
        const float top = scroll - paddingTop, bottom = scroll + viewHeight - paddingTop;
        // First item whose bottom lies below the view's top edge.
        auto it = std::upper_bound(offsets_.begin() + 1, offsets_.end(), top);
        // With offsets 0, 110, 220, 320 and top = 115, the search stops at 220, entry 2, which
        // gives row 1. The clamp covers scrolling beyond either end.
        first = std::clamp(static_cast<int>(it - offsets_.begin()) - 1, 0, count_ - 1);
        last = first;
        while (last + 1 < count_ && offsets_[last + 1] < bottom) ++last;
        first = std::max(0, first - overscan);
        last = std::min(count_ - 1, last + overscan);
    }
    // Items that left the range (or all, when rebinding) go back to their pools.
    for (size_t i = 0; i < live_.size();) {
        // Runs before the provider is asked, so an item leaving one edge can be reused at the
        // other in the same pass. Destroyed items are dropped too, and their rows requested again.
        if (rebindAll || live_[i].index < first || live_[i].index > last || !live_[i].item.IsValid()) {
            Release(live_[i]);
            // The last entry fills the gap and i stays put, so the moved entry is tested as well.
            // The order of live_ therefore carries no meaning.
            live_[i] = live_.back();
            live_.pop_back();
        } else {
            ++i;
        }
    }
    for (int index = first; index <= last; ++index) {
        bool shown = false;
        for (const Live& l : live_) shown = shown || l.index == index;
        if (shown) continue;
        GameObject* item = provider_(*this, index);
        // A null answer leaves the row empty, and the next update asks for it again.
        if (!item) continue;
        Place(index, *item);
        live_.push_back({index, item, PoolOf(*item)});
    }
    // Heights learnt above can move later items: place all again.
    for (const Live& l : live_)
        if (GameObject* item = l.item.Get()) Place(l.index, *item);
    // The stored range includes the overscan rows; an empty list gives 0 and -1.
    first_ = first;
    last_ = last;
}

void RecyclingListView::RefreshVisibleItems() { UpdateItems(true); }

void RecyclingListView::RefreshItem(int index) {
    for (size_t i = 0; i < live_.size(); ++i) {
        if (live_[i].index != index) continue;
        // Once its entry is gone, the row counts as missing and UpdateItems requests it if still
        // in range.
        Release(live_[i]);
        live_[i] = live_.back();
        live_.pop_back();
        break;
    }
    UpdateItems(false);
}

GameObject* RecyclingListView::ItemAt(int index) const {
    for (const Live& l : live_)
        if (l.index == index) return l.item.Get();
    return nullptr;
}

void RecyclingListView::ScrollToIndex(int index) {
    ScrollRect* s = scrollRect();
    RectTransform* c = s ? s->content.Get() : nullptr;
    if (!c || count_ == 0) return;
    float maxScroll = std::max(0.0f, contentHeight() - s->ViewBounds().height);
    // With content of 1000 and a view of 400, an item at 800 stops at 600, the furthest scroll.
    // Unseen rows above count at their default height, so the target can be an estimate.
    c->SetAnchoredPosition({c->anchoredPosition().x, std::clamp(ItemTop(index), 0.0f, maxScroll)});
    s->StopMovement();
    UpdateItems(false);
}

void RecyclingListView::LateUpdate() { UpdateItems(false); }

}  // namespace Engine
