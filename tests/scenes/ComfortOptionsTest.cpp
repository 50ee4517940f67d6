// The comfort options in the play scene: reduced flashing softens the flashes, the shake and the
// bloom; high-contrast tiles stay near white whatever colour the ground broadcasts.
#include <memory>

#include "level/CharacterController.h"
#include "level/LevelFixture.h"
#include "level/ScoreControl.h"
#include "level/visual/Bloom2.h"
#include "level/visual/CameraControl.h"
#include "level/visual/MaterialFollow.h"
#include "platform/render/Material.h"
#include "player/PlayerStore.h"
#include "scenes/ComfortOptions.h"

namespace {

using namespace Tonvale;
using Engine::GameObject;

class ComfortOptionsTest : public LevelTest {};

TEST_F(ComfortOptionsTest, StoredOptionsReachTheFlashesTheShakeTheBloomAndTheTiles) {
    struct Case {
        bool reduced, contrast;
    };
    // Both switches are crossed, so an option leaking into the other's outputs fails: with
    // contrast alone, flash, shake and bloom must all keep a factor of 1.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        PlayerStore::SetReducedFlashing(c.reduced);
        PlayerStore::SetHighContrastTiles(c.contrast);
        PlayerStore::ForgetCachedValues();  // as a new play scene reads them
        GameObject& o = GameObject::Create("Play Scene Parts");
        auto& ball = o.AddComponent<CharacterController>();
        auto& score = o.AddComponent<ScoreControl>();
        auto& camera = o.AddComponent<CameraControl>();
        auto& bloom = o.AddComponent<Bloom2>();
        auto& tiles = o.AddComponent<MaterialFollow>();
        tiles.material = std::make_shared<Engine::Material>(nullptr);
        // Read before Apply, which scales these two in place. Ball and bloom are therefore checked
        // against their own starting values, while the score's strength and the camera's scale are
        // compared with the bare factor.
        const float flash = ball.flashLit.a, bloomIntensity = bloom.intensity;

        ComfortOptions::Stored().Apply(&ball, &score, &camera, &bloom, &tiles);
        const float soft = c.reduced ? ComfortOptions::kSoftFlash : 1.0f;
        EXPECT_FLOAT_EQ(ball.flashLit.a, flash * soft) << c.reduced;
        EXPECT_FLOAT_EQ(score.flashStrength, soft);
        EXPECT_FLOAT_EQ(camera.shakeScale, c.reduced ? ComfortOptions::kSoftShake : 1.0f);
        EXPECT_FLOAT_EQ(bloom.intensity, bloomIntensity * (c.reduced ? ComfortOptions::kSoftBloom : 1.0f));

        // Pure red has no green, so the green channel tells the two looks apart: it exceeds 0.9
        // only if the tile surface was pulled towards white. The comparison with c.contrast also
        // demands that it stays at or below 0.9 when the option is off.
        tiles.Apply(Engine::Color(1, 0, 0));  // a red ground
        const Engine::Color surface = tiles.material->GetColor("_Color");
        EXPECT_EQ(surface.g > 0.9f, c.contrast) << "contrast " << c.contrast;
        GameObject::Destroy(o);
        driver.Step();
    }
}

}  // namespace
