#pragma once
// The daily quest panel: today's quests with their progress, the claim button while one is done
// (its reward flies into the currency bar), else a countdown to the next set; in debug builds a row
// of buttons that move the quest clock and the selected quest.
#include <string>
#include <vector>

#include "daily/CountdownText.h"
#include "daily/DailyQuests.h"
#include "daily/DailyTexts.h"
#include "daily/ItemDailyQuestUI.h"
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

inline constexpr const char* kDailyQuestInterfacePrefab = "Prefabs/DailyQuestInterface";
inline constexpr const char* kItemDailyQuestUIPrefab = "Prefabs/ItemDailyQuestUI";

class DailyQuestInterface final : public Popup {
public:
    // The debug row, in this order.
    enum DebugButton : int {
        ADVANCE_DAY,
        ADVANCE_HOUR,
        RESET,
        RELOAD_SCENE,
        COMPLETE_QUEST,
        COMPLETE_APART,
        kDebugCount
    };

    std::string cellTemplate = kItemDailyQuestUIPrefab;
    Engine::Handle<DailyQuests> dailyQuests;
    std::vector<Engine::Handle<ItemDailyQuestUI>> dailyQuestsUI;
    bool readyToGetNextDailyQuest = false;  // some quest is done and waits for its claim
    int questSelected = -1;
    bool isDebug = false;  // the debug row shows (debug builds)
    Engine::Handle<Engine::GameObject> panelDebug;
    std::vector<Engine::Handle<Engine::Button>> debugButtons;  // DebugButton order
    Engine::Handle<Engine::Text> txtTimeRemain;
    Engine::Handle<Engine::Button> btnCloseWindow;
    Engine::Handle<Engine::RectTransform> dailyQuestsGroup;
    Engine::Handle<Engine::Button> buttonClaim, buttonClose;
    Engine::Handle<Engine::RectTransform> flightLayer;
    float cellStep = 250;  // canvas units between cells, top to bottom

    void UpdateUI();
    void OnClickQuest(int index);
    void OnClickClaim();
    void OnClaimPrize(int index);
    void OnNewDay();
    void OnDebug(int button);

    void Show(Callback onShown) override;
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    bool updating_ = false;  // UpdateUI's own countdown: it never calls UpdateUI again
    void FindModel();
    void MakeCells();
    void ShowButtons(bool claim);
    void UpdateCountdown();
    Engine::EventToken claimToken_ = 0, initToken_ = 0, newDayToken_ = 0;
    CountdownText countdownText_{DailyTexts::kNewQuestsIn};
};

}  // namespace Tonvale
