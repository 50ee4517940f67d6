// Tab switching, the Back key, the rating prompt and the currency bar of the main menu.
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/menu/CurencyController.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/popups/PopupAskQuit.h"
#include "frontend/popups/PopupAskRate.h"
#include "frontend/shop/Menu_TabShop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerStore.h"
#include "services/Base.h"

namespace FrontendTest {
namespace {

using Tonvale::MainMenu;
using Tonvale::MenuTab;

class MainMenuTest : public FrontendTest {
protected:
    // The services and a one-song catalogue must exist before the scene loads, because the menu is
    // built on top of them. The menu is looked up only after two frames.
    MainMenu& OpenMenu() {
        MakeServices({{1, "Neon Nights", "Pop"}});
        Engine::SceneManager::LoadScene("Main Menu");
        driver.Step(2);
        MainMenu* menu = Engine::World::FindObjectOfType<MainMenu>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // Horizontal offset from the tab's resting place: 0 is in view, and 1080 either way is one
    // full screen width aside.
    static float X(Engine::GameObject* object) { return Engine::RectTransform::Of(*object)->anchoredPosition().x; }
};

TEST_F(MainMenuTest, TabsSlideAwayFromTheSideOfTheirButtonAndARepeatChangesNothing) {
    // A bare stretched rectangle is registered for the settings tab, so the test measures the
    // slide without the real page's content.
    Engine::Resources::RegisterPrefab(
        "Prefabs/Tab_Setting", [](Engine::GameObject& root) { root.AddComponent<Engine::RectTransform>().Stretch(); });
    MainMenu& menu = OpenMenu();
    Engine::GameObject* music = menu.tabs[0].content.Get();
    ASSERT_NE(music, nullptr);

    menu.SwitchTab(MenuTab::SETTING, false);
    Engine::GameObject* setting = menu.tabs[3].content.Get();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(X(setting), 1080);  // comes in from the right
    driver.StepSeconds(0.5f);
    EXPECT_EQ(X(setting), 0);
    // Going from tab 0 to tab 3, the new tab comes from the right, so the old one ends one width
    // to the left and is then switched off.
    EXPECT_EQ(X(music), -1080);
    EXPECT_FALSE(music->activeSelf());
    EXPECT_TRUE(menu.tabs[3].marker->activeSelf());
    EXPECT_FALSE(menu.tabs[0].marker->activeSelf());

    menu.SwitchTab(MenuTab::MUSIC, false);  // 3 → 0: settings leaves to the right, music comes from the left
    // Checked before any frame is stepped: the switch itself must activate the returning tab and
    // place it at its starting edge.
    EXPECT_EQ(X(music), -1080);
    EXPECT_TRUE(music->activeSelf());
    driver.StepSeconds(0.5f);
    EXPECT_EQ(X(music), 0);
    EXPECT_EQ(X(setting), 1080);
    EXPECT_FALSE(setting->activeSelf());

    // Choosing the tab that is already open only logs a message; the tab must stay current and
    // active.
    Engine::LogCapture log;
    menu.SwitchTab(MenuTab::MUSIC, false);
    EXPECT_TRUE(log.Contains("why is the same!"));
    EXPECT_EQ(menu.currentTab, MenuTab::MUSIC);
    EXPECT_TRUE(music->activeSelf());
}

TEST_F(MainMenuTest, MissingTabTemplateLeavesTheTabEmpty) {
    MainMenu& menu = OpenMenu();
    menu.SwitchTab(MenuTab::PROFILE, false);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(menu.tabs[1].content.Get(), nullptr);
    EXPECT_EQ(menu.currentTab, MenuTab::PROFILE);
    EXPECT_FALSE(menu.tabs[0].content->activeSelf());
}

TEST_F(MainMenuTest, BackKeyAsksToQuitOnlyOnTheMusicTab) {
    MainMenu& menu = OpenMenu();
    Engine::LogCapture log;
    driver.PressKey(Engine::KeyCode::Escape);
    driver.Step();
    ASSERT_TRUE(menu.askQuitPopup.IsValid());
    EXPECT_TRUE(log.Contains(Nox("Show Quit")));
    EXPECT_TRUE(menu.askQuitPopup->gameObject().activeSelf());
    // With the popup open, the same key closes it. The second of stepping lets the closing finish
    // before the object is checked as inactive.
    driver.PressKey(Engine::KeyCode::Escape);
    driver.StepSeconds(1);
    EXPECT_TRUE(log.Contains(Nox("Hide Quit")));
    EXPECT_FALSE(menu.askQuitPopup->gameObject().activeSelf());

    menu.SwitchTab(MenuTab::SHOP, false);
    driver.StepSeconds(0.5f);
    // The earlier part already logged "Show Quit", so without this the check below would find that
    // old line.
    log.Clear();
    driver.PressKey(Engine::KeyCode::Escape);
    driver.StepSeconds(0.5f);
    EXPECT_FALSE(log.Contains(Nox("Show Quit")));
    EXPECT_FALSE(menu.askQuitPopup->gameObject().activeSelf());
}

TEST_F(MainMenuTest, RatingPromptAtEverySixthArrivalUntilRated) {
    // A scene holding just a canvas and the menu makes each load one fresh arrival.
    Engine::SceneManager::Register("Menu Only", [](Engine::Scene&) {
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        Engine::GameObject& menu = Engine::GameObject::Create("Main Menu", &canvas.transform());
        menu.AddComponent<MainMenu>();
    });
    // Returns whether the prompt is showing after one more arrival. The popup may not exist at
    // all, so its handle is checked before its object is used.
    auto arrive = [&] {
        Engine::SceneManager::LoadScene("Menu Only");
        driver.Step();
        MainMenu* menu = Engine::World::FindObjectOfType<MainMenu>();
        return menu->askRatePopup.IsValid() && menu->askRatePopup->gameObject().activeSelf();
    };
    std::vector<int> prompted;
    for (int arrival = 1; arrival <= 12; ++arrival)
        if (arrive()) prompted.push_back(arrival);
    // SetUp sets the arrival count to 0, so the first load is arrival 1 and the prompts fall on 6
    // and 12.
    EXPECT_EQ(prompted, (std::vector<int>{6, 12}));

    Tonvale::Base::SetIsRatedMe(true);
    // The range runs up to 18, the next multiple of six, where the prompt would be due again if
    // the player had not rated.
    for (int arrival = 13; arrival <= 18; ++arrival) EXPECT_FALSE(arrive()) << arrival;
}

TEST_F(MainMenuTest, RatingFiveStarsGoesToTheStorePageAndFourOnlyThanks) {
    struct Case {
        int stars;
        bool rated;
    };
    for (const Case c : {Case{4, false}, Case{5, true}}) {
        // The rated flag is stored, so it is cleared for each case to keep one result from
        // deciding the next.
        Tonvale::Base::SetIsRatedMe(false);
        Engine::GameObject* object = Engine::Resources::Instantiate("Prefabs/PopupAskToRate");
        ASSERT_NE(object, nullptr);
        auto* popup = object->GetComponent<Tonvale::PopupAskRate>();
        popup->Show();
        // SetUp replaced the link opener with one that just returns true, so five stars opens no
        // real page here.
        popup->Rate(c.stars);
        EXPECT_EQ(Tonvale::Base::isRatedMe(), c.rated) << c.stars;
        EXPECT_TRUE(popup->thanksPanel->activeSelf());
        EXPECT_FALSE(popup->askPanel->activeSelf());
        // Star images count from 0: four stars light index 3 but not 4, and five light both.
        EXPECT_EQ(popup->starImages[4]->activeSelf(), c.stars == 5);
        EXPECT_TRUE(popup->starImages[3]->activeSelf());
    }
}

TEST_F(MainMenuTest, CurrencyBarFollowsTheStoreAndItsAddButtonsOpenTheShopOnTheCurrencyPage) {
    MainMenu& menu = OpenMenu();
    auto* bar = Engine::World::FindObjectOfType<Tonvale::CurencyController>();
    ASSERT_NE(bar, nullptr);
    // No frame is stepped between these calls and the checks, so the bar must change its text as
    // part of the store change and not in a later update.
    Tonvale::PlayerStore::SetCoins(1234);
    Tonvale::PlayerStore::SetGems(56);
    EXPECT_EQ(bar->coinText->text(), "1234");
    EXPECT_EQ(bar->gemText->text(), "56");
    Engine::LogCapture log;
    bar->OnAddGem_Click();
    // The wanted page travels through a static field of the shop tab, which the bar sets when it
    // asks the menu for the shop.
    EXPECT_EQ(Tonvale::Menu_TabShop::requestedPage, 1);
    EXPECT_EQ(menu.currentTab, MenuTab::SHOP);
    EXPECT_TRUE(log.ContainsSubstring("Button_Click_Add_Gem"));
}

}  // namespace
}  // namespace FrontendTest

namespace FrontendTest {
namespace {

// Every coin of the menu, its shop and profile tabs is the game's one coin picture: no dollar
// glyph, and the pictures all share the one loaded sprite.
TEST_F(MainMenuTest, EveryCoinIsTheOneCoinPicture) {
    MainMenu& menu = OpenMenu();
    // Both tabs are opened before the search, so that their objects are in the world when it runs.
    for (MenuTab tab : {MenuTab::SHOP, MenuTab::PROFILE}) {
        menu.SwitchTab(tab, true);
        driver.Step(2);
    }
    const Engine::UiSprite& coin = Tonvale::NeonUi::CoinSprite();
    // Without a loaded texture, the comparison below could pass by matching null with null.
    ASSERT_NE(coin.texture, nullptr);
    EXPECT_EQ(coin.size(), (Engine::Vector2{256, 256})) << "the picture, not the stand-in disc";
    int coins = 0;
    std::vector<std::string> dollars;
    // Offending texts are collected by object name, so a failure lists them all. Pictures are
    // found by the exact name "Coin", and the minimum count at the end stops the test from passing
    // when none are found.
    Engine::World::ForEachObject([&](Engine::GameObject& object) {
        if (const auto* text = object.GetComponent<Engine::Text>();
            text && text->text().find("\xef\x85\x95") != std::string::npos)
            dollars.push_back(object.name);
        if (const auto* image = object.GetComponent<Engine::Image>(); image && object.name == "Coin") {
            EXPECT_EQ(image->sprite.texture, coin.texture) << object.name;
            ++coins;
        }
    });
    EXPECT_EQ(dollars, std::vector<std::string>{});
    EXPECT_GE(coins, 4) << "the header, the profile's coin row and the shop's exchange offers";
}

}  // namespace
}  // namespace FrontendTest

namespace FrontendTest {
namespace {

// The quests button shares the music header's corner with the ball-shop door; on the shop tab it
// would lie over the page buttons, so only the music tab shows it. The door stays on every tab.
TEST_F(MainMenuTest, TheQuestsButtonShowsOnlyOnTheMusicTab) {
    MainMenu& menu = OpenMenu();
    ASSERT_TRUE(menu.dailyQuestButton.IsValid());
    ASSERT_TRUE(menu.ballShopButton.IsValid());
    // The menu starts on the music tab, and the list ends there, so the button is seen both to
    // disappear and to come back.
    for (MenuTab tab : {MenuTab::SHOP, MenuTab::PROFILE, MenuTab::SETTING, MenuTab::MUSIC}) {
        menu.SwitchTab(tab, true);
        driver.Step(2);
        EXPECT_EQ(menu.dailyQuestButton->gameObject().activeSelf(), tab == MenuTab::MUSIC) << static_cast<int>(tab);
        EXPECT_TRUE(menu.ballShopButton->gameObject().activeSelf()) << static_cast<int>(tab);
    }
}

}  // namespace
}  // namespace FrontendTest
