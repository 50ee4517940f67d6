#pragma once
// The gift chain's panel of days, over the gift popup or the profile tab's gift page: every day
// with its state in words; the day tapped is selected and offers what can be done with it: today's
// gift to claim, a missed day to claim for a rewarded video (where the chain allows it), else
// closing. A claimed gift shows in the reward panel and flies into the currency bar.
#include <functional>
#include <string>
#include <vector>

#include "daily/CountdownText.h"
#include "daily/DailyGiftViews.h"
#include "daily/DailyRewards.h"
#include "daily/ItemDailyRewardsUI.h"
#include "frontend/popups/Popup.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Tonvale {

inline constexpr const char* kDailyRewardsInterfacePrefab = "Prefabs/DailyRewardsInterface";
inline constexpr const char* kItemDailyRewardsUIPrefab = "Prefabs/ItemDailyRewardsUI";

class DailyRewardsInterface final : public Popup {
public:
    std::string cellTemplate = kItemDailyRewardsUIPrefab;
    Engine::Handle<DailyRewards> dailyRewards;
    std::vector<Engine::Handle<ItemDailyRewardsUI>> cells;
    Engine::Handle<Engine::RectTransform> grid;
    float cellStep = 120;  // canvas units between days, top to bottom
    Engine::Handle<Engine::Button> buttonClaim, buttonWatchVideo, buttonClose, btnCloseWindow;
    Engine::Handle<Engine::GameObject> panelReward;
    Engine::Handle<Engine::Image> imageReward;
    Engine::Handle<Engine::Text> textReward, txtTimeRemain;
    Engine::Handle<Engine::Button> btnCloseReward;
    Engine::Handle<Engine::RectTransform> flightLayer;
    DailyGiftViews::DebugControls debug;  // shown in debug builds
    bool readyToClaim = false;
    int selectedDay = 0;
    std::function<void()> onClaimed;  // the view that opened the panel redraws

    // The one panel, made under parent on first use, shown with that day selected; claimed runs
    // after each claim made in it.
    static void OpenFor(Engine::Transform* parent, int day, std::function<void()> claimed);
    // Shows the panel (over whatever popup is up) with that day selected.
    void OpenAt(int day, std::function<void()> claimed);
    void UpdateUI();
    void OnClickDay(int day);
    void OnClickClaim();
    void OnClickWatchVideo();
    void OnClaimPrize(int day);
    void CloseReward();

    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int drawnCheck_ = -1;  // the model's check the cells show
    CountdownText countdownText_{DailyGiftViews::kTextNextGiftIn};
    void MakeCells();
    void ShowOnly(Engine::Button* shown);
    void Claimed();
    bool claiming_ = false;  // a claim of this view's is running: its payout is this view's
    Engine::EventToken claimToken_ = 0;
};

}  // namespace Tonvale
