#pragma once
// Shows the right number on a tile's percent marker: the value the generator placed it with (a
// marker shown without one falls back to the highest fifth of the song the tile's beat reached).
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Tonvale {

class PercentMarkerView final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::SpriteRenderer> label;
    std::vector<std::shared_ptr<Engine::Sprite>> labels;  // 20, 40, 60, 80

    void OnEnable() override;
    // 20, 40, 60 or 80 for a beat at `appear` of a song `length` long (one loop).
    static int PercentFor(float appear, float length);
};

}  // namespace Tonvale
