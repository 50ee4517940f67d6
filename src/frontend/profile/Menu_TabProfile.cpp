/*
 * Runs the profile tab: which of its three pages is showing, which rows are visible and what a tap
 * on a row does. Awake fills in missing links and wires the back buttons; OnEnable depends on
 * those links when it resets the tab to its main page. Page changes go through ShowPage, which
 * also refreshes the data of the page it opens. The free-gem row is the one asynchronous path: its
 * button stays disabled from the request until an answer comes back.
 */
#include "frontend/profile/Menu_TabProfile.h"

#include "frontend/menu/TabPages.h"
#include "frontend/popups/Notice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/GameData.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SongUserState.h"
#include "player/SoundController.h"
#include "services/Base.h"
#include "services/LogEventController.h"
#include "services/ads/PopupLoadingAds.h"

namespace Tonvale {

namespace {

// Exists is asked before Instance, so callers get null when there are no resources and have to
// handle that case.
GameResources* Resources() { return GameResources::Exists() ? GameResources::Instance() : nullptr; }

void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const Engine::Handle<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* l = label.Get()) l->SetText(text);
}

// "{0}" (the first placeholder) replaced by value.
std::string FillFirst(std::string text, const std::string& value) {
    // Three is the length of the placeholder. "Get {0} gems" with "10" becomes "Get 10 gems"; a
    // text without a placeholder comes back unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

// The event is logged even when sound is false or there is no sound controller.
void Menu_TabProfile::Click(std::string_view event, bool sound) {
    if (SoundController* s = SoundController::Instance(); s && sound) s->PlayEffect("Button_Click");
    LogEventController::LogEvent(event, "");
}

void Menu_TabProfile::Awake() {
    // The links are the build's, unless the template set its own.
    if (GameResources* resources = Resources()) {
        if (fanpageLink.empty()) fanpageLink = resources->fanpageUrl;
        if (moreGamesLink.empty()) moreGamesLink = resources->moreGamesUrl;
    }
    Engine::Handle<Menu_TabProfile> self(this);
    // Both sub-pages have their own back button with the same action. The subscriber holds a
    // handle and resolves it at each click, so a click does nothing once the tab no longer
    // resolves.
    for (const Engine::Handle<Engine::Button>* back : {&backButton, &backButton2})
        if (Engine::Button* b = back->Get())
            b->onClick.Subscribe([self] {
                if (Menu_TabProfile* tab = self.Get()) {
                    tab->ShowPage(MAIN);
                    if (SoundController* s = SoundController::Instance()) s->PlayEffect("Button_Click");
                }
            });
}

void Menu_TabProfile::OnEnable() {
    GameResources* resources = Resources();
    // This also settles the free-gem row, because ShowPage refreshes the offer when it opens the
    // main page.
    ShowPage(MAIN);
    SetActive(hiddenOnEnter, false);
    SetActive(extraItem, false);
    SetActive(fanpageButton, !fanpageLink.empty());
    SetActive(moreGamesButton, !moreGamesLink.empty());
    SetActive(signInButton, signInOffered);
    SetActive(challengeButton, challengeOffered);
    if (Engine::Text* text = freeGemText.Get())
        text->SetText(
            FillFirst(Localization::Text(kTextFreeGems), std::to_string(resources ? resources->GEM_ADS_VALUE : 0)));
    // Off on entry: the daily systems light the badges while a gift or a quest reward waits.
    SetActive(dailyRewardBadge, false);
    SetActive(dailyQuestBadge, false);
}

// Page numbers outside the enum are ignored and the current page stays. The array below is indexed
// by page, so its order must match the Page enum.
void Menu_TabProfile::ShowPage(int page) {
    if (page < MAIN || page >= kPageCount) return;
    const std::array<Engine::Handle<Engine::RectTransform>, kPageCount> pages{mainPage, dailyRewardPage, secondPage};
    // Show needs both the page being left and the one being opened, so currentPage may change only
    // after this call.
    TabPages::Show(pages, currentPage, page, slideDuration);
    currentPage = page;
    // The flag is true only on a sub-page, where back returns to the main page.
    TabPages::AnswerBack(*this, page != MAIN, [this] { ShowPage(MAIN); });
    // Filled at each opening, so the card shows the store's values of that moment.
    if (page == SECOND) FillPlayerCard();
    if (page == MAIN) ShowFreeGemOffer();
}

void Menu_TabProfile::ShowFreeGemOffer() {
    GameResources* resources = Resources();
    // The day may have turned since the count was loaded; a new day brings the offer back.
    if (resources) resources->LoadVideoGemCount();
    // Without resources the row is hidden, as no gems could be granted.
    SetActive(freeGemItem, resources && resources->HasVideoGemsLeft());
}

void Menu_TabProfile::BtnLoginFB_Clicked() {
    Click("Button_Click_Profile_LoginFB");
    Engine::Debug::LogError("Chua lam login FB!");
}

void Menu_TabProfile::BtnLikeFanpage_Clicked() {
    Click("Button_Click_Profile_LikeFanpage");
    if (!fanpageLink.empty()) Base::OpenLink(fanpageLink);
}

void Menu_TabProfile::BtnMoreGame_Clicked() {
    Click("Button_Click_Profile_MoreGame");
    if (!moreGamesLink.empty()) Base::OpenLink(moreGamesLink);
}

void Menu_TabProfile::BtnChallenge_Click() {
    Click("Button_Click_Profile_Challenge");
    if (Notice* notice = Notice::Existing()) notice->Show(Localization::Text(kTextChallenge), 0);
}

void Menu_TabProfile::BtnDailyReward_Clicked() {
    Click("Button_Click_Profile_DailyReward");
    ShowPage(DAILY_REWARD);
}

// The daily quests open over the menu (their panel listens to dailyQuestButton).
void Menu_TabProfile::BtnDailyQuest_Clicked() { Click("Button_Click_Profile_DailyQuest"); }

void Menu_TabProfile::BtnPlayerCard_Clicked() {
    Click("Button_Click_Profile_PlayerCard");
    ShowPage(SECOND);
}

void Menu_TabProfile::BtnLeaderboard_Clicked() {
    Click("Button_Click_Profile_Leaderboard");
    leaderboardTapped.Raise();
}

void Menu_TabProfile::BtnWatchvideo_Clicked() {
    Click("Button_Click_Profile_FreeGem", false);
    PopupLoadingAds* ads = PopupLoadingAds::Instance();
    Engine::Button* button = freeGemButton.Get();
    // Both tests come before the button is disabled, so an early return here never leaves it
    // switched off by this call.
    if (!ads || (button && !button->interactable)) return;  // no waiting popup, or a request is running
    if (button) button->interactable = false;
    Engine::Handle<Menu_TabProfile> self(this);
    // Each callback keeps its own copy of this lambda, so it does not depend on this function's
    // locals still existing when the answer arrives.
    auto enable = [self] {
        if (Menu_TabProfile* tab = self.Get())
            if (Engine::Button* b = tab->freeGemButton.Get()) b->interactable = true;
    };
    ads->RequestRewardedVideo([self, enable](bool ready) {
        GameResources* resources = Resources();
        // A video that is not ready, or missing resources, ends the request without gems; the
        // button must still be enabled or the player could not try again.
        if (!ready || !resources) {
            enable();
            return;
        }
        // The answer tells whether videos are left: with false the whole row disappears, with true
        // it stays ready for another tap.
        resources->GrantVideoGems([self, enable](bool left) {
            enable();
            if (Menu_TabProfile* tab = self.Get()) SetActive(tab->freeGemItem, left);
        });
    });
}

void Menu_TabProfile::FillPlayerCard() {
    SetText(playerNameText, PlayerStore::GetUserName());
    SetText(coinsText, std::to_string(PlayerStore::GetCoins()));
    SetText(gemsText, std::to_string(PlayerStore::GetGems()));
    // Empty song entries are skipped, and without game data the count stays 0. Five entries, one
    // of them empty and two with three stars, give 2.
    int threeStars = 0;
    if (GameData* data = GameData::Exists() ? GameData::Instance() : nullptr)
        for (const GameData::SongState& song : data->songs)
            if (song && PlayerStore::HasThreeStars(song->info.Id)) ++threeStars;
    SetText(threeStarText, std::to_string(threeStars));
    // Every run played to its results, the tutorial's and failed ones too, as the label says.
    SetText(playedText, std::to_string(PlayerStore::GetSongsPlayed()));
}

}  // namespace Tonvale
