#pragma once
// One ball on the shop tab's ball page: its preview (or icon), and either the select button or,
// for the ball in use, the in-use label on the lit background.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiSprite.h"
#include "player/BallData.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Tonvale {

class ItemBall final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Image> background;  // inUseSprite for the ball in use, else normalSprite
    Engine::UiSprite inUseSprite, normalSprite;
    Engine::Color inUseColor = Engine::Color::White(), normalColor = Engine::Color::White();
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::GameObject> priceIcon;  // hidden: every ball is available
    Engine::Handle<Engine::Text> priceText;
    Engine::Handle<Engine::Text> inUseLabel;
    Engine::Handle<Engine::GameObject> inUseFrame;  // the lit edge around the ball in use
    Engine::Handle<Engine::Button> selectButton, buyButton, videoButton, missionButton;
    BallData::Ball ball;
    bool isInUse = false;

    static inline Engine::Event<int> BallSelected;  // the select button's ball key
    static constexpr float kPulseSeconds = 0.35f;   // the pulse of a ball just chosen

    void Bind(const BallData::Ball& record, bool inUse);
    void Refresh();
    void OnSelectClick();

    void Start() override;
    void OnEnable() override;

private:
    bool bound_ = false;
};

}  // namespace Tonvale
