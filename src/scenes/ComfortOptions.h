#pragma once
// The player's comfort options as the play scene is built: reduced flashing softens the ball's
// perfect flash, the banner's flash, the camera shake and the bloom; high-contrast tiles are drawn
// near white whatever the ground colour.
namespace Tonvale {

class Bloom2;
class CameraControl;
class CharacterController;
class MaterialFollow;
class ScoreControl;

struct ComfortOptions {
    bool reducedFlashing = false;
    bool highContrastTiles = false;

    static constexpr float kSoftFlash = 0.3f;   // opacity of the perfect flashes when reduced
    static constexpr float kSoftShake = 0.25f;  // share of the camera shake when reduced
    static constexpr float kSoftBloom = 0.6f;   // share of the bloom when reduced

    static ComfortOptions Stored();  // from the player's settings
    // Any of the parts may be missing.
    void Apply(CharacterController* ball, ScoreControl* score, CameraControl* camera, Bloom2* bloom,
               MaterialFollow* tiles) const;
};

}  // namespace Tonvale
