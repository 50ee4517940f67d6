#include "frontend/shop/BallPreviewPool.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

namespace {

// The previews stand in a row far below the world, one stage apart, so each camera sees only its
// own ball whatever else the scene holds.
constexpr Engine::Vector3 kStageOrigin{0, -500, 0};
constexpr float kStageSpacing = 20;  // world units between two balls
constexpr float kFieldOfView = 26;   // degrees
constexpr float kFill = 0.75f;       // the ball's outline over the view's half height
constexpr int kSizeStep = 32;        // texture sizes are rounded up to whole steps, so small moves keep them

// The model's radius in world units: its mesh renderer's bounds (the model may be scaled).
float ModelRadius(Engine::GameObject& model) {
    Engine::MeshRenderer* mesh = model.GetComponentInChildren<Engine::MeshRenderer>(true);
    if (!mesh) return 0.25f;
    const Engine::Vector3 e = mesh->bounds().extents;
    return std::max({e.x, e.y, e.z, 0.01f});
}

// The model's own spin is its rolling in play; the preview turns the whole model slowly instead.
void StopOwnSpin(Engine::GameObject& model) {
    Engine::Transform* mesh = model.transform().Find("Mesh");
    if (!mesh) return;
    for (const auto& component : mesh->gameObject().components())
        if (auto* behaviour = dynamic_cast<Engine::Behaviour*>(component.get())) behaviour->SetEnabled(false);
}

}  // namespace

BallPreviewPool::BallPreviewPool() = default;
BallPreviewPool::~BallPreviewPool() = default;

void BallPreviewPool::Awake() {
    if (prepareModels) prepareModels();
}

void BallPreviewPool::Start() { MakeTextures(); }

void BallPreviewPool::MakeTextures() {
    textures_.clear();
    freeTextures_.clear();
    textures_.reserve(static_cast<size_t>(poolSize));
    freeTextures_.reserve(static_cast<size_t>(poolSize));
    for (int i = 0; i < poolSize; ++i) {
        textures_.push_back(Engine::RenderTexture::Create(textureSize, textureSize, 24));
        freeTextures_.push_back(poolSize - 1 - i);
    }
}

int BallPreviewPool::DrawnSize() const {
    float pixels = 0;
    for (const Preview& p : previews_) {
        const Engine::Image* image = p.image.Get();
        const Engine::RectTransform* rect = image ? Engine::RectTransform::Of(image->gameObject()) : nullptr;
        if (!rect || !image->gameObject().activeInHierarchy()) continue;
        const Engine::Rect shown = rect->ScreenRect();
        pixels = std::max({pixels, shown.width, shown.height});
    }
    if (pixels <= 0) return textureSize;
    const int steps = (static_cast<int>(std::ceil(pixels)) + kSizeStep - 1) / kSizeStep;
    return std::clamp(steps * kSizeStep, minTextureSize, maxTextureSize);
}

bool BallPreviewPool::Add(Engine::Image& image, const std::string& modelPath) {
    if (modelPath.empty() || !Engine::Resources::HasPrefab(modelPath)) return false;
    const float x = kStageSpacing * static_cast<float>(previews_.size());
    // The stage is no child of the UI, whose canvas scale and position would carry it along.
    Engine::GameObject& rig = Engine::GameObject::Create("Ball Preview");
    rig.transform().SetPosition(kStageOrigin + Engine::Vector3{x, 0, 0});
    Engine::GameObject* model = Engine::Resources::Instantiate(modelPath, &rig.transform());
    if (!model) {
        Engine::GameObject::Destroy(rig);
        return false;
    }
    StopOwnSpin(*model);
    // Far enough that the ball's outline (a sphere's, seen from near) spans kFill of the view,
    // looking slightly down on it.
    const float radius = ModelRadius(*model);
    const float outline = std::atan(kFill * std::tan(kFieldOfView * 0.5f * Engine::Mathf::Deg2Rad));
    const float distance = radius / std::sin(outline);
    Engine::GameObject& eye = Engine::GameObject::Create("Preview Camera");
    eye.transform().SetPosition(kStageOrigin + Engine::Vector3{x, distance * 0.08f, -distance});
    eye.transform().SetEulerAngles({4.5f, 0, 0});
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClipPlane = distance * 0.2f;
    camera.farClipPlane = distance * 4;
    camera.backgroundColor = Engine::Color::Clear();
    camera.depth = -10;  // before any camera of the scene proper
    camera.enabled = false;
    previews_.push_back({&image, &rig, &eye, &camera, image.sprite, -1});
    return true;
}

