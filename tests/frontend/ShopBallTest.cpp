// The ball shop scene: pages of nine, the snapping scroll view and its page toggles, choosing a
// ball, the way back to the menu, the debug panel and the pooled live previews.
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/kit/ScrollRectSnap.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/shop/BallPreviewPool.h"
#include "frontend/shop/BallShopController.h"
#include "frontend/shop/ItemBallShop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "player/BallData.h"
#include "player/GameConfig.h"
#include "player/GameResources.h"
#include "player/PlayerStore.h"
#include "services/Base.h"

namespace FrontendTest {
namespace {

using Tonvale::BallShopController;
using Tonvale::ItemBallShop;
using Tonvale::PlayerStore;
using Tonvale::ScrollRectSnap;

// Drives the ball shop through its loaded scene and, for the scrolling rules, through a bare
// snapping view. OpenShop takes a catalogue whose keys equal its indices, puts it into the shared
// GameResources before loading the scene, and hands back the live controller. The tests then raise
// button events or feed keys and touches through the driver, step frames, and read the
// controller's fields, the stored player data and the record of scene loads. Page changes arrive
// through a static event, so a listener has to unsubscribe before the data it writes to goes away.
std::shared_ptr<Tonvale::BallData> Catalogue(int balls) {
    auto data = std::make_shared<Tonvale::BallData>();
    for (int i = 0; i < balls; ++i) {
        Tonvale::BallData::Ball ball;
        ball.key = i;
        ball.name = "Ball " + std::to_string(i);
        data->balls.push_back(ball);
    }
    return data;
}

class ShopBallTest : public FrontendTest {
protected:
    // A negative count leaves the catalogue in GameResources as it is. Any other count replaces
    // it, after the services are made and before the scene loads, so the shop builds its pages
    // from the replacement.
    BallShopController& OpenShop(int balls) {
        MakeServices({{1, "Neon Nights", "Pop"}});
        if (balls >= 0) Tonvale::GameResources::Instance()->ballData = Catalogue(balls);
        Engine::SceneManager::LoadScene("ShopBall");
        driver.Step(2);
        BallShopController* shop = Engine::World::FindObjectOfType<BallShopController>();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    // Finds the page by comparing the item's parent with each container's transform, so an item
    // nested any deeper, or outside the pages, gives -1.
    static int PageOf(const BallShopController& shop, const ItemBallShop& item) {
        for (size_t p = 0; p < shop.pageContainers.size(); ++p)
            if (item.transform().parent() == &shop.pageContainers[p]->transform()) return static_cast<int>(p);
        return -1;
    }
    // Returns the whole list of lit toggles, so comparing it with a one-element vector proves both
    // that the right toggle is on and that no other is.
    static std::vector<int> TogglesOn(const BallShopController& shop) {
        std::vector<int> on;
        for (size_t i = 0; i < shop.pageToggles.size(); ++i)
            if (shop.pageToggles[i]->isOn()) on.push_back(static_cast<int>(i));
        return on;
    }
    // Counts an item when its flag and its visible mark are both on. An item where the two
    // disagree adds nothing.
    static int InUseCount(const BallShopController& shop) {
        int n = 0;
        for (const auto& item : shop.items) n += item->isInUse && item->inUseMark->activeSelf() ? 1 : 0;
        return n;
    }
};

// The length of perPage is the expected number of pages, and its entries add up to balls, as in 19
// = 9 + 9 + 1.
struct PagesCase {
    int balls;
    std::vector<int> perPage;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages in place of a
// dump of the struct's bytes.
void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.balls << " balls"; }

class ShopBallPages : public ShopBallTest, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(ShopBallPages, NineBallsAPageInCatalogueOrder) {
    const PagesCase& c = GetParam();
    BallShopController& shop = OpenShop(c.balls);
    // These sizes are asserted, not just expected, because the loop below indexes the containers
    // by the expected page count.
    ASSERT_EQ(shop.pageContainers.size(), c.perPage.size());
    ASSERT_EQ(shop.pageToggles.size(), c.perPage.size());
    for (size_t p = 0; p < c.perPage.size(); ++p)
        EXPECT_EQ(static_cast<int>(shop.pageContainers[p]->transform().children().size()), c.perPage[p])
            << "page " << p;
    ASSERT_EQ(static_cast<int>(shop.items.size()), c.balls);
    for (int i = 0; i < c.balls; ++i) {
        EXPECT_EQ(shop.items[static_cast<size_t>(i)]->ball.key, i);
        // Integer division gives the page: ball 8 is on page 0, ball 9 starts page 1 and ball 18
        // starts page 2.
        EXPECT_EQ(PageOf(shop, *shop.items[static_cast<size_t>(i)]), i / 9);
        EXPECT_FALSE(shop.items[static_cast<size_t>(i)]->lockMark->activeSelf());
    }
    EXPECT_EQ(TogglesOn(shop), std::vector<int>{0});
}

// 9 and 10 sit on either side of a page break, 19 needs a third page and 1 is the smallest shop.
// The ball count becomes the case name, such as 19Balls, so no two cases may share a count.
INSTANTIATE_TEST_SUITE_P(Cases, ShopBallPages,
                         ::testing::Values(PagesCase{10, {9, 1}}, PagesCase{9, {9}}, PagesCase{16, {9, 7}},
                                           PagesCase{19, {9, 9, 1}}, PagesCase{1, {1}}),
                         [](const auto& p) { return std::to_string(p.param.balls) + "Balls"; });

TEST_F(ShopBallTest, WithoutAStoredBallTheFirstIsInUseAndSelected) {
    BallShopController& shop = OpenShop(10);
    EXPECT_EQ(shop.currentBallKey, 0);
    ASSERT_TRUE(shop.currentItem);
    EXPECT_EQ(shop.currentItem->ball.key, 0);
    // Compares the objects themselves, so two different items carrying the same key would not
    // pass.
    EXPECT_EQ(shop.selectedItem.Get(), shop.currentItem.Get());
    EXPECT_TRUE(shop.currentItem->selectedFrame->activeSelf());
    EXPECT_EQ(InUseCount(shop), 1);
}

TEST_F(ShopBallTest, TappingABallStoresItAndMovesTheMarksTappingItAgainStoresNothing) {
    // Stored before the scene loads, because the shop is expected to pick it up while opening.
    PlayerStore::SetLastPlayedBall(3);
    BallShopController& shop = OpenShop(12);
    EXPECT_EQ(shop.currentItem->ball.key, 3);

    shop.items[10]->button->onClick.Raise();  // a ball on page 2
    EXPECT_EQ(PlayerStore::GetLastPlayedBall(), 10);
    EXPECT_EQ(shop.currentItem.Get(), shop.items[10].Get());
    EXPECT_EQ(shop.selectedItem.Get(), shop.items[10].Get());
    // The ball chosen before has to lose its flag and its frame, or two balls would look chosen
    // after a tap.
    EXPECT_FALSE(shop.items[3]->isInUse);
    EXPECT_FALSE(shop.items[3]->selectedFrame->activeSelf());
    EXPECT_EQ(InUseCount(shop), 1);

    // Removing the key makes a repeated write visible: the stored value would be 10 either way,
    // but the key would come back if the second tap stored anything.
    Engine::PlayerPrefs::DeleteKey(Tonvale::GameConfig::User_LAST_PLAYED_BALL);
    shop.items[10]->button->onClick.Raise();  // already selected
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Tonvale::GameConfig::User_LAST_PLAYED_BALL));
    EXPECT_TRUE(shop.items[10]->isInUse);
}

TEST_F(ShopBallTest, CloseButtonAndBackKeyGoBackToTheMenu) {
    for (const bool backKey : {false, true}) {
        BallShopController& shop = OpenShop(10);
        // Pressed twice before the overlay is up: still one way back.
        for (int press = 0; press < 2; ++press) {
            // Press and release each get a frame of their own, so the second round counts as a new
            // press and not as a key held down.
            if (backKey) {
                driver.KeyDown(Engine::KeyCode::Escape);
                driver.Step();
                driver.KeyUp(Engine::KeyCode::Escape);
                driver.Step();
            } else {
                shop.closeButton->onClick.Raise();
            }
        }
        ASSERT_TRUE(RunUntil([&] { return Loads("Main Menu") == 1; }, 900)) << (backKey ? "Back key" : "close button");
        // Further frames give a second scene change time to show up. Without them the counts below
        // could be read before a duplicate load had started.
        driver.Step(30);
        EXPECT_EQ(Loads("Main Menu"), 1);
        EXPECT_EQ(Loads("LoadingScreen"), 1);
        // The counts above expect exactly one load in each pass, so the record is emptied between
        // them.
        loaded_.clear();
        // Rebuilds the fixture inside the test body so the second way out starts from a fresh
        // world. The extra pair fits between GoogleTest's own SetUp and TearDown calls, which
        // keeps them balanced.
        TearDown();
        SetUp();
    }
}

TEST_F(ShopBallTest, DebugPanelOnlyInADebugBuildAddsAThousandOfEach) {
    for (const bool debug : {true, false}) {
        // Set ahead of opening the shop, so the scene is built under the chosen kind of build.
        Tonvale::Base::SetDebugOverride(debug);
        BallShopController& shop = OpenShop(10);
        EXPECT_EQ(shop.debugPanel->activeSelf(), debug);
        if (debug) {
            shop.debugCoinButton->onClick.Raise();
            shop.debugGemButton->onClick.Raise();
            shop.debugGemButton->onClick.Raise();
            // One coin tap and two gem taps from empty balances, which also shows that each button
            // touches its own currency.
            EXPECT_EQ(PlayerStore::GetCoins(), 1000);
            EXPECT_EQ(PlayerStore::GetGems(), 2000);
            // Near the top of the range the balances hold there instead of wrapping.
            constexpr int kTop = std::numeric_limits<int>::max();
            // Ten below the top, one tap of 1000 would overshoot by 990, so a plain int addition
            // would overflow.
            PlayerStore::SetCoins(kTop - 10);
            PlayerStore::SetGems(kTop - 10);
            shop.debugCoinButton->onClick.Raise();
            shop.debugGemButton->onClick.Raise();
            EXPECT_EQ(PlayerStore::GetCoins(), kTop);
            EXPECT_EQ(PlayerStore::GetGems(), kTop);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ShopBallTest, MainMenuButtonOpensTheShop) {
    MakeServices({{1, "Neon Nights", "Pop"}});
    Engine::SceneManager::LoadScene("Main Menu");
    driver.Step(2);
    Tonvale::MainMenu* menu = Engine::World::FindObjectOfType<Tonvale::MainMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->ballShopButton);
    EXPECT_TRUE(menu->ballShopButton->gameObject().activeSelf());
    menu->ballShopButton->onClick.Raise();
    // The load count proves a single scene change, and finding the controller proves that the
    // scene's objects exist as well.
    ASSERT_TRUE(
        RunUntil([&] { return Loads("ShopBall") == 1 && Engine::World::FindObjectOfType<BallShopController>(); }, 900));
}

// A three-page view: 1000 units wide over 3000 units of content.
struct SnapCase {
    // With three pages the resting points are 0, 0.5 and 1, so the nearest page changes at 0.25
    // and 0.75.
    float released;  // normalized x when the finger lifts
    int page;
    // Equals page / (3 - 1), so page 1 rests at 0.5.
    float target;
};

void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.released; }

class SnapTest : public ShopBallTest, public ::testing::WithParamInterface<SnapCase> {
protected:
    // Builds the view by hand, with no shop scene. The content has 3000 - 1000 = 2000 units of
    // travel, so one page of 1000 units is 0.5 in normalized position.
    void SetUp() override {
        ShopBallTest::SetUp();
        Engine::Canvas& canvas = Tonvale::NeonUi::MakeCanvas("Canvas", 0);
        Engine::RectTransform& view = Tonvale::NeonUi::Box("View", canvas.transform(), {0.5f, 0.5f}, {1000, 400});
        snap = &view.gameObject().AddComponent<ScrollRectSnap>();
        snap->horizontal = true;
        snap->vertical = false;
        snap->horizontalPages = 3;
        Engine::RectTransform& content = Tonvale::NeonUi::Box("Content", view.transform(), {0, 0.5f}, {3000, 400});
        // The anchor and the pivot both sit on the left edge, which lines the content up with the
        // start of the view and makes the normalized x begin at 0.
        content.SetPivot({0, 0.5f});
        snap->content = &content;
        // The handler captures this fixture while the event is static, so the token is kept for
        // TearDown to unsubscribe with.
        token = ScrollRectSnap::PageChanged.Subscribe([this](int h, int v) { pages.push_back({h, v}); });
        driver.Step(2);
    }
    void TearDown() override {
        ScrollRectSnap::PageChanged.Unsubscribe(token);
        ShopBallTest::TearDown();
    }
    ScrollRectSnap* snap = nullptr;
    // Announced pages in order of arrival, each as horizontal index, then vertical index.
    std::vector<std::pair<int, int>> pages;
    Engine::EventToken token = 0;
};

TEST_P(SnapTest, ReleaseSnapsToTheNearestPageAndEasesThere) {
    const SnapCase& c = GetParam();
    EXPECT_EQ(snap->normalizedPosition().x, 0);  // starts at the content's pivot
    // Drops whatever was announced while the view settled, leaving just the release to be
    // compared.
    pages.clear();
    snap->SetNormalizedPosition({c.released, 0});
    Engine::PointerEventData data;
    // The drag begins and ends without moving, so the view is released exactly at the position set
    // above.
    snap->OnBeginDrag(data);
    EXPECT_TRUE(snap->isDragging);
    snap->OnEndDrag(data);
    EXPECT_FALSE(snap->isDragging);
    EXPECT_FLOAT_EQ(snap->snapTarget.x, c.target);
    // One announcement is expected per release, even when the view stays on page 0 where it
    // started.
    EXPECT_EQ(pages, (std::vector<std::pair<int, int>>{{c.page, 0}}));

    // Each frame moves by snapSpeed x frame time of the way left, then it rests on the page.
    const float before = snap->normalizedPosition().x;
    driver.Step();
    // Released at 0.26 with the target at 0.5, the way left is 0.24, so one frame at 60 per second
    // covers 0.24 x snapSpeed / 60.
    const float expected = before + (c.target - before) * snap->snapSpeed * (1.0f / 60.0f);
    EXPECT_NEAR(snap->normalizedPosition().x, expected, 2e-3f);
    // Moving by a share of the remaining way only creeps closer, so the tight comparison that
    // follows needs the view to land on its target.
    driver.StepSeconds(2);
    EXPECT_FLOAT_EQ(snap->normalizedPosition().x, c.target);
}

// Values just before and just after both halfway marks, plus the two ends, where there is no way
// left to move.
INSTANTIATE_TEST_SUITE_P(Cases, SnapTest,
                         ::testing::Values(SnapCase{0.24f, 0, 0.0f}, SnapCase{0.26f, 1, 0.5f}, SnapCase{0.74f, 1, 0.5f},
                                           SnapCase{0.76f, 2, 1.0f}, SnapCase{1.0f, 2, 1.0f}, SnapCase{0.0f, 0, 0.0f}));

TEST_F(ShopBallTest, AVerticalViewSnapsDownAndLeavesTheAxisItDoesNotScroll) {
    Engine::Canvas& canvas = Tonvale::NeonUi::MakeCanvas("Canvas", 0);
    Engine::RectTransform& view = Tonvale::NeonUi::Box("View", canvas.transform(), {0.5f, 0.5f}, {400, 1000});
    auto& snap = view.gameObject().AddComponent<ScrollRectSnap>();
    snap.horizontal = false;
    snap.vertical = true;
    snap.verticalPages = 3;
    // The content is 600 wide in a view of 400, so x has 200 units of travel that a vertical view
    // must leave alone.
    Engine::RectTransform& content = Tonvale::NeonUi::Box("Content", view.transform(), {0.5f, 0}, {600, 3000});
    content.SetPivot({0.5f, 0});
    snap.content = &content;
    std::vector<std::pair<int, int>> pages;
    const auto token = ScrollRectSnap::PageChanged.Subscribe([&](int h, int v) { pages.push_back({h, v}); });
    driver.Step(2);
    snap.SetNormalizedPosition({0.3f, 0.26f});  // wider content: x has travel too, but the view does not scroll it
    // Read back after setting, so the later check compares with the position the view really
    // holds.
    const float x = snap.normalizedPosition().x;
    pages.clear();
    // Called directly, with no drag: finding the target also announces the page. y at 0.26 is past
    // the mark at 0.25, which gives page 1 and target 0.5.
    const Engine::Vector2 target = snap.FindSnapTarget();
    EXPECT_FLOAT_EQ(target.y, 0.5f);
    EXPECT_FLOAT_EQ(target.x, x);
    EXPECT_EQ(pages, (std::vector<std::pair<int, int>>{{0, 1}}));
    // The handler writes to a local vector by reference, so it has to be gone before this function
    // returns.
    ScrollRectSnap::PageChanged.Unsubscribe(token);
}

struct PageAtCase {
    float position;
    int pages;
    int page;
};

TEST(ScrollRectSnapPages, LargestPageWhoseHalfwayMarkIsPassed) {
    // The marks lie at 0.25 and 0.75 for three pages and at 0.5 for two, and a position exactly on
    // a mark belongs to the higher page. One page or none gives 0, and positions outside 0 to 1
    // are held to the first or last page.
    const PageAtCase cases[] = {{0.24f, 3, 0}, {0.25f, 3, 1}, {0.26f, 3, 1}, {0.75f, 3, 2}, {0.49f, 2, 0},
                                {0.5f, 2, 1},  {0.9f, 1, 0},  {0.3f, 0, 0},  {-0.2f, 3, 0}, {1.3f, 3, 2}};
    for (const PageAtCase& c : cases)
        EXPECT_EQ(ScrollRectSnap::PageAt(c.position, c.pages), c.page) << c.position << " of " << c.pages;
}

TEST_F(ShopBallTest, SwipingToPageTwoLightsItsToggleAndDrawsItsBalls) {
    // The packaged catalogue, each ball's model a plain sphere.
    for (const char* path : {"Balls/Ball0", "Balls/Ball1", "Balls/Ball2", "Balls/Ball3", "Balls/Ball4", "Balls/Ball5",
                             "Balls/Ball6", "Balls/Ball7", "Balls/Ball8", "Balls/Ball9", "Balls/Ball10", "Balls/Ball11",
                             "Balls/Ball12", "Balls/Ball13", "Balls/Ball14", "Balls/Ball15"})
        Engine::Resources::RegisterPrefab(path, [](Engine::GameObject& root) {
            Engine::GameObject& mesh = Engine::GameObject::Create("Mesh", &root.transform());
            mesh.AddComponent<Engine::MeshRenderer>().mesh = Engine::Mesh::Sphere(0.25f, 12, 6);
        });
    // Keeps the catalogue already in GameResources, whose 16 balls the checks below count on.
    BallShopController& shop = OpenShop(-1);
    auto* pool = shop.previews.Get();
    ASSERT_NE(pool, nullptr);
    ScrollRectSnap* snap = Engine::World::FindObjectOfType<ScrollRectSnap>();
    ASSERT_NE(snap, nullptr);
    ASSERT_EQ(shop.pageToggles.size(), 2u);
    // Textures are counted apart from previews: all 16 balls have a preview, but just the nine on
    // the visible page are drawing.
    EXPECT_EQ(pool->textureCount(), pool->poolSize);
    EXPECT_EQ(pool->previewCount(), 16);
    EXPECT_EQ(pool->drawingCount(), 9);  // page one

    // A finger swipes from right to left across most of the view.
    driver.TouchDown({900, 900});
    driver.Step();
    // Ten moves of 70 units bring the finger from 900 to 200, with a frame after each so the drag
    // is seen as movement. The release at 200 adds no further jump.
    for (int i = 1; i <= 10; ++i) {
        driver.TouchMove({900.0f - 70 * i, 900});
        driver.Step();
    }
    driver.TouchUp({200, 900});
    driver.Step();
    // The target and the toggle change in the frame of the release, before the view has eased over
    // to the page.
    EXPECT_FLOAT_EQ(snap->snapTarget.x, 1.0f);
    EXPECT_EQ(TogglesOn(shop), std::vector<int>{1});
    driver.StepSeconds(2);
    EXPECT_FLOAT_EQ(snap->normalizedPosition().x, 1.0f);
    EXPECT_EQ(PlayerStore::GetLastPlayedBall(), 0);  // a swipe is not a tap
    EXPECT_EQ(pool->drawingCount(), 7);              // page two only: page one gave its textures back
}

}  // namespace
}  // namespace FrontendTest
