#pragma once
// The currency bar: coins and gems as stored, kept up to date, and an add button for each that
// asks the menu to open the shop on its currencies page.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Text;
}

namespace Tonvale {

class CurencyController final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> coinText;
    Engine::Handle<Engine::Text> gemText;

    static inline Engine::Event<> AddCoinRequested;
    static inline Engine::Event<> AddGemRequested;

    void OnAddCoin_Click();
    void OnAddGem_Click();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCoins();
    void ShowGems();
    Engine::EventToken coinsToken_ = 0;
    Engine::EventToken gemsToken_ = 0;
};

}  // namespace Tonvale