int BallPreviewPool::drawingCount() const {
    int n = 0;
    for (const Preview& p : previews_) n += p.texture >= 0 ? 1 : 0;
    return n;
}

const Engine::RenderTexture* BallPreviewPool::TextureOf(int preview) const {
    if (preview < 0 || preview >= previewCount()) return nullptr;
    const int texture = previews_[static_cast<size_t>(preview)].texture;
    return texture < 0 ? nullptr : textures_[static_cast<size_t>(texture)].get();
}

bool BallPreviewPool::Visible(const Preview& preview) const {
    const Engine::Image* image = preview.image.Get();
    if (!image || !image->gameObject().activeInHierarchy()) return false;
    const Engine::RectTransform* rect = Engine::RectTransform::Of(image->gameObject());
    const Engine::RectTransform* view = viewport.Get();
    if (!rect) return false;
    return !view || rect->ScreenRect().Overlaps(view->ScreenRect());
}

void BallPreviewPool::Release(Preview& preview) {
    if (preview.texture < 0) return;
    freeTextures_.push_back(preview.texture);
    preview.texture = -1;
    if (Engine::Camera* camera = preview.camera.Get()) {
        camera->enabled = false;
        camera->targetTexture = nullptr;
    }
    if (Engine::Image* image = preview.image.Get()) image->sprite = preview.icon;
}

void BallPreviewPool::LateUpdate() {
    // Drawn at the size they are shown at: after a resize (or the first layout) the pool's
    // textures are made again at the new size.
    if (const int size = DrawnSize(); size != textureSize && !textures_.empty()) {
        for (Preview& p : previews_) Release(p);
        textureSize = size;
        MakeTextures();
    }
    const float turn = turnSpeed * Engine::Time::deltaTime();
    // Textures go back first, so an item scrolling in can take one that another just left.
    for (Preview& p : previews_)
        if (p.texture >= 0 && !Visible(p)) Release(p);
    for (Preview& p : previews_) {
        if (Engine::GameObject* rig = p.rig.Get()) rig->transform().Rotate({0, turn, 0});
        if (p.texture >= 0 || freeTextures_.empty() || !Visible(p)) continue;
        Engine::Camera* camera = p.camera.Get();
        Engine::Image* image = p.image.Get();
        if (!camera || !image) continue;
        p.texture = freeTextures_.back();
        freeTextures_.pop_back();
        Engine::RenderTexture& texture = *textures_[static_cast<size_t>(p.texture)];
        camera->targetTexture = &texture;
        camera->enabled = true;
        image->sprite = Engine::UiSprite::FromTexture(texture.colorTexture());
    }
}

void BallPreviewPool::OnDestroy() {
    // No camera may keep pointing at a texture of the pool; the stage goes with the pool.
    for (Preview& p : previews_) {
        if (Engine::Camera* camera = p.camera.Get()) {
            camera->enabled = false;
            camera->targetTexture = nullptr;
        }
        if (Engine::GameObject* eye = p.eye.Get()) Engine::GameObject::Destroy(*eye);
        if (Engine::GameObject* rig = p.rig.Get()) Engine::GameObject::Destroy(*rig);
    }
}

}  // namespace Tonvale
