// The settings tab: its switches, the language list, the pages and the Back key, the policy link
// and the third-party notices.
#include <algorithm>
#include <string>
#include <vector>

#include "frontend/TabFixture.h"
#include "frontend/popups/PopupAskQuit.h"
#include "frontend/settings/Menu_TabSetting.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"
#include "player/GameConfig.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SoundController.h"

namespace FrontendTest {
namespace {

using Tonvale::Localization;
using Tonvale::Menu_TabSetting;
using Tonvale::PlayerStore;

// Works the settings tab through its buttons, its pages and the Escape key, and follows each
// change to the places it must reach: the labels on the tab, the stored player settings, and the
// running sound controller or the menu around it. Sub-pages open from the main page and lead back
// to it, sliding for a moment, so the tests step time before they check where things ended up. The
// language lines and the notices are filled in when their pages are opened. The last test needs no
// menu and feeds the line wrapping directly.
class SettingTabTest : public TabTest {
protected:
    Menu_TabSetting& Open() { return OpenTab<Menu_TabSetting>(Tonvale::MenuTab::SETTING); }
    static Engine::GameObject* Page(const Engine::Handle<Engine::RectTransform>& page) { return &page->gameObject(); }
    static std::string Text(const Engine::Handle<Engine::Text>& label) { return label->text(); }
    // Tells whether a language's line shows its check mark. A line without a "Check" child counts
    // as unchecked.
    static bool Checked(Menu_TabSetting& tab, const std::string& language) {
        Engine::Transform* check = tab.languageItems.at(language)->transform().Find("Check");
        return check && check->gameObject().activeSelf();
    }
};

TEST_F(SettingTabTest, LanguagePageIsBuiltOnceWithSixteenLinesEachInItsOwnLanguage) {
    MakeServices({{1, "Neon Nights", "Pop"}});
    Localization::SetLanguage("Korean");
    Menu_TabSetting& tab = Open();
    // Opened, left and opened again on purpose: a page that built its lines on each visit would
    // now hold 32 of them.
    tab.ShowPage(Menu_TabSetting::LANGUAGE);
    driver.StepSeconds(0.5f);
    tab.ShowPage(Menu_TabSetting::MAIN);
    driver.StepSeconds(0.5f);
    tab.ShowPage(Menu_TabSetting::LANGUAGE);
    driver.StepSeconds(0.5f);

    ASSERT_EQ(tab.languageItems.size(), 16u);
    Engine::Transform* list = tab.languageItemTemplate->transform().parent();
    EXPECT_EQ(list->childCount(), 17);  // the sixteen lines and the hidden template
    EXPECT_FALSE(tab.languageItemTemplate->activeSelf());
    // Names as they must appear in their own script, whatever language is in use; here it is
    // Korean.
    struct OwnName {
        const char* language;
        const char* name;
    };
    for (const OwnName c : {OwnName{"English", "English"}, OwnName{"Japanese", "日本語"}, OwnName{"Persian", "فارسی"},
                            OwnName{"Hindi", "हिन्दी"}, OwnName{"Chinese_Traditional", "繁體中文"}}) {
        Engine::GameObject* line = tab.languageItems.at(c.language).Get();
        ASSERT_NE(line, nullptr) << c.language;
        EXPECT_TRUE(line->activeSelf());
        EXPECT_EQ(line->GetComponentInChildren<Engine::Text>()->text(), c.name) << c.language;
    }
    // Counting over all lines catches a second mark that a look at the Korean line alone would
    // miss.
    int checked = 0;
    for (const auto& [language, line] : tab.languageItems) checked += Checked(tab, language) ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(Checked(tab, "Korean"));
    // Every name on the page's reading side, Persian's right-to-left script too.
    for (const auto& [language, line] : tab.languageItems)
        EXPECT_EQ(line->GetComponentInChildren<Engine::Text>()->alignment, Engine::HorizontalAlignment::Left)
            << language;
}

TEST_F(SettingTabTest, TappingALanguageSetsAndStoresItAndTheLanguageInUseRaisesLanguageChangedAgain) {
    Menu_TabSetting& tab = Open();
    int raised = 0;
    // The event is static and outlives this test, while the handler refers to a local counter. The
    // token is kept so that the handler can be removed before the counter goes.
    const Engine::EventToken token = Menu_TabSetting::LanguageChanged.Subscribe([&] { ++raised; });
    tab.ShowPage(Menu_TabSetting::LANGUAGE);
    driver.StepSeconds(0.5f);
    Engine::LogCapture log;

    // Choosing the current language is not treated as a no-op: the event must still be raised
    // once.
    tab.languageItems.at("English")->GetComponent<Engine::Button>()->onClick.Raise();  // already in use
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_TRUE(Checked(tab, "English"));

    tab.languageItems.at("Japanese")->GetComponent<Engine::Button>()->onClick.Raise();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Localization::CurrentLanguage(), "Japanese");
    // Reads the preference itself, so the choice is known to be stored and not only held in
    // memory.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Localization::DEFAULT_LANGUAGE, ""), "Japanese");
    EXPECT_TRUE(Checked(tab, "Japanese"));
    EXPECT_FALSE(Checked(tab, "English"));
    EXPECT_TRUE(log.ContainsSubstring("Button_Click_Setting_SelectLanguage_Japanese"));
    // The menu relabels its settings tab button, the switches speak the new language.
    EXPECT_EQ(menu_->settingTabCaption->text(), Localization::Text(7, "Japanese"));
    // The expected text is asked for in Japanese by name, so it does not depend on the language
    // that is current.
    EXPECT_EQ(Text(tab.soundLabel), Localization::Text(60, "Japanese"));
    Menu_TabSetting::LanguageChanged.Unsubscribe(token);
}

TEST_F(SettingTabTest, BackDoesNothingOnTheMainPageAndReturnsFromEverySubPage) {
    Menu_TabSetting& tab = Open();
    // Escape on the main page has nothing to return from, so page, visibility and position must
    // all stay as they were.
    driver.PressKey(Engine::KeyCode::Escape);
    driver.StepSeconds(0.5f);
    EXPECT_EQ(tab.currentPage, Menu_TabSetting::MAIN);
    EXPECT_TRUE(Page(tab.mainPage)->activeSelf());
    EXPECT_EQ(tab.mainPage->anchoredPosition().x, 0);

    // What differs between the sub-pages. Each has its own button to open it and its own button to
    // go back, so one loop can run them all.
    struct SubPage {
        int page;
        Engine::Handle<Engine::RectTransform> Menu_TabSetting::*rect;
        Engine::Handle<Engine::Button> Menu_TabSetting::*opener;
        Engine::Handle<Engine::Button> Menu_TabSetting::*back;
    };
    const SubPage pages[] = {
        {Menu_TabSetting::LANGUAGE, &Menu_TabSetting::languagePage, &Menu_TabSetting::languageButton,
         &Menu_TabSetting::backButton1},
        {Menu_TabSetting::HELP, &Menu_TabSetting::helpPage, &Menu_TabSetting::helpButton,
         &Menu_TabSetting::backButton2},
        {Menu_TabSetting::NOTICE, &Menu_TabSetting::noticePage, &Menu_TabSetting::noticeButton,
         &Menu_TabSetting::backButton3},
        {Menu_TabSetting::TIMING, &Menu_TabSetting::timingPage, &Menu_TabSetting::timingButton,
         &Menu_TabSetting::backButton4},
    };
    for (const SubPage& p : pages) {
        // Each page is opened twice, to be left once by the key and once by its own button. The
        // second opening also shows that the first return left the tab usable.
        for (bool byKey : {true, false}) {
            Press(tab.*p.opener);
            // Read before any time has passed, so this is the start of the slide. After half a
            // second the page has to be at 0.
            EXPECT_EQ(Page(tab.*p.rect)->GetComponent<Engine::RectTransform>()->anchoredPosition().x, 1080) << p.page;
            driver.StepSeconds(0.5f);
            EXPECT_EQ(tab.currentPage, p.page);
            EXPECT_FALSE(Page(tab.mainPage)->activeSelf()) << p.page;
            EXPECT_EQ((tab.*p.rect)->anchoredPosition().x, 0) << p.page;
            if (byKey)
                driver.PressKey(Engine::KeyCode::Escape);
            else
                Press(tab.*p.back);
            driver.StepSeconds(0.5f);
            EXPECT_EQ(tab.currentPage, Menu_TabSetting::MAIN) << p.page << (byKey ? " key" : " button");
            EXPECT_TRUE(Page(tab.mainPage)->activeSelf());
            EXPECT_FALSE(Page(tab.*p.rect)->activeSelf()) << p.page;
        }
    }
    // The quit question belongs to the music tab only.
    EXPECT_FALSE(menu_->askQuitPopup.IsValid() && menu_->askQuitPopup->gameObject().activeSelf());
}

TEST_F(SettingTabTest, SwitchesReachTheSoundControllerAndSurviveARestart) {
    Menu_TabSetting& tab = Open();
    Tonvale::SoundController* sound = Tonvale::SoundController::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(Text(tab.soundLabel), "On");
    // The icons are text labels too, so a sprite here is the string such a label shows.
    EXPECT_EQ(Text(tab.soundIcon), tab.soundOnSprite);

    Press(tab.soundButton);
    EXPECT_FALSE(PlayerStore::IsSoundOn());
    // The stored setting and the live controller are checked separately, since a switch has to
    // change both.
    EXPECT_TRUE(sound->effectsMuted);
    EXPECT_EQ(Text(tab.soundLabel), "Off");
    EXPECT_EQ(Text(tab.soundIcon), tab.soundOffSprite);

    auto menuMusic = [] { return Engine::AudioClip::Load(std::string(BB_ASSETS_DIR) + "/sounds/Menu_Music.wav"); };
    sound->PlayMusic(menuMusic(), "Menu_Music");
    // The music has to be playing first, or the checks on fading out would pass on silence.
    ASSERT_TRUE(sound->IsMusicPlaying());
    Press(tab.musicButton);
    EXPECT_FALSE(PlayerStore::IsMusicOn());
    EXPECT_EQ(Text(tab.musicLabel), "Off");
    // Stops in the middle of the fade, where the volume must lie strictly between zero and full.
    // After 0.45 seconds in all the fade is over and the music has stopped.
    driver.StepSeconds(0.15f);
    EXPECT_GT(sound->musicSource.Volume(), 0.0f);  // fading, not cut
    EXPECT_LT(sound->musicSource.Volume(), sound->musicVolume);
    driver.StepSeconds(0.3f);
    EXPECT_EQ(sound->musicSource.Volume(), 0.0f);
    EXPECT_FALSE(sound->IsMusicPlaying());

    // One press turns each switch over from its starting value: vibration goes off, reduced
    // flashing and high contrast go on.
    for (const Menu_TabSetting::Switch& s : tab.comfortSwitches) Press(s.button);
    EXPECT_FALSE(PlayerStore::IsVibrationOn());
    EXPECT_TRUE(PlayerStore::IsReducedFlashing());
    EXPECT_TRUE(PlayerStore::IsHighContrastTiles());
    EXPECT_EQ(Text(tab.comfortSwitches[Menu_TabSetting::VIBRATION].label), "Off");
    EXPECT_EQ(Text(tab.comfortSwitches[Menu_TabSetting::HIGH_CONTRAST].label), "On");

    // A restart: the in-memory copies are gone, the store answers; a new sound controller mutes.
    PlayerStore::ForgetCachedValues();
    EXPECT_FALSE(PlayerStore::IsSoundOn());
    EXPECT_FALSE(PlayerStore::IsMusicOn());
    EXPECT_FALSE(PlayerStore::IsVibrationOn());
    EXPECT_TRUE(PlayerStore::IsReducedFlashing());
    EXPECT_TRUE(PlayerStore::IsHighContrastTiles());
    // The old controller is destroyed and a frame passes before a new one is made, so that the new
    // one becomes the instance.
    Engine::GameObject::Destroy(sound->gameObject());
    driver.Step();
    Engine::GameObject::Create("Sound Controller").AddComponent<Tonvale::SoundController>();
    driver.Step();
    // From here on the instance is asked for again each time, because the local pointer still
    // refers to the destroyed controller.
    Tonvale::SoundController::Instance()->PlayMusic(menuMusic(), "Menu_Music");
    EXPECT_TRUE(Tonvale::SoundController::Instance()->effectsMuted);
    // Starting a track while music is switched off must stay silent; the new controller knows the
    // setting only from the store.
    EXPECT_EQ(Tonvale::SoundController::Instance()->musicSource.Volume(), 0.0f);

    // Music back on fades in from silence.
    Press(tab.musicButton);
    driver.StepSeconds(0.5f);
    EXPECT_TRUE(Tonvale::SoundController::Instance()->IsMusicPlaying());
    EXPECT_FLOAT_EQ(Tonvale::SoundController::Instance()->musicSource.Volume(),
                    Tonvale::SoundController::Instance()->musicVolume);
}

TEST_F(SettingTabTest, PolicyButtonIsHiddenWithoutALinkAndOpensItWhenSet) {
    Menu_TabSetting& tab = Open();
    struct Case {
        const char* link;
        bool shown;
    };
    // The empty link comes a second time to show that the button is hidden again and does not
    // merely start out hidden.
    for (const Case c : {Case{"", false}, Case{"https://policy.example/privacy", true}, Case{"", false}}) {
        Tonvale::GameResources::Instance()->policyUrl = c.link;
        menu_->SwitchTab(Tonvale::MenuTab::MUSIC, false);  // the tab reads the link each time it is shown
        driver.StepSeconds(0.5f);
        menu_->SwitchTab(Tonvale::MenuTab::SETTING, false);
        driver.StepSeconds(0.5f);
        EXPECT_EQ(tab.policyButton->gameObject().activeSelf(), c.shown) << c.link;
        opened_.clear();
        // Pressed in the hidden state too, where nothing may be opened.
        Press(tab.policyButton);
        EXPECT_EQ(opened_, c.shown ? std::vector<std::string>{c.link} : std::vector<std::string>{}) << c.link;
    }
}

TEST_F(SettingTabTest, NoticesPageListsThePackagedNoticesOfEveryShippedPart) {
    Menu_TabSetting& tab = Open();
    EXPECT_TRUE(tab.noticeLines.empty());  // read on first opening only
    Press(tab.noticeButton);
    driver.StepSeconds(0.5f);
    // Asserted first, so that a missing or nearly empty notices text stops the test here and does
    // not fail once for each heading below.
    ASSERT_GT(tab.noticeLines.size(), 1000u);
    for (const char* heading :
         {"== SDL2 ==", "== FreeType ==", "== HarfBuzz ==", "== FriBidi ==", "== libunibreak ==", "== libsndfile ==",
          "== Vorbis ==", "== FLAC ==", "== Opus ==", "== libcurl ==", "== OpenSSL ==", "== SQLite ==",
          "== nlohmann/json ==", "== Noto Sans fonts ==", "== Font Awesome =="})
        EXPECT_NE(std::find(tab.noticeLines.begin(), tab.noticeLines.end(), heading), tab.noticeLines.end()) << heading;
    // The limit is compared with the size in bytes, so a line with accented letters holds fewer
    // letters than columns.
    for (const std::string& line : tab.noticeLines) EXPECT_LE(line.size(), Menu_TabSetting::kNoticeColumns) << line;
    // The list recycles its rows, so this counts the rows that exist at the moment and not the
    // lines of text.
    EXPECT_GT(tab.noticeList->liveItemCount(), 10);
}

// A plain test without the fixture: the wrapping is a static function and needs neither a menu nor
// an open tab.
TEST(NoticeLines, LongLinesWrapAtASpaceAndNeverInsideALetter) {
    struct Case {
        const char* text;
        size_t columns;
        std::vector<std::string> lines;
    };
    // At 9 columns "one two" takes 7 bytes and " three" would make it 13, so the line breaks at
    // the space; "three four" is 10 and breaks as well. Twelve letters without a space are cut
    // into 5, 5 and 2. At 5 columns two accented letters fill 4 bytes, and the fifth byte would
    // split the next one, so the cut comes early. A carriage return before the line end is
    // dropped, and an empty line is kept.
    const Case cases[] = {
        {"short\nlines\r\nstay", 10, {"short", "lines", "stay"}},
        {"one two three four", 9, {"one two", "three", "four"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"ééééé", 5, {"éé", "éé", "é"}},  // two bytes a letter
        {"a\n\nb", 10, {"a", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Menu_TabSetting::NoticeLines(c.text, c.columns), c.lines) << c.text;
}

}  // namespace
}  // namespace FrontendTest
