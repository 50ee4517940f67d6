// The template "Prefabs/Tab_Profile": the profile tab's main page of buttons, the daily-reward page
// (an empty container the daily-gift chain fills) and the player card.
#include <array>

#include "frontend/kit/MenuRows.h"
#include "frontend/kit/NeonUi.h"
#include "frontend/menu/MenuTabPrefabs.h"
#include "frontend/profile/Menu_TabProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"

namespace Tonvale {

using namespace NeonUi;
using MenuRows::MenuRow;

namespace {

// The y of the first row. Counting from 0, row n is built at 80 + n * kRowStep, so "Daily Reward",
// row 3, gets 80 + 3 * kRowStep.
constexpr float kFirstRow = 80;

// Builds the rows from one table, then picks out by name those the tab must reach later and stores
// their handles in it.
void BuildMainPage(Menu_TabProfile& tab, Engine::RectTransform& page) {
    MenuRows::StackRows(page);
    // The name is both the row's object name and the key compared in the loop below, so renaming a
    // row means changing both places.
    struct Line {
        const char* name;
        const char* glyph;
        int caption;  // -1: the free-gem text, filled by the tab
        Engine::Color tint;
        void (Menu_TabProfile::*handler)();
    };
    // The array size must equal the number of entries: a larger one would leave entries with a
    // null name and a null handler, and the loop uses both.
    const std::array<Line, 9> kLines{{
        {"Player Card", kIconCard, 9, kCyan, &Menu_TabProfile::BtnPlayerCard_Clicked},
        {"Leaderboard", kIconBarChart, 42, kGold, &Menu_TabProfile::BtnLeaderboard_Clicked},
        {"Free Gems", kIconPlayCircle, -1, kCyan, &Menu_TabProfile::BtnWatchvideo_Clicked},
        {"Daily Reward", kIconGift, 36, kGold, &Menu_TabProfile::BtnDailyReward_Clicked},
        {"Daily Quest", kIconCheck, 41, kCyan, &Menu_TabProfile::BtnDailyQuest_Clicked},
        {"Sign In", kIconSignIn, 70, kViolet, &Menu_TabProfile::BtnLoginFB_Clicked},
        {"Challenge", kIconTrophy, 71, kPink, &Menu_TabProfile::BtnChallenge_Click},
        {"Fan Page", kIconThumbsUp, 68, kViolet, &Menu_TabProfile::BtnLikeFanpage_Clicked},
        {"More Games", kIconGamepad, 69, kPink, &Menu_TabProfile::BtnMoreGame_Clicked},
    }};
    Engine::Handle<Menu_TabProfile> self(&tab);
    float y = kFirstRow;
    for (const Line& line : kLines) {
        MenuRows::Row row = MenuRow(page.transform(), line.name, y, line.glyph, line.caption, -1, line.tint);
        row.value->SetText(kIconChevronRight);
        // The handler is copied into the lambda because the table is local and line is only a
        // reference into it; both are gone by the time a button is clicked.
        row.button->onClick.Subscribe([self, handler = line.handler] {
            if (Menu_TabProfile* t = self.Get()) (t->*handler)();
        });
        // As a string_view the name is compared by its characters; comparing the raw pointers
        // would not be reliable.
        const std::string_view name = line.name;
        if (name == "Free Gems") {
            // The row and its button are stored separately: the tab hides the row when no videos
            // are left, but only disables the button while a request runs.
            tab.freeGemItem = &row.rect->gameObject();
            tab.freeGemButton = row.button;
            tab.freeGemText = row.caption;
            // The offer's sentence is long in some languages: two lines rather than a tiny one.
            row.caption->wrap = true;
            // Only the height changes: 12 less than the row's, while the width stays as MenuRow
            // made it.
            if (auto* box = Engine::RectTransform::Of(row.caption->gameObject()))
                box->SetSizeDelta({box->sizeDelta().x, MenuRows::kRowHeight - 12});
            // Replaces the chevron that each row was given above.
            row.value->SetText(kIconDiamond);
        } else if (name == "Daily Reward" || name == "Daily Quest") {
            Engine::RectTransform& badge = Box("Badge", row.rect->transform(), {1, 1}, {48, 48}, {-20, -14});
            Engine::Image& dot = badge.gameObject().AddComponent<Engine::Image>();
            dot.sprite = Engine::UiShapes::Disc(48);
            dot.SetColor(kPink);
            // Keeps the dot out of pointer hits, so it does not take taps meant for the row
            // beneath it.
            dot.raycastTarget = false;
            // Both badges look the same; only the quest row also hands over its button, which the
            // quest panel listens to.
            if (name == "Daily Quest") {
                tab.dailyQuestBadge = &badge.gameObject();
                tab.dailyQuestButton = row.button;
            } else {
                tab.dailyRewardBadge = &badge.gameObject();
            }
        } else if (name == "Fan Page") {
            tab.fanpageButton = &row.rect->gameObject();
        } else if (name == "More Games") {
            tab.moreGamesButton = &row.rect->gameObject();
        } else if (name == "Sign In") {
            tab.signInButton = &row.rect->gameObject();
        } else if (name == "Challenge") {
            tab.challengeButton = &row.rect->gameObject();
        }
        // Advances for each row, including those the tab may hide later.
        y += MenuRows::kRowStep;
    }
}

// The container is left empty for the daily gifts. Its last margin, the title's height plus 20,
// keeps it clear of the title.
void BuildDailyRewardPage(Menu_TabProfile& tab, Engine::RectTransform& page) {
    tab.backButton = &MenuRows::SubPageTitle(page, 36);
    tab.dailyRewardContainer = &Fill("Daily Rewards", page.transform(), 40, 40, 40, MenuRows::kTitleHeight + 20);
}

void BuildSecondPage(Menu_TabProfile& tab, Engine::RectTransform& page) {
    tab.backButton2 = &MenuRows::SubPageTitle(page, 9);
    Engine::RectTransform& avatar = Box("Avatar", page.transform(), {0.5f, 1}, {220, 220}, {0, -290});
    Engine::Image& disc = avatar.gameObject().AddComponent<Engine::Image>();
    disc.sprite = Engine::UiShapes::Disc(220);
    disc.SetColor(kViolet.WithAlpha(0.5f));
    Icon(Fill("Icon", avatar.transform()), kIconUser, 120, Engine::Color::White());
    // Created empty; the tab writes the player's name when it opens this page.
    tab.playerNameText = &Label(Box("Name", page.transform(), {0.5f, 1}, {900, 90}, {0, -460}), "", 52, kPink);
    tab.playerNameText->bold = true;
    struct Stat {
        const char* name;
        const char* glyph;
        int caption;
        Engine::Color tint;
        // A pointer to member naming the tab's handle that receives this row's value label.
        Engine::Handle<Engine::Text> Menu_TabProfile::*value;
    };
    const std::array<Stat, 4> kStats{{
        {"Coins", kIconCoin, 23, kGold, &Menu_TabProfile::coinsText},
        {"Gems", kIconDiamond, 24, kCyan, &Menu_TabProfile::gemsText},
        {"Three Stars", kIconStar, 122, kGold, &Menu_TabProfile::threeStarText},
        {"Played", kIconMusic, 123, kPink, &Menu_TabProfile::playedText},
    }};
    // The name box sits at 460 and is 90 tall, so rows starting at 600 leave room below it.
    float y = 600;
    for (const Stat& stat : kStats) {
        MenuRows::Row row = MenuRow(page.transform(), stat.name, y, stat.glyph, stat.caption, -1, stat.tint);
        // The stats reuse the menu's button rows but are only for display, so they must not react
        // to taps.
        row.button->interactable = false;
        // The member pointer picks the target: the "Coins" row stores its label in tab.coinsText,
        // which the tab fills later.
        tab.*stat.value = row.value;
        y += MenuRows::kRowStep;
    }
}

}  // namespace

// The component is added before the pages are built, because the page builders write their handles
// into it.
void BuildTabProfile(Engine::GameObject& root) {
    Engine::RectTransform::Ensure(root).Stretch();
    Menu_TabProfile& tab = root.AddComponent<Menu_TabProfile>();
    // Each entry joins a page's object name, the tab's handle for it and the function that fills
    // it. The entries follow the order of the Page enum.
    const std::array<MenuRows::PageLayout<Menu_TabProfile>, Menu_TabProfile::kPageCount> kPages{{
        {"Main Page", &Menu_TabProfile::mainPage, BuildMainPage},
        {"Daily Reward Page", &Menu_TabProfile::dailyRewardPage, BuildDailyRewardPage},
        {"Second Page", &Menu_TabProfile::secondPage, BuildSecondPage},
    }};
    MenuRows::BuildPages<Menu_TabProfile>(root, tab, kPages);
}

// Ties each template path to its builder; it has to run before either template is requested by
// path.
void RegisterMenuTabPrefabs() {
    Engine::Resources::RegisterPrefab("Prefabs/Tab_Profile", BuildTabProfile);
    Engine::Resources::RegisterPrefab("Prefabs/Tab_Setting", BuildTabSetting);
}

}  // namespace Tonvale
