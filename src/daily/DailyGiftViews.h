#pragma once
// What the daily gift tab and popup share: the day states the cells show and the countdown text.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "daily/DailyRewards.h"
#include "daily/ItemDailyReward.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Tonvale::DailyGiftViews {

// A day's state from the model's last check: a consecutive chain from the day to claim and the day
// claimed last, a calendar chain from the model's own day states.
DailyRewardState DayState(const DailyRewards& model, int day);
// Cell states from the model's last check: a consecutive chain from the day to claim and the day
// claimed last, a calendar chain from the model's own day states. True when a day can be claimed.
bool RefreshCells(const DailyRewards& model, std::vector<Engine::Handle<ItemDailyReward>>& cells);
// "Next gift in 07:05:09" in the player's language.
inline constexpr int kTextNextGiftIn = 38;
std::string NextGiftText(const DailyRewards& model);
// Pays the gift of `day` and flies it from its cell into the currency bar (over `layer`, if any).
void PayOut(const DailyRewards& model, int day, const std::vector<Engine::Handle<ItemDailyReward>>& cells,
            Engine::RectTransform* layer, bool withSounds);
// The model on the view's own object, else the scene's (made when none exists).
DailyRewards* FindModel(Engine::GameObject& view);

// Asks for a rewarded video through the waiting popup to claim a missed day; claim runs once the
// video is shown. The button does not answer taps meanwhile.
void ReclaimForVideo(Engine::Button& button, std::function<void()> claim);

// How the tab and the popup follow the model: a check on demand that a listener of the check never
// re-enters, and every frame a check once the last one is stale, or only a draw when another view
// or the menu checked since this view drew.
class Recheck {
public:
    enum class Need { Nothing, Check, Draw };
    // Checks the model; false (nothing done) while this view's own check runs.
    bool Check(DailyRewards& model);
    // What this frame needs, the model's clock moved on first.
    Need Tick(DailyRewards& model) const;
    // A frame of the view: refresh (a check, then a draw) or draw, as Tick says.
    template <class Refresh, class Draw>
    void Follow(DailyRewards& model, Refresh&& refresh, Draw&& draw) const {
        switch (Tick(model)) {
            case Need::Check: refresh(); break;
            case Need::Draw: draw(); break;
            case Need::Nothing: break;
        }
    }
    // The view now shows the model's last check.
    void Drew(const DailyRewards& model) { drawnCheck_ = model.CheckCount(); }

private:
    bool checking_ = false;
    int drawnCheck_ = -1;
};

// The debug controls of the gift views: a day on, an hour on, the chain started over, the scene
// loaded again.
struct DebugControls {
    Engine::Handle<Engine::GameObject> panelDebug;
    Engine::Handle<Engine::Button> buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene;
};
inline constexpr std::array<std::string_view, 4> kDebugCaptions{"+24h", "+1h", "Reset", "Reload"};
// Shows the panel in debug builds only and wires its buttons there; refresh redraws the view.
void WireDebugControls(const DebugControls& controls, Engine::Handle<DailyRewards> model,
                       std::function<void()> refresh);

}  // namespace Tonvale::DailyGiftViews
