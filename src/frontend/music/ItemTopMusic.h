#pragma once
// The song list's header: the now-playing title, a play button, a spinning disc and the cover of
// the previewed song's ground theme. The filter bar follows its anchor.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiSprite.h"

namespace Engine {
class Button;
class Image;
class Text;
class Transform;
class GameObject;
}  // namespace Engine

namespace Tonvale {

class ItemTopMusic final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Button> playButton;
    Engine::Handle<Engine::Text> titleText;
    Engine::Handle<Engine::GameObject> disc;  // turned about Z
    Engine::Handle<Engine::Image> cover;
    Engine::Handle<Engine::GameObject> genreBarAnchor;  // the filter bar follows this
    static constexpr float kDiscDegreesPerSecond = -25;
    static constexpr float kCoverFadeSeconds = 1;

    // Fades a copy with the new picture in over the cover; the cover then keeps the picture.
    void CrossFadeCover(const Engine::UiSprite& picture);

    void LateUpdate() override;
};

}  // namespace Tonvale
