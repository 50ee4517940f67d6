#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Batch2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Gl.h"
#include "platform/render/GlState.h"
#include "platform/render/Graphics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace Engine {

namespace {

struct Plane {
    float a, b, c, d;
};

struct SystemState {
    bool installed = false;
    RenderMode mode = RenderMode::Gpu;
    int renderHook = 0, endHook = 0;
    std::vector<Camera*> cameras;
    std::vector<Renderer*> seenByCamera;
    std::vector<GameObject*> notified;
    detail::DrawList list;
    bool warmUp = false;              // the next RenderCameras first draws everything once
    uint64_t lastSceneSignature = 0;  // the cameras' part of the last signed frame
    // The cameras' picture of a still scene, kept while a screen stands still, so a step that
    // only moves the overlay (a pulsing title over a paused level) copies it instead of drawing it.
    std::unique_ptr<RenderTexture> sceneImage;
    uint64_t sceneImageSignature = 0, lastDrawnAgainScene = 0;
    uint32_t sceneImageGeneration = 0;
    bool sceneImageKept = false;
};

SystemState& State() {
    static SystemState s;
    return s;
}

// The six clip planes of a view-projection matrix (normals point inwards).
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
    auto row = [&](int r) { return Vector4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vector4 p[6] = {
        {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
        {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
        {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w}};
    for (int i = 0; i < 6; ++i) out[i] = {p[i].x, p[i].y, p[i].z, p[i].w};
}

bool Intersects(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Plane& p = planes[i];
        const float r = b.extents.x * std::fabs(p.a) + b.extents.y * std::fabs(p.b) + b.extents.z * std::fabs(p.c);
        if (p.a * b.center.x + p.b * b.center.y + p.c * b.center.z + p.d + r < 0) return false;
    }
    return true;
}

void ClearTarget(const Camera& cam) {
    if (cam.clearFlags == CameraClearFlags::Nothing) return;
    detail::GlState::Scissor(false);
    glDepthMask(GL_TRUE);
    detail::GlState::Invalidate();  // depth mask changed behind the cache
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const Color c = cam.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
}

bool BindCameraTarget(RenderTexture* target) {
    if (target) return target->BindTarget();
    detail::GlState::BindFramebuffer(0);
    detail::GlState::Viewport(0, 0, Graphics::screenWidth(), Graphics::screenHeight());
    return true;
}

}  // namespace

void RenderSystem::Install(RenderMode mode) {
    auto& s = State();
    if (s.installed) Uninstall();
    s.installed = true;
    s.mode = mode;
    // The per-frame lists never grow in a steady frame (a track drops a few renderers at a time).
    s.cameras.reserve(8);
    s.seenByCamera.reserve(512);
    s.notified.reserve(512);
    s.renderHook = World::AddHook(FramePhase::Render, [] { RenderCameras(); });
    s.endHook = World::AddHook(FramePhase::EndOfFrame, [] { RenderOverlay(); });
}

void RenderSystem::Uninstall() {
    auto& s = State();
    s.sceneImageKept = false;
    if (!s.installed) return;
    World::RemoveHook(s.renderHook);
    World::RemoveHook(s.endHook);
    s.installed = false;
    Batch2D::Clear();
}

bool RenderSystem::IsInstalled() { return State().installed; }
void RenderSystem::WarmUpNextFrame() { State().warmUp = true; }
RenderMode RenderSystem::mode() { return State().mode; }

// Every camera's draws. A warm-up pass draws every renderer, active or not and seen or not, and
// leaves visibility alone.
void RenderSystem::DrawCameras(bool gpu, bool warm, bool draw) {
    auto& s = State();
    for (Camera* cam : s.cameras) {
        if (gpu && draw && cam->onPreRender) cam->onPreRender(*cam);
        // A lowered render scale: a camera that clears the screen draws into a smaller target,
        // scaled up once it and its post-render effects are done. Cameras that draw over another
        // keep the screen, or they would lose what is under them.
        RenderTexture* scaled = nullptr;
        if (gpu && draw && !warm && Graphics::renderScale() < 1.0f && !cam->targetTexture && !cam->onRenderImage &&
            cam->clearFlags == CameraClearFlags::SolidColor) {
            const float k = Graphics::renderScale();
            scaled = RenderTexture::GetTemporary(std::max(1, static_cast<int>(Graphics::screenWidth() * k + 0.5f)),
                                                 std::max(1, static_cast<int>(Graphics::screenHeight() * k + 0.5f)), 24,
                                                 TextureFormat::RGBA8);
            cam->targetTexture = scaled;
        }
        Plane planes[6];
        FrustumPlanes(cam->viewProjectionMatrix(), planes);
        s.list.Begin(*cam);
        for (Renderer* r : Renderer::All()) {
            if (warm) {
                if (!r->gameObject().IsDestroying() && r->sharedMaterial) r->CollectWarmUp(s.list, *cam);
                continue;
            }
            if (!r->isActiveAndEnabled()) continue;
            const int layer = r->gameObject().layer;
            if (layer >= 0 && layer < 32 && !(cam->cullingMask & (1u << layer))) continue;
            if (!Intersects(planes, r->bounds())) continue;
            r->seen_ = true;
            if (gpu) r->Collect(s.list, *cam);
        }
        if (gpu && !warm && Graphics::signatureWanted()) {
            const Matrix4x4 vp = cam->viewProjectionMatrix();
            Graphics::MixSignature(&vp, sizeof vp);
            const float clear[5] = {cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b,
                                    cam->backgroundColor.a, static_cast<float>(cam->clearFlags)};
            Graphics::MixSignature(clear, sizeof clear);
            Graphics::MixSignature(reinterpret_cast<uintptr_t>(cam->targetTexture));
            s.list.Sign();
        }
        if (!gpu || !draw) continue;
        RenderTexture* finalTarget = cam->targetTexture;
        RenderTexture* source = nullptr;
        if (cam->onRenderImage) {
            source = RenderTexture::GetTemporary(cam->pixelWidth(), cam->pixelHeight(), 24, TextureFormat::R11G11B10F);
            cam->targetTexture = source;
        }
        if (BindCameraTarget(cam->targetTexture)) {
            ClearTarget(*cam);
            s.list.Draw(*cam);
        }
        if (source) {
            cam->targetTexture = finalTarget;
            cam->onRenderImage(source, finalTarget);
            RenderTexture::ReleaseTemporary(source);
        }
        if (cam->onPostRender) cam->onPostRender(*cam);
        if (scaled) {
            Graphics::BlitScaled(scaled, nullptr);
            cam->targetTexture = nullptr;
            RenderTexture::ReleaseTemporary(scaled);
        }
    }
}

void RenderSystem::RenderCameras() {
    auto& s = State();
    ParticleSystem::SimulateAll();
    const bool gpu = s.mode == RenderMode::Gpu && Graphics::IsAvailable();

    s.cameras.clear();
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) s.cameras.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it never allocates.
    for (size_t i = 1; i < s.cameras.size(); ++i)
        for (size_t j = i; j > 0 && s.cameras[j]->depth < s.cameras[j - 1]->depth; --j)
            std::swap(s.cameras[j], s.cameras[j - 1]);

