#pragma once
// Live previews of balls inside shop items: each ball's own model in play, slowly turning, drawn
// by its own camera into a render texture that the item's image shows. The render textures are a
// fixed pool, square, at the pixel size the items are drawn at (their rectangles on screen,
// rounded up and capped): made when the pool starts and made again only when that size changes
// (a resize). An item that scrolls out of the viewport gives its texture back and its camera stops
// drawing, so nothing is created per frame and hidden items cost nothing.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiSprite.h"

namespace Engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class RenderTexture;
}  // namespace Engine

namespace Tonvale {

struct BallRecord;

class BallPreviewPool final : public Engine::Behaviour {
public:
    int textureSize = 256;                           // pixels, square; follows the drawn size
    int minTextureSize = 64;                         // pixels
    int maxTextureSize = 512;                        // pixels: sharp on a 2160-pixel-wide screen
    int poolSize = 18;                               // render textures: two pages of nine
    float turnSpeed = 40;                            // degrees per second about the vertical axis
    Engine::Handle<Engine::RectTransform> viewport;  // items outside it are not drawn

    // Makes sure the ball model templates exist before previews are built (set by the app, which
    // knows the play scene's look); empty: models that are not registered show the flat icon.
    static inline std::function<void()> prepareModels;

    // A preview of the model template at modelPath for the image; false (the image keeps its
    // sprite) when the template does not exist.
    bool Add(Engine::Image& image, const std::string& modelPath);

    int previewCount() const { return static_cast<int>(previews_.size()); }
    int drawingCount() const;  // previews holding a texture now
    int textureCount() const { return static_cast<int>(textures_.size()); }
    // The texture preview i (in the order added) draws into now; null while it draws nothing.
    const Engine::RenderTexture* TextureOf(int preview) const;

    BallPreviewPool();
    ~BallPreviewPool() override;
    void Awake() override;
    void Start() override;  // makes the pool's textures
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Preview {
        Engine::Handle<Engine::Image> image;
        Engine::Handle<Engine::GameObject> rig;  // turns; holds the model
        Engine::Handle<Engine::GameObject> eye;  // holds the camera
        Engine::Handle<Engine::Camera> camera;
        Engine::UiSprite icon;  // shown while the preview has no texture
        int texture = -1;       // index into textures_, -1 none
    };
    void Release(Preview& preview);
    void MakeTextures();
    int DrawnSize() const;  // pixels: the largest shown item, rounded up, within the limits
    bool Visible(const Preview& preview) const;

    std::vector<Preview> previews_;
    std::vector<std::unique_ptr<Engine::RenderTexture>> textures_;
    std::vector<int> freeTextures_;
};

}  // namespace Tonvale
