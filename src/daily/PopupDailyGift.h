#pragma once
// The daily gift popup: the seven days of the chain, the day to claim glowing, claimed days ticked
// and, once today's gift is taken, a live countdown to the next one. Tapping the day to claim (or
// the claim button) pays it out, with the gift flying into the currency bar; tapping a missed day
// of a calendar chain claims it for a rewarded video where the chain allows that.
#include <string>
#include <vector>

#include "daily/CountdownText.h"
#include "daily/DailyGiftViews.h"
#include "daily/DailyRewards.h"
#include "daily/ItemDailyReward.h"
#include "frontend/popups/Popup.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Tonvale {

class PopupDailyGift final : public Popup {
public:
    Engine::Handle<DailyRewards> dailyRewards;
    bool readyToClaim = true;
    Engine::Handle<Engine::Text> textCountdown;
    std::vector<Engine::Handle<ItemDailyReward>> items;  // one per day of the chain
    Engine::Handle<Engine::GameObject> buttonClaim;
    Engine::Handle<Engine::Button> buttonClose;
    Engine::Handle<Engine::RectTransform> flightLayer;
    DailyGiftViews::DebugControls debug;  // shown in debug builds

    void InitItems();
    void RefreshItems();
    void CheckTimeDifference();
    void OnClickDay(int day);
    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& message);

    void Show(Callback onShown) override;
    void Hide(Callback onHidden) override;
    using Popup::Hide;
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void DrawCells();
    void ShowCountdown();
    Engine::EventToken claimToken_ = 0, initToken_ = 0;
    bool itemsMade_ = false;
    DailyGiftViews::Recheck recheck_;
    CountdownText countdownText_{DailyGiftViews::kTextNextGiftIn};
    bool claiming_ = false;  // a claim of this view's is running: its payout is this view's
};

}  // namespace Tonvale