    for (Renderer* r : Renderer::All()) r->seen_ = false;
    const bool draw = !Graphics::drawSuppressed();
    if (Graphics::signatureWanted()) Graphics::BeginSignature();
    if (gpu && draw && s.cameras.empty()) {
        // Nothing draws the screen: keep it black rather than showing stale frames.
        BindCameraTarget(nullptr);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    RenderStats& stats = Graphics::frameStats();
    if (gpu && draw && s.warmUp) DrawCameras(true, true);
    if (draw) s.warmUp = false;
    DrawCameras(gpu, false, draw);

    // Visibility, and the became-invisible call for objects whose last seen renderer left the view.
    s.notified.clear();
    for (Renderer* r : Renderer::All()) {
        const bool was = r->visible_;
        r->visible_ = r->seen_;
        if (r->seen_)
            ++stats.renderers;
        else
            ++stats.culled;
        if (!was || r->seen_) continue;
        s.seenByCamera.push_back(r);
    }
    for (Renderer* r : s.seenByCamera) {
        GameObject& o = r->gameObject();
        if (!o.activeInHierarchy() || o.IsDestroying()) continue;
        if (std::find(s.notified.begin(), s.notified.end(), &o) != s.notified.end()) continue;
        bool stillSeen = false;
        for (const auto& c : o.components())
            if (auto* other = dynamic_cast<Renderer*>(c.get()); other && other->visible_) stillSeen = true;
        if (stillSeen) continue;
        s.notified.push_back(&o);
        o.NotifyBecameInvisible();
    }
    s.seenByCamera.clear();
}

void RenderSystem::RenderOverlay() {
    if (Graphics::signatureWanted()) {
        // The cameras' part of the signature, before the overlay's quads join it.
        auto& s = State();
        const uint64_t scene = Graphics::frameSignature();
        Batch2D::Sign();
        Graphics::SetFrameChangeShare(scene != s.lastSceneSignature ? 1.0f : Batch2D::changedShare());
        Graphics::SetFrameLargestMove(scene != s.lastSceneSignature ? 1e9f : Batch2D::largestMove());
        s.lastSceneSignature = scene;
    }
    if (Graphics::drawSuppressed()) {
        // Kept for DrawAgain, or forgotten by DiscardSuppressed.
    } else if (State().mode == RenderMode::Gpu && Graphics::IsAvailable()) {
        detail::GlState::BindFramebuffer(0);
        Batch2D::Flush();
    } else {
        Batch2D::Clear();
    }
    RenderTexture::CollectUnused();
    Graphics::EndFrameStats();
}

void RenderSystem::DrawAgain() {
    auto& s = State();
    if (s.mode != RenderMode::Gpu || !Graphics::IsAvailable()) {
        Batch2D::Clear();
        return;
    }
    if (s.cameras.empty()) {
        BindCameraTarget(nullptr);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The suppressed frame's cameras' part, with what the quality step changes beside it.
    const uint64_t scene = s.lastSceneSignature ^ (Graphics::postProcessing() ? 0x5bd1e995ull : 0) ^
                           (static_cast<uint64_t>(Graphics::renderScale() * 1000.0f) << 40);
    const int w = Graphics::screenWidth(), h = Graphics::screenHeight();
    const bool kept = s.sceneImageKept && s.sceneImage && s.sceneImageSignature == scene &&
                      s.sceneImageGeneration == Graphics::contextGeneration() && s.sceneImage->width() == w &&
                      s.sceneImage->height() == h;
    if (kept) {
        Graphics::BlitScaled(s.sceneImage.get(), nullptr);
    } else {
        const bool wanted = Graphics::signatureWanted();
        Graphics::SetSignatureWanted(false);  // the signature is the suppressed frame's, already taken
        DrawCameras(true, false, true);
        Graphics::SetSignatureWanted(wanted);
        s.sceneImageKept = false;
        // Kept once the scene shows the same picture two steps running: a moving scene is not
        // copied for nothing.
        if (!s.cameras.empty() && scene == s.lastDrawnAgainScene) {
            if (!s.sceneImage || s.sceneImage->width() != w || s.sceneImage->height() != h ||
                s.sceneImageGeneration != Graphics::contextGeneration())
                s.sceneImage = RenderTexture::Create(w, h, 0, TextureFormat::RGBA8);
            Graphics::BlitScaled(nullptr, s.sceneImage.get());
            s.sceneImageSignature = scene;
            s.sceneImageGeneration = Graphics::contextGeneration();
            s.sceneImageKept = true;
        }
    }
    s.lastDrawnAgainScene = scene;
    detail::GlState::BindFramebuffer(0);
    Batch2D::Flush();
}

void RenderSystem::DiscardSuppressed() { Batch2D::Clear(); }

void RenderSystem::ReleaseGpuResources() {
    State().sceneImage.reset();
    State().sceneImageKept = false;
    RenderTexture::ClearPool();
    detail::ReleaseDrawBuffers();
}

}  // namespace Engine
