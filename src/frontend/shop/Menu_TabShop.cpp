/*
 * Runs the shop tab with its two pages: page 0 lists the balls, page 1 trades gems for coins and
 * offers gems for watching a video. Start builds the ball list and wires the buttons once, while
 * OnEnable reopens the requested page each later time the tab appears. A ball choice arrives as a
 * static event from the item, is stored, and is then written back to all items. Amounts and the
 * daily video count come from GameResources, balances from PlayerStore.
 */
#include "frontend/shop/Menu_TabShop.h"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/popups/Notice.h"
#include "frontend/shop/BallPreviewPool.h"
#include "frontend/shop/ItemBall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/BallData.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SoundController.h"
#include "services/Base.h"
#include "services/LogEventController.h"
#include "services/ads/PopupLoadingAds.h"

namespace Tonvale {

namespace {

constexpr int kTextVideosLeft = 106;  // "{0} left today"

// The amounts are pointers to members, so they are read from the live GameResources at the moment
// of use, and the table itself holds no prices.
struct Exchange {
    int GameResources::*gems;
    int GameResources::*coins;
    const char* event;
};
// Entry k belongs to the button and the two texts at index k, so the order here must match the
// order of those arrays.
constexpr std::array<Exchange, 3> kExchanges{{
    {&GameResources::GEM_CONVERT_1, &GameResources::COIN_CONVERT_1, "Button_Click_Shop_ConvertCoin1"},
    {&GameResources::GEM_CONVERT_2, &GameResources::COIN_CONVERT_2, "Button_Click_Shop_ConvertCoin2"},
    {&GameResources::GEM_CONVERT_3, &GameResources::COIN_CONVERT_3, "Button_Click_Shop_ConvertCoin3"},
}};

// Indexed by page number, in the same order as the tab buttons wired in Start.
constexpr std::array<const char*, 2> kPageEvents{"Button_Click_Shop_SelectTabItem",
                                                 "Button_Click_Shop_SelectTabCurrencies"};

void Play(std::string_view effect) {
    if (SoundController* sound = SoundController::Instance()) sound->PlayEffect(effect);
}

void Toast(const std::string& text) {
    if (Notice* notice = Notice::Existing()) notice->Show(text, 0);
}

GameResources* Resources() { return GameResources::Instance(); }

void SetText(const Engine::Handle<Engine::Text>& target, const std::string& text) {
    if (Engine::Text* t = target.Get()) t->SetText(text);
}

// Only the first "{0}" is replaced: "{0} left today" with "3" gives "3 left today". A text without
// the mark comes back unchanged.
std::string Fill(std::string text, const std::string& value) {
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

}  // namespace

// Fails before touching either balance when the gems do not cover the price. An exact match is
// enough: 10 gems pay a price of 10 and leave 0.
bool Menu_TabShop::ExchangeGems(int gemsPaid, int coinsReceived) {
    if (PlayerStore::GetGems() < gemsPaid) return false;
    // One transaction, on disk before the toast and the bar show it: a killed app keeps the whole
    // exchange or none of it, and never takes back what was shown.
    PlayerStore::Grant grant;
    // The grant is a named local, so it lives until the function returns and both changes fall
    // within its lifetime.
    PlayerStore::AddGems(-gemsPaid);
    PlayerStore::AddCoins(coinsReceived);
    return true;
}

void Menu_TabShop::Start() {
    // From here on OnEnable may show pages by itself; before this it only subscribes.
    started_ = true;
    BuildBallPage();
    Engine::Handle<Menu_TabShop> self(this);
    // The position in this array is the page number that the handler passes to ShowPage and uses
    // to pick the event name.
    const std::array<Engine::Handle<Engine::Button>*, 2> pageButtons{&itemTabButton, &currencyTabButton};
    for (int page = 0; page < 2; ++page)
        if (Engine::Button* button = pageButtons[page]->Get())
            button->onClick.Subscribe([self, page] {
                Menu_TabShop* tab = self.Get();
                if (!tab) return;
                Play("Button_Click");
                tab->ShowPage(page);
                LogEventController::LogEvent(kPageEvents[page], "");
            });

    const bool debug = Base::IS_DEBUG();
    if (Engine::GameObject* panel = debugPanel.Get()) panel->SetActive(debug);
    if (debug) {
        if (Engine::Button* coins = debugCoinButton.Get())
            coins->onClick.Subscribe([] {
                PlayerStore::AddCoins(kDebugAmount);
                Play("Coin_Eat");
            });
        if (Engine::Button* gems = debugGemButton.Get())
            gems->onClick.Subscribe([] {
                PlayerStore::AddGems(kDebugAmount);
                Play("Gem_Eat");
            });
    }

    const GameResources* resources = Resources();
    SetText(freeGemText, "x" + std::to_string(resources ? resources->GEM_ADS_VALUE : 0));
    for (int k = 0; k < 3; ++k) {
        SetText(convertCoinTexts[k], "x" + std::to_string(resources ? resources->*kExchanges[k].coins : 0));
        SetText(convertGemTexts[k], "x" + std::to_string(resources ? resources->*kExchanges[k].gems : 0));
        if (Engine::Button* button = convertButtons[k].Get())
            button->onClick.Subscribe([self, k] {
                // The loop counts from 0 but Convert expects 1 to 3.
                if (Menu_TabShop* tab = self.Get()) tab->Convert(k + 1);
            });
    }
    if (Engine::Button* button = freeGemButton.Get())
        button->onClick.Subscribe([self] {
            if (Menu_TabShop* tab = self.Get()) tab->OnFreeGemClick();
        });
    // The first enabling ran before the page was wired; show the requested page now.
    ShowPage(requestedPage);
    // The request counts for one opening only; unless it is set again, the next enabling shows
    // page 0.
    requestedPage = 0;
}

void Menu_TabShop::OnEnable() {
    Engine::Handle<Menu_TabShop> self(this);
    ballToken_ = ItemBall::BallSelected.Subscribe([self](int key) {
        if (Menu_TabShop* tab = self.Get()) tab->OnBallSelected(key);
    });
    if (!started_) return;
    ShowPage(requestedPage);
    requestedPage = 0;
}

void Menu_TabShop::OnDisable() {
    ItemBall::BallSelected.Unsubscribe(ballToken_);
    ballToken_ = 0;
}

void Menu_TabShop::ShowPage(int page) {
    if (Engine::RectTransform* indicator = tabIndicator.Get()) {
        // A slide still running from an earlier press is stopped first, so two slides never pull
        // the indicator to different places.
        Engine::Tween::Kill(*indicator);
        // The target is one step left of the anchor for page 0 and the anchor itself for page 1: 0
        // * step - step is -step, 1 * step - step is 0. The height stays as it is.
        Engine::Tween::AnchoredPosition(
            *indicator, {page * kIndicatorStep - kIndicatorStep, indicator->anchoredPosition().y}, slideDuration);
    }
    if (Engine::GameObject* o = itemPage.Get()) o->SetActive(page == 0);
    if (Engine::GameObject* o = currencyPage.Get()) o->SetActive(page == 1);
    if (page == 1) {
        // The day may have turned since the count was loaded; a new day brings the offer back.
        GameResources* resources = Resources();
        // The count must be loaded before the two reads below, the offer's visibility and the
        // number left, or both would show the old day.
        if (resources) resources->LoadVideoGemCount();
        if (Engine::GameObject* offer = freeGemItem.Get()) offer->SetActive(resources && resources->HasVideoGemsLeft());
        ShowVideosLeft();
    }
}

void Menu_TabShop::ShowVideosLeft() {
    const GameResources* resources = Resources();
    // The floor keeps a count above the maximum from showing as negative: with a maximum of 5 and
    // 6 already taken, the text says 0, not -1.
    const int left = resources ? std::max(0, resources->GEM_ADS_MAX - resources->videoGemsToday) : 0;
    SetText(freeGemLeftText, Fill(Localization::Text(kTextVideosLeft), std::to_string(left)));
}

void Menu_TabShop::BuildBallPage() {
    currentBallKey = PlayerStore::GetLastPlayedBall();
    const GameResources* resources = Resources();
    Engine::GameObject* container = ballContainer.Get();
    if (!resources || !resources->ballData || !container) return;
    for (const BallData::Ball& ball : resources->ballData->balls) {
        Engine::GameObject* made = Engine::Resources::Instantiate(ballItemTemplate, &container->transform());
        ItemBall* item = made ? made->GetComponent<ItemBall>() : nullptr;
        if (!item) break;
        // The item is bound before its image goes to the pool, because the pool copies the sprite
        // present at that moment and restores it whenever the preview gives up its texture.
        item->Bind(ball, ball.key == currentBallKey);
        if (BallPreviewPool* pool = previews.Get())
            if (Engine::Image* image = item->icon.Get()) pool->Add(*image, ball.model);
        ballItems.emplace_back(item);
    }
}

void Menu_TabShop::OnBallSelected(int key) {
    PlayerStore::SetLastPlayedBall(key);
    currentBallKey = key;
    // All items are set again from the key rather than just the old and the new one, so exactly
    // those whose key matches end up in use, whatever they showed before.
    for (auto& handle : ballItems)
        if (ItemBall* item = handle.Get()) {
            item->isInUse = item->ball.key == key;
            item->Refresh();
        }
}

void Menu_TabShop::Convert(int k) {
    const GameResources* resources = Resources();
    // Guards the table lookup below, where k - 1 must lie between 0 and 2.
    if (k < 1 || k > 3 || !resources) return;
    const Exchange& exchange = kExchanges[static_cast<size_t>(k - 1)];
    const int coins = resources->*exchange.coins;
    // The condition performs the exchange itself; by the time either branch runs, the balances
    // have changed or the gems were too few.
    if (!ExchangeGems(resources->*exchange.gems, coins)) {
        Toast(Localization::Text(kTextNotEnoughGems));
        Play("Button_Click");
    } else {
        Play("Coin_Eat");
        Toast(Localization::Text(kTextReceived) + " " + std::to_string(coins) + " " + Localization::Text(kTextCoins));
    }
    // Logged for a refused exchange as well, since it counts the press and not the trade.
    LogEventController::LogEvent(exchange.event, "");
}

void Menu_TabShop::OnFreeGemClick() {
    Engine::Button* button = freeGemButton.Get();
    // The button stays off while the request runs, so a second press cannot start another one; the
    // callbacks below switch it on again.
    if (button) button->interactable = false;
    PopupLoadingAds* ads = PopupLoadingAds::Instance();
    Engine::Handle<Menu_TabShop> self(this);
    // Called with false when no video could be given, which only frees the button, and with true
    // when the gems are due. Each callback looks the tab up anew through the handle, because the
    // tab may be gone by the time an answer arrives.
    auto onResult = [self](bool ready) {
        Menu_TabShop* tab = self.Get();
        if (!tab) return;
        Engine::Button* b = tab->freeGemButton.Get();
        if (!ready) {
            if (b) b->interactable = true;
            return;
        }
        GameResources* resources = Resources();
        if (!resources) return;
        resources->GrantVideoGems([self](bool left) {
            Menu_TabShop* t = self.Get();
            if (!t) return;
            if (Engine::Button* again = t->freeGemButton.Get()) again->interactable = true;
            // The last video of the day takes the whole offer away; opening the currency page
            // checks the count again and can bring it back.
            if (!left)
                if (Engine::GameObject* offer = t->freeGemItem.Get()) offer->SetActive(false);
            t->ShowVideosLeft();
        });
    };
    if (ads) {
        ads->RequestRewardedVideo(onResult);
    } else {
        // Without an ads popup the request ends as not ready, through the same path, so the button
        // is usable again at once.
        onResult(false);
    }
}

}  // namespace Tonvale
