#pragma once
// Keeps the play view whole at any window shape. On a screen narrower than 9:16 the vertical field
// of view widens so the horizontal one stays the reference's: the track's whole width and the ball
// stay in view and the extra height shows more of the track ahead. On a wider screen the vertical
// field stays and the sides show more scenery. The backdrop pictures grow to cover what the camera
// sees. Checked every frame, so a live resize follows at once; nothing is allocated.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Tonvale {

class PlayViewFit final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Camera> camera;
    Engine::Handle<Engine::GameObject> backdrops;    // the parent of the phase pictures
    Engine::Handle<Engine::SpriteRenderer> picture;  // the first phase picture, for its aspect
    float referenceFieldOfView = 60;                 // degrees, vertical, at the reference aspect
    float referenceAspect = 9.0f / 16.0f;            // width / height
    float pictureHeight = 1.9f;                      // the pictures' height over the reference view height

    // The vertical field of view for a screen of this aspect (width / height).
    static float FieldOfViewFor(float aspect, float referenceFieldOfView, float referenceAspect);

    void LateUpdate() override;

private:
    float lastAspect_ = -1;
    float lastPictureAspect_ = -1;
};

}  // namespace Tonvale
