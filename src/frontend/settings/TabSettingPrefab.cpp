// The template "Prefabs/Tab_Setting": the settings tab's main page of rows and its language, help,
// notices and audio-timing pages.
#include <array>

#include "frontend/kit/MenuRows.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/menu/MenuTabPrefabs.h"
#include "frontend/settings/CalibrationPage.h"
#include "frontend/settings/HelpHop.h"
#include "frontend/settings/Menu_TabSetting.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"

namespace Tonvale {

using namespace NeonUi;
using MenuRows::MenuRow;

namespace {

constexpr float kFirstRow = 80;  // centre of the first row below the page top

// Stacks eleven rows from the top down, handing each row's button, and where needed its icon and
// value text, to the tab. The on/off words are not written here; the tab's Relabel sets them when
// it is enabled.
void BuildMainPage(Menu_TabSetting& tab, Engine::RectTransform& page) {
    MenuRows::StackRows(page);
    struct SwitchLine {
        const char* name;
        const char* glyph;
        int caption;
        Engine::Color tint;
    };
    // Sound, music, then the comfort switches, in Comfort order.
    constexpr std::array<SwitchLine, 5> kSwitches{{
        {"Sound", kIconVolumeUp, 48, kCyan},
        {"Music", kIconMusic, 6, kPink},
        {"Vibration", kIconMobile, 49, kVioletText},
        {"Reduced Flashing", kIconBolt, 107, kGold},
        {"High Contrast", kIconAdjust, 108, kCyan},
    }};
    float y = kFirstRow;
    // y moves on together with i and keeps its value after the loop: five switches leave it at 80
    // plus five row steps, where the language row goes.
    for (size_t i = 0; i < kSwitches.size(); ++i, y += MenuRows::kRowStep) {
        const SwitchLine& line = kSwitches[i];
        MenuRows::Row row = MenuRow(page.transform(), line.name, y, line.glyph, line.caption, -1, line.tint);
        if (i == 0) {
            tab.soundButton = row.button;
            tab.soundIcon = row.icon;
            tab.soundLabel = row.value;
            tab.soundOnSprite = kIconVolumeUp;
            tab.soundOffSprite = kIconVolumeOff;
        } else if (i == 1) {
            tab.musicButton = row.button;
            tab.musicIcon = row.icon;
            tab.musicLabel = row.value;
            tab.musicOnSprite = kIconMusic;
            tab.musicOffSprite = kIconBan;
        } else {
            // Sound and music have fields of their own, so comfort rows start at index 2: row 2
            // fills entry 0, row 4 entry 2. A further switch needs a larger comfortSwitches and a
            // matching rule in the tab.
            Menu_TabSetting::Switch& s = tab.comfortSwitches[i - 2];
            s.button = row.button;
            s.icon = row.icon;
            s.label = row.value;
            // The on glyph is the one the row was built with. Music and the comfort switches share
            // one off glyph, while sound has its own.
            s.onSprite = line.glyph;
            s.offSprite = kIconBan;
        }
    }
    MenuRows::Row language = MenuRow(page.transform(), "Language", y, kIconGlobe, 50, -1, kVioletText);
    tab.languageButton = language.button;
    tab.languageLabel = language.value;
    y += MenuRows::kRowStep;

    struct ActionLine {
        const char* name;
        const char* glyph;
        int caption;
        Engine::Color tint;
        // A pointer to member lets the loop below store each row's button in the right field of
        // the tab.
        Engine::Handle<Engine::Button> Menu_TabSetting::*button;
    };
    const std::array<ActionLine, 5> kActions{{
        {"Audio Timing", kIconClock, 109, kGold, &Menu_TabSetting::timingButton},
        {"Help", kIconQuestion, 55, kCyan, &Menu_TabSetting::helpButton},
        {"Legal Notice", kIconFileText, 52, kMuted, &Menu_TabSetting::noticeButton},
        {"Rate", kIconStar, 54, kGold, &Menu_TabSetting::rateButton},
        {"Policy", kIconLock, 53, kMuted, &Menu_TabSetting::policyButton},
    }};
    for (const ActionLine& line : kActions) {
        MenuRows::Row row = MenuRow(page.transform(), line.name, y, line.glyph, line.caption, -1, line.tint);
        // These rows have no state to show, so the value text holds an arrow glyph instead.
        row.value->SetText(kIconChevronRight);
        row.value->fontSize = 36;
        tab.*line.button = row.button;
        y += MenuRows::kRowStep;
    }
}

// Runs once for the template and again for each real language line, through the tab's
// buildLanguageItem. The tab looks up the child named "Check" and the item's first text, so both
// must keep their place here.
void BuildLanguageItem(Engine::GameObject& item) {
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(item);
    rect.Place({0.5f, 1}, {Menu_TabSetting::kLanguageCell.x, Menu_TabSetting::kLanguageCell.y});
    // With the pivot in the middle, the positions the tab sets are cell centres: a first row at
    // -84 with half a height of 64 leaves 20 units free above it.
    rect.SetPivot({0.5f, 0.5f});
    MakeButton(rect, kCell, kViolet.WithAlpha(0.7f), 30);
    Label(Box("Label", rect.transform(), {0, 0.5f}, {330, 80}, {195, 0}), "", 40, Engine::Color::White(), false);
    Engine::RectTransform& check = Box("Check", rect.transform(), {1, 0.5f}, {70, 70}, {-55, 0});
    Engine::Image& disc = check.gameObject().AddComponent<Engine::Image>();
    disc.sprite = Engine::UiShapes::Disc(70);
    disc.SetColor(kCyan);
    // The mark lies on the line's button and must not catch the taps meant for it.
    disc.raycastTarget = false;
    Icon(Fill("Mark", check.transform()), kIconCheck, 40, Engine::Color::Hex(0x120a2e));
    // Hidden until the tab compares the line's name with the current language.
    check.gameObject().SetActive(false);
}

void BuildLanguagePage(Menu_TabSetting& tab, Engine::RectTransform& page) {
    tab.backButton1 = &MenuRows::SubPageTitle(page, 50);
    Engine::RectTransform& list = Fill("Languages", page.transform(), 0, 0, 0, MenuRows::kTitleHeight);
    // The tab creates its language lines under this template's parent, so the template's place in
    // the tree decides where the list appears.
    Engine::GameObject& itemTemplate = Engine::GameObject::Create("Language Item Template", &list.transform());
    BuildLanguageItem(itemTemplate);
    tab.languageItemTemplate = &itemTemplate;
    // The tab gets the builder itself, because it builds each line anew rather than cloning the
    // template.
    tab.buildLanguageItem = BuildLanguageItem;
}

void BuildHelpPage(Menu_TabSetting& tab, Engine::RectTransform& page) {
    tab.backButton2 = &MenuRows::SubPageTitle(page, 55);
    Engine::RectTransform& picture = Box("Picture", page.transform(), {0.5f, 1}, {960, 380}, {0, -340});
    Panel(picture, kPanel, 40);
    HelpHop& hop = picture.gameObject().AddComponent<HelpHop>();
    // Tile centres lie at -330, -110, 110 and 330, even about the middle of the picture. At 170
    // wide they leave gaps of 50. Another number of tiles needs a new start value to stay centred.
    for (size_t i = 0; i < hop.tiles.size(); ++i) {
        Engine::RectTransform& tile = Box("Tile", picture.transform(), {0.5f, 0.5f}, {170, 44},
                                          {-330.0f + 220 * static_cast<float>(i), -90});
        Glow(Box("Glow", tile.transform(), {0.5f, 0.5f}, {210, 84}), kCyan.WithAlpha(0.5f), 20);
        Panel(tile, kCyan, 14);
        hop.tiles[i] = &tile;
    }
    Engine::RectTransform& ball = Box("Ball", picture.transform(), {0.5f, 0.5f}, {70, 70});
    Engine::Image& disc = ball.gameObject().AddComponent<Engine::Image>();
    disc.sprite = Engine::UiShapes::Disc(70);
    disc.SetColor(kPink);
    hop.ball = &ball;
    float y = 600;
    // The five text rows sit at 600, 750, 900, 1050 and 1200 below the page top; boxes 130 high at
    // steps of 150 leave 20 between them.
    for (int row : {117, 118, 119, 120, 121}) {
        Engine::Text& text = Localised(Box("Line", page.transform(), {0.5f, 1}, {940, 130}, {0, -y}), row, 36,
                                       Engine::Color::White(), false);
        text.wrap = true;
        // Wrapping and best fit work together, so a longer translation can use more lines and a
        // smaller size within the same box.
        text.bestFit = true;
        text.overflow = Engine::TextOverflow::Overflow;
        y += 150;
    }
}

void BuildNoticeLine(Engine::GameObject& item) {
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(item);
    // The height must agree with the list's defaultItemHeight of 34 below.
    rect.Place({0.5f, 1}, {1000, 34});
    Engine::Text& text = Label(Fill("Text", rect.transform(), 24, 0, 24, 0), "", 24, kMuted, false);
    // The notices are shown as packaged, so this text keeps its language whatever the interface
    // uses.
    text.language = "en";
}

void BuildNoticePage(Menu_TabSetting& tab, Engine::RectTransform& page) {
    tab.backButton3 = &MenuRows::SubPageTitle(page, 52);
    Engine::RectTransform& view = Fill("Scroll View", page.transform(), 40, 20, 40, MenuRows::kTitleHeight + 10);
    Panel(view, kPanel, 30);
    // Clips the lines that scroll beyond the panel.
    view.gameObject().AddComponent<Engine::RectMask>();
    Engine::ScrollRect& scroll = view.gameObject().AddComponent<Engine::ScrollRect>();
    Engine::RectTransform& content = Box("Content", view.transform(), {0.5f, 1}, {1000, 10});
    // With the pivot on the top edge, a change in height extends the content downwards and the
    // first line stays where it is.
    content.SetPivot({0.5f, 1});
    scroll.content = &content;
    Engine::RecyclingListView& list = view.gameObject().AddComponent<Engine::RecyclingListView>();
    list.paddingTop = 20;
    list.paddingBottom = 40;
    list.defaultItemHeight = 34;
    // The tab asks for its lines by this same constant, so the registered name and the requested
    // one cannot drift apart.
    list.RegisterTemplate(std::string(Menu_TabSetting::kNoticeLineTemplate), BuildNoticeLine);
    tab.noticeList = &list;
}

// A row of 0 or more takes the caption from the text table and ignores text; a negative row shows
// text as given. Start passes "" with 112, Minus passes "-5" with -1.
Engine::Button& SmallButton(Engine::Transform& parent, const char* name, Engine::Vector2 at, Engine::Vector2 size,
                            Engine::Color tint, const char* text, int row) {
    Engine::RectTransform& rect = Box(name, parent, {0.5f, 1}, size, at);
    Engine::Button& button = MakeButton(rect, kViolet.WithAlpha(0.4f), tint, static_cast<int>(size.y / 2));
    Engine::RectTransform& label = Fill("Label", rect.transform(), 10, 0, 10, 0);
    if (row >= 0)
        Localised(label, row, 40, Engine::Color::White()).bold = true;
    else {
        Engine::Text& sign = Label(label, text, 40, Engine::Color::White());
        sign.bold = true;
        sign.direction = Engine::TextDirection::LeftToRight;  // "+5" in any language
    }
    return button;
}

// The tab keeps just the back button of this page. The other controls are handed to a
// CalibrationPage component on the page object, and its instruction, count, offset and spread
// texts are left empty here.
void BuildTimingPage(Menu_TabSetting& tab, Engine::RectTransform& page) {
    tab.backButton4 = &MenuRows::SubPageTitle(page, 109);
    CalibrationPage& calibration = page.gameObject().AddComponent<CalibrationPage>();
    Engine::RectTransform& area = Box("Tap Area", page.transform(), {0.5f, 1}, {960, 660}, {0, -480});
    Panel(area, kCell, 40);
    Engine::Text& instruction = Label(Box("Instruction", area.transform(), {0.5f, 1}, {900, 130}, {0, -80}), "", 38,
                                      Engine::Color::White());
    instruction.wrap = true;
    calibration.instructionText = &instruction;
    Engine::RectTransform& tile = Box("Flash Tile", area.transform(), {0.5f, 0.5f}, {300, 300}, {0, -10});
    // The tile starts as a faint tint, at 0.15 opacity, and the page keeps the panel so that its
    // look can be changed later.
    calibration.flashTile = &Panel(tile, kCyan.WithAlpha(0.15f), 40);
    Localised(Box("Tap Here", area.transform(), {0.5f, 0}, {600, 70}, {0, 110}), 124, 34, kMuted);
    calibration.countText = &Label(Box("Count", area.transform(), {0.5f, 0}, {400, 60}, {0, 45}), "", 32, kCyan);

    calibration.startButton = &SmallButton(page.transform(), "Start", {0, -900}, {420, 110}, kPink, "", 112);
    calibration.offsetText = &Label(Box("Offset", page.transform(), {0.5f, 1}, {900, 80}, {0, -1010}), "", 48, kGold);
    calibration.offsetText->bold = true;
    calibration.spreadText = &Label(Box("Spread", page.transform(), {0.5f, 1}, {900, 60}, {0, -1080}), "", 34, kMuted);
    // Minus and plus mirror each other at 330 either side of the reset button. With widths of 220
    // and 340 that leaves 50 units between neighbours.
    calibration.minusButton = &SmallButton(page.transform(), "Minus", {-330, -1200}, {220, 110}, kCyan, "-5", -1);
    calibration.resetButton = &SmallButton(page.transform(), "Reset", {0, -1200}, {340, 110}, kViolet, "", 113);
    calibration.plusButton = &SmallButton(page.transform(), "Plus", {330, -1200}, {220, 110}, kCyan, "+5", -1);
}

}  // namespace

void BuildTabSetting(Engine::GameObject& root) {
    Engine::RectTransform::Ensure(root).Stretch();
    // The component must exist before the pages are built, since the page builders write their
    // handles into it.
    Menu_TabSetting& tab = root.AddComponent<Menu_TabSetting>();
    // Each entry joins a page's object name, the tab field that will hold it and the function that
    // fills it. ShowPage picks pages through those fields, so a new page needs an entry here, a
    // field, a Page value and a higher kPageCount.
    const std::array<MenuRows::PageLayout<Menu_TabSetting>, Menu_TabSetting::kPageCount> kPages{{
        {"Main Page", &Menu_TabSetting::mainPage, BuildMainPage},
        {"Language Page", &Menu_TabSetting::languagePage, BuildLanguagePage},
        {"Help Page", &Menu_TabSetting::helpPage, BuildHelpPage},
        {"Notice Page", &Menu_TabSetting::noticePage, BuildNoticePage, false},
        {"Timing Page", &Menu_TabSetting::timingPage, BuildTimingPage},
    }};
    MenuRows::BuildPages<Menu_TabSetting>(root, tab, kPages);
}

}  // namespace Tonvale
