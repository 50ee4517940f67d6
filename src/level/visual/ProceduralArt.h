#pragma once
// Pictures the play scene draws itself instead of loading: glows, stars, the tile skins, the ball
// surfaces and dot-matrix words and digits. White with alpha, tinted by whoever draws them. Each
// is made once per process and shared.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace Engine {
class Texture;
}

namespace Tonvale {

struct BallLook;

class ProceduralArt {
public:
    // A soft round glow; sharpness > 1 tightens it.
    static std::shared_ptr<Engine::Texture> Glow(int size = 128, float sharpness = 2.0f);
    // A five-pointed star with a soft halo.
    static std::shared_ptr<Engine::Texture> Star(int size = 128);
    // An octahedral gem seen from the front, with facets.
    static std::shared_ptr<Engine::Texture> GemFace(int size = 128);
    // Tile skins laid flat on the tiles: 0 frame, 1 diamond, 2 chevrons.
    static constexpr int TileSkinCount = 3;
    static std::shared_ptr<Engine::Texture> TileSkin(int kind, int size = 128);
    // The fake tile's face: a bold cross over diagonal hazard stripes inside a rim. Its shape, not
    // its colour, tells it from every tile skin, so it reads in grey as well as in colour.
    static std::shared_ptr<Engine::Texture> HazardFace(int size = 128);
    // The ball's surface in its look's pattern (equirectangular, 256 × 128).
    static std::shared_ptr<Engine::Texture> BallSurface(const BallLook& look);
    // Dot-matrix text (digits, '%' and the letters of the banners), dot pixels per dot, with glow.
    static std::shared_ptr<Engine::Texture> DotText(std::string_view text, int dot = 10);
    // A ribbon behind the banner words: bright middle fading to both ends.
    static std::shared_ptr<Engine::Texture> Ribbon(int width = 512, int height = 128);
};

}  // namespace Tonvale
