/*
 * Shows the stored coin and gem totals and passes clicks on the add buttons to whoever listens.
 * While enabled, it rewrites an amount when PlayerStore reports a change. OnEnable also writes
 * both at once, since changes made while the bar was disabled went unheard.
 */
#include "frontend/menu/CurencyController.h"

#include <string>

#include "platform/ui/Text.h"
#include "player/PlayerStore.h"
#include "services/LogEventController.h"

namespace Tonvale {

void CurencyController::OnEnable() {
    // The callbacks hold a handle and test it, so one that finds the bar gone does nothing.
    Engine::Handle<CurencyController> self(this);
    coinsToken_ = PlayerStore::CoinsChanged.Subscribe([self] {
        if (CurencyController* bar = self.Get()) bar->ShowCoins();
    });
    gemsToken_ = PlayerStore::GemsChanged.Subscribe([self] {
        if (CurencyController* bar = self.Get()) bar->ShowGems();
    });
    ShowCoins();
    ShowGems();
}

void CurencyController::OnDisable() {
    PlayerStore::CoinsChanged.Unsubscribe(coinsToken_);
    PlayerStore::GemsChanged.Unsubscribe(gemsToken_);
}

void CurencyController::ShowCoins() {
    if (Engine::Text* text = coinText.Get()) text->SetText(std::to_string(PlayerStore::GetCoins()));
}

void CurencyController::ShowGems() {
    if (Engine::Text* text = gemText.Get()) text->SetText(std::to_string(PlayerStore::GetGems()));
}

void CurencyController::OnAddCoin_Click() {
    AddCoinRequested.Raise();
    LogEventController::LogEvent("Button_Click_Add_Coin", "");
}

void CurencyController::OnAddGem_Click() {
    AddGemRequested.Raise();
    LogEventController::LogEvent("Button_Click_Add_Gem", "");
}

}  // namespace Tonvale
