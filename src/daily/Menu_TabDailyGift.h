#pragma once
// The profile tab's daily-reward page: the seven days of the chain with a claim button while a
// gift waits, else the countdown to the next one. Claiming pays out with the coin or gem sound.
#include <string>
#include <vector>

#include "daily/CountdownText.h"
#include "daily/DailyGiftViews.h"
#include "daily/DailyRewards.h"
#include "daily/ItemDailyReward.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Tonvale {

class Menu_TabDailyGift final : public Engine::Behaviour {
public:
    Engine::Handle<DailyRewards> dailyRewards;
    bool readyToClaim = false;
    TimeSpan timeLeft{};
    Engine::Handle<Engine::GameObject> countdownGroup;
    Engine::Handle<Engine::Text> textCountdown;
    Engine::Handle<Engine::Button> buttonClaim;
    std::vector<Engine::Handle<ItemDailyReward>> items;
    Engine::Handle<Engine::RectTransform> flightLayer;
    DailyGiftViews::DebugControls debug;  // shown in debug builds

    void InitItems();
    void RefreshItems();
    void CheckTimeDifference();
    void OnClickClaim();
    void OnClickDay(int day);
    void OnClaimPrize(int day);
    void OnInitialize(bool error, const std::string& message);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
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
