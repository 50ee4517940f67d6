/*
 * Drives a recycling list of ten thousand items through a scroll view and checks that a handful of
 * live objects can show them all. The fixture registers two templates, and the provider picks one
 * by index and fills in the label. The tests then move the content, run a frame, and compare the
 * live items with the labels and with positions computed from the constants. Templates are
 * registered before Init, since the provider asks for them by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/AllocationCount.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/UiFixture.h"

namespace UiTest {
namespace {

constexpr int kItems = 10000;
constexpr float kRowHeight = 120;
constexpr float kHeaderHeight = 300;
constexpr float kSpacing = 8;

// Ten thousand song rows under one header, in a 1000-unit-tall view.
class ListViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The allocation test relies on this: its second pass must find the labels already laid
        // out.
        Engine::UiSystem::SetTextCacheCapacity(3 * kItems);  // every label stays laid out once seen
        labels.reserve(kItems);
        for (int i = 0; i < kItems; ++i) labels.push_back("Song " + std::to_string(i));
        auto& canvas = MakeCanvas();
        auto& view = Box("View", canvas, {0.5f, 0.5f}, {800, 1000});
        scroll = &view.gameObject().AddComponent<Engine::ScrollRect>();
        scroll->content = &Element("Content", view, {0.5f, 1}, {800, 10});
        list = &view.gameObject().AddComponent<Engine::RecyclingListView>();
        list->spacing = kSpacing;
        list->defaultItemHeight = kRowHeight;
        list->RegisterTemplate("Header", [](Engine::GameObject& root) {
            root.AddComponent<Engine::RectTransform>().SetSizeDelta({800, kHeaderHeight});
            root.AddComponent<Engine::Image>();
        });
        list->RegisterTemplate("Row", [](Engine::GameObject& root) {
            root.AddComponent<Engine::RectTransform>().SetSizeDelta({800, kRowHeight});
            root.AddComponent<Engine::Image>();
            auto& label = Engine::GameObject::Create("Label", &root.transform());
            label.AddComponent<Engine::RectTransform>().Stretch(20, 0, 20, 0);
            label.AddComponent<Engine::Text>();
        });
        // Item 0 is the header, whose template has no "Label" child, so text is set only from
        // index 1 on. The text is read from labels at the time of the call, so a later change
        // there shows only when the provider runs again.
        list->Init(kItems, [this](Engine::RecyclingListView& l, int index) {
            ++provided;
            Engine::GameObject* item = l.NewItem(index == 0 ? "Header" : "Row");
            if (index > 0)
                item->transform().Find("Label")->gameObject().GetComponent<Engine::Text>()->SetText(labels[index]);
            return item;
        });
        driver.Step();
    }

    // Scrolls top to bottom in steps, checking every frame that the live rows show their own index.
    void ScrollThrough(float step) {
        const float end = list->contentHeight() - 1000;
        // The bound runs one step past the end and the position is clamped, so the last frame
        // shows the very bottom even when the step does not divide the distance. A step below the
        // 1000-unit view lets successive views overlap, so no row is skipped.
        for (float y = 0; y <= end + step; y += step) {
            scroll->content->SetAnchoredPosition({0, std::min(y, end)});
            driver.Step();
            for (int i = list->firstVisible(); i <= list->lastVisible(); ++i) {
                Engine::GameObject* item = list->ItemAt(i);
                // A failed ASSERT leaves only this helper; the calling test goes on.
                ASSERT_NE(item, nullptr) << i;
                if (i == 0) continue;
                ASSERT_EQ(item->transform().Find("Label")->gameObject().GetComponent<Engine::Text>()->text(),
                          labels[i]);
                // Every row sits at its own offset below the header.
                const float expectedTop = kHeaderHeight + kSpacing + (i - 1) * (kRowHeight + kSpacing);
                ASSERT_FLOAT_EQ(-Engine::RectTransform::Of(*item)->anchoredPosition().y, expectedTop);
            }
            // 1000 / 120 + 4 is about 12.3, so at most 12 items may be live.
            ASSERT_LE(list->liveItemCount(), 1000 / kRowHeight + 4);
        }
    }

    std::vector<std::string> labels;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RecyclingListView* list = nullptr;
    int provided = 0;
};

TEST_F(ListViewTest, HeaderAndRowsTakeTheirTemplatesHeights) {
    EXPECT_FLOAT_EQ(list->ItemTop(1), kHeaderHeight + kSpacing);
    // There is one gap before each row and none after the last: 300 + 9999 * 128 = 1280172.
    EXPECT_FLOAT_EQ(list->contentHeight(), kHeaderHeight + (kItems - 1) * (kRowHeight + kSpacing));
    EXPECT_EQ(list->firstVisible(), 0);
    EXPECT_FLOAT_EQ(scroll->content->sizeDelta().y, list->contentHeight());
}

TEST_F(ListViewTest, ScrollingTenThousandItemsRecyclesAFewAndAllocatesNothingOnceWarm) {
    ScrollThrough(700);
    // The first pass fills the pool and the text cache. The second must reuse both, so the pool
    // size stays as it is here.
    const int built = list->pooledItemCount();
    EXPECT_LE(built, 1000 / kRowHeight + 6);
    EXPECT_EQ(list->lastVisible(), kItems - 1);

    scroll->content->SetAnchoredPosition({0, 0});
    driver.Step();
    // Counted only after the return to the top. The checks inside ScrollThrough fall in the
    // measured span as well, so an allocation added to them would fail this test.
    const int64_t before = Engine::HeapAllocations();
    ScrollThrough(700);
    EXPECT_EQ(Engine::HeapAllocations() - before, 0);
    EXPECT_EQ(list->pooledItemCount(), built);
}

TEST_F(ListViewTest, RefreshAsksTheProviderAgainAndCountChangesKeepThePosition) {
    // Rows start at 308 and repeat every 128, so row 37 spans 4916..5036 and is the first to reach
    // into the view.
    scroll->content->SetAnchoredPosition({0, 5000});
    driver.Step();
    const int first = list->firstVisible();
    // Reset just before the refresh, so that only its own provider calls are counted: one for each
    // visible item.
    provided = 0;
    labels[first + 1] = "Renamed";
    list->RefreshVisibleItems();
    EXPECT_EQ(provided, list->lastVisible() - list->firstVisible() + 1);
    driver.Step();
    EXPECT_EQ(list->ItemAt(first + 1)->transform().Find("Label")->gameObject().GetComponent<Engine::Text>()->text(),
              "Renamed");

    // Three items take 300 + 2 * 128 = 556 units, less than the view, so the old offset of 5000 is
    // far out of range and the content has to return to 0.
    list->SetItemCount(3);
    driver.Step(60);  // the elastic edge brings the short list back to its top
    EXPECT_EQ(list->lastVisible(), 2);
    EXPECT_EQ(list->liveItemCount(), 3);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, 0, 1e-3f);
}

}  // namespace
}  // namespace UiTest
