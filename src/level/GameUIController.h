#pragma once
// A small sprite cross-fader for scene events: the front image shows the current sprite; Next()
// fades the following one in on the back image over 0.25 s and then makes it the front again.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/UiSprite.h"

namespace Engine {
class Image;
}

namespace Tonvale {

class GameUIController final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Image> frontImage, backImage;
    std::vector<Engine::UiSprite> sprites;
    float fadeSeconds = 0.25f;  // seconds of one cross-fade
    int index = 0;              // sprite on the front image

    void Start() override;
    void Show(int spriteIndex);  // sprite on the front (white), back transparent white
    void Next();
};

}  // namespace Tonvale
