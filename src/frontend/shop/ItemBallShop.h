#pragma once
// One ball of the ball shop scene: its live preview (or icon), the frame of the tapped ball and
// the mark of the ball in use. Tapping the item raises Tapped.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "player/BallData.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Tonvale {

class ItemBallShop final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Button> button;             // the whole item
    Engine::Handle<Engine::GameObject> selectedFrame;  // highlight of the tapped ball
    Engine::Handle<Engine::Image> icon;                // the ball's icon, replaced by its live preview
    Engine::Handle<Engine::GameObject> lockMark;       // hidden: every ball is available
    Engine::Handle<Engine::GameObject> inUseMark;      // marks the current ball
    Engine::Handle<Engine::Text> nameText;             // the ball's name under it
    BallData::Ball ball;                               // bound ball
    bool isSelected = false;
    bool isInUse = false;

    static constexpr float kPulseSeconds = 0.35f;  // selection pulse of the tapped item

    static inline Engine::Event<ItemBallShop*> Tapped;

    void Bind(const BallData::Ball& record);
    void SetSelected(bool on);
    void SetInUse(bool on);
    // The short pulse and sound of a ball just chosen.
    void PlaySelectionAnimation();

    void Start() override;
};

}  // namespace Tonvale
