/*
 * Reads the comfort settings and writes them into the level's parts.
 */
#include "scenes/ComfortOptions.h"

#include "level/CharacterController.h"
#include "level/ScoreControl.h"
#include "level/visual/Bloom2.h"
#include "level/visual/CameraControl.h"
#include "level/visual/MaterialFollow.h"
#include "player/PlayerStore.h"

namespace Tonvale {

ComfortOptions ComfortOptions::Stored() {
    return {.reducedFlashing = PlayerStore::IsReducedFlashing(),
            .highContrastTiles = PlayerStore::IsHighContrastTiles()};
}

void ComfortOptions::Apply(CharacterController* ball, ScoreControl* score, CameraControl* camera, Bloom2* bloom,
                           MaterialFollow* tiles) const {
    if (tiles) tiles->highContrast = highContrastTiles;
    if (!reducedFlashing) return;
    // Scales the ball's own alpha, so 0.8 becomes 0.24. This and the bloom line multiply what is
    // there, so a second Apply on the same objects would soften them again; the score and camera
    // values are plain assignments.
    if (ball) ball->flashLit = ball->flashLit.WithAlpha(ball->flashLit.a * kSoftFlash);
    if (score) score->flashStrength = kSoftFlash;
    if (camera) camera->shakeScale = kSoftShake;
    if (bloom) bloom->intensity *= kSoftBloom;
}

}  // namespace Tonvale
