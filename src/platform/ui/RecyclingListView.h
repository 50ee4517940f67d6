#pragma once
// A long vertical list that keeps only the visible items alive. Placed beside a ScrollRect, it
// asks its provider for the item of each index that scrolls into view; the provider takes a pooled
// item of a named template with NewItem(), binds it and returns it. Items that leave the view go
// back to their template's pool. Item heights come from each template's own height, so a list can
// mix a tall header with short cells. Once warm, scrolling allocates nothing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Resources.h"

namespace Engine {

class ScrollRect;
class RectTransform;

class RecyclingListView final : public Behaviour {
public:
    using Provider = std::function<GameObject*(RecyclingListView& list, int index)>;

    float spacing = 0;  // canvas units between items
    float paddingTop = 0;
    float paddingBottom = 0;
    float defaultItemHeight = 100;  // assumed for items not yet seen
    int overscan = 1;               // extra items kept alive beyond each edge

    // Starts (or restarts) the list with count items, scrolled to the top.
    void Init(int count, Provider provider);
    // A new count; visible items are asked for again. The scroll position is kept (clamped).
    void SetItemCount(int count);
    // More items after the last ones: the live items stay bound as they are (a row the player
    // is using is not rebuilt); only rows that come into view are asked for.
    void GrowItemCount(int count);
    int itemCount() const { return count_; }

    // For providers: an item of the template, from its pool or newly built. Templates are the
    // factories registered here, else Resources templates of that path.
    GameObject* NewItem(std::string_view templateName);
    void RegisterTemplate(std::string name, Resources::Factory factory);

    // Asks the provider again for every visible item (after the data behind them changed).
    void RefreshVisibleItems();
    void RefreshItem(int index);
    // The live item showing index, or nullptr.
    GameObject* ItemAt(int index) const;
    // Scrolls so the item's top is at the top of the view.
    void ScrollToIndex(int index);

    int firstVisible() const { return first_; }
    int lastVisible() const { return last_; }  // inclusive; -1 when empty
    int liveItemCount() const { return static_cast<int>(live_.size()); }
    int pooledItemCount() const;     // built items, live or waiting in pools
    float ItemTop(int index) const;  // canvas units below the content top
    float contentHeight() const;

    ScrollRect* scrollRect() const;

    void Awake() override;
    void LateUpdate() override;

private:
    struct Pool {
        std::string name;
        Resources::Factory factory;  // empty: Resources template
        std::vector<Handle<GameObject>> idle;
        int built = 0;
    };
    struct Live {
        int index;
        Handle<GameObject> item;
        int pool;
    };
    struct Built {
        Handle<GameObject> item;
        int pool;
    };

    void UpdateItems(bool rebindAll);
    void Release(Live& live);
    void Place(int index, GameObject& item);
    void RebuildOffsets(int from);
    void ApplyContentHeight();
    int PoolOf(const GameObject& item) const;
    int FindPool(std::string_view name) const;

    Provider provider_;
    int count_ = 0;
    std::vector<float> heights_;  // per index
    std::vector<float> offsets_;  // top of each index below the first item's top; size count + 1
    std::vector<Pool> pools_;
    std::vector<Live> live_;
    std::vector<Built> built_;  // every item ever built, for its pool
    int first_ = 0, last_ = -1;
};

}  // namespace Engine
