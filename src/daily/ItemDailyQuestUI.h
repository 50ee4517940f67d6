#pragma once
// One quest of the quest panel: its title and task, five difficulty stars, a progress bar that
// fills as the player plays, the reward, and its state (locked, counting, done, claimed).
#include <array>
#include <functional>

#include "daily/DailyQuest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Tonvale {

class ItemDailyQuestUI final : public Engine::Behaviour {
public:
    bool showRewardName = false;
    Engine::Handle<Engine::Image> imgBG;
    Engine::Handle<Engine::GameObject> imgLock;
    Engine::Handle<Engine::Text> txtNameQuest, txtDesQuest;
    Engine::Handle<Engine::Image> imgProgress;  // filled from the left
    Engine::Handle<Engine::Text> txtProgress;
    std::array<Engine::Handle<Engine::Text>, 5> imgStars;  // icon-font stars, lit by colour
    Engine::Handle<Engine::Text> textReward;
    Engine::Handle<Engine::Image> imageReward;
    Engine::Handle<Engine::Text> txtState;
    Engine::Handle<Engine::Text> txtKind;  // the kind's glyph
    Engine::Color starOn = Engine::Color::White(), StarOff = Engine::Color::White();
    Engine::Color colorClaim = Engine::Color::White(), colorSelected = Engine::Color::White();
    Engine::Color colorNormal = Engine::Color::White();  // the background's own colour (authored by the template)
    int idQuest = -1;
    DailyQuestRecord myQuest;
    std::function<void(int idQuest)> onClickDay;
    bool isSelected = false;
    Engine::Handle<Engine::Button> btnItem;

    void Initialize(const DailyQuestRecord& quest, int id);
    void Refresh(const DailyQuestRecord& quest);
    void SetSelected(bool selected);

    void Awake() override;
};

// The caption of a quest's reward: the unit alone for no amount, else the amount and the unit
// (showName) or the amount.
std::string QuestRewardCaption(const DailyQuestRecord& quest, bool showName);

}  // namespace Tonvale
