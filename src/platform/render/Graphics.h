#pragma once
// The GPU as the rest of the engine sees it: whether a context may be used this frame, the drawable
// size, per-frame counters and full-screen passes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Material;
class RenderTexture;

struct RenderStats {
    int drawCalls = 0;     // draw calls issued this frame
    int renderers = 0;     // renderers visible to at least one camera
    int culled = 0;        // renderers no camera saw
    int batch2DQuads = 0;  // overlay quads
};

class Graphics {
public:
    // A context is current and the app is in the foreground: GL calls are allowed.
    static bool IsAvailable() { return contextReady_ && !backgrounded_; }
    static bool HasContext() { return contextReady_; }

    // Window layer: a context became current / went away; the app entered or left the background.
    static void SetContextReady(bool ready);
    static void SetBackgrounded(bool background) { backgrounded_ = background; }
    // The context's objects are gone (phone context loss): every GPU resource rebuilds on next use.
    static void NotifyContextLost();
    // Bumped by NotifyContextLost; a resource made under another generation is recreated.
    static uint32_t contextGeneration() { return generation_; }

    // Drawable size in pixels (the virtual screen when nothing is drawn).
    static void SetScreenSize(int width, int height);
    static int screenWidth() { return screenWidth_; }
    static int screenHeight() { return screenHeight_; }

    static const RenderStats& stats() { return lastStats_; }  // the last finished frame
    static RenderStats& frameStats() { return frameStats_; }  // the frame being drawn
    static void EndFrameStats();

    // Draws source (texture of a render texture) through material's pass into dest (nullptr =
    // the screen) as one full-screen triangle. The source is bound as "_MainTex".
    static void Blit(const RenderTexture* source, RenderTexture* dest, Material& material, int pass = 0);
    // Copies source to dest with no effect.
    static void Blit(const RenderTexture* source, RenderTexture* dest);
    // Copies the colour of source (nullptr = the screen) into dest (nullptr = the screen), scaled
    // to dest's size with linear filtering: no shader, the cheapest resize the GPU has.
    static void BlitScaled(const RenderTexture* source, RenderTexture* dest);

    // What the quality step lowers on weak hardware. Post-processing off: image effects that
    // check it draw nothing. Render scale below 1: cameras that draw the screen draw into a
    // smaller target that is scaled up onto it (the UI overlay stays sharp).
    static bool postProcessing() { return postProcessing_; }
    static void SetPostProcessing(bool on) { postProcessing_ = on; }
    static float renderScale() { return renderScale_; }
    static void SetRenderScale(float scale);

    // What a still screen is told apart by. While wanted, each frame folds everything it draws (the
    // cameras' draws, the overlay's quads, every change to a texture's pixels or a material's
    // parameters) into one signature: equal signatures draw equal pictures.
    static void SetSignatureWanted(bool wanted) { signatureWanted_ = wanted; }
    static bool signatureWanted() { return signatureWanted_; }
    static uint64_t frameSignature() { return signature_; }
    static void BeginSignature() { signature_ = 0x9e3779b97f4a7c15ull ^ contentStamp_; }
    static void MixSignature(const void* data, size_t bytes);
    static void MixSignature(uint64_t value) { MixSignature(&value, sizeof value); }
    static void NoteContentChange() { ++contentStamp_; }
    // Share of the screen this frame changed against the last signed one: 0 still, 1 everything
    // (any change of a camera's draws or of a texture or material counts as everything).
    static float frameChangeShare() { return changeShare_; }
    static void SetFrameChangeShare(float share) { changeShare_ = share; }
    // How far, in pixels, the part of the picture that moved went since the frame signed before.
    static float frameLargestMove() { return largestMove_; }
    static void SetFrameLargestMove(float pixels) { largestMove_ = pixels; }
    static uint64_t contentStamp() { return contentStamp_; }
    // A suppressed frame collects and signs its draws but issues no GL; the loop draws it again
    // (RenderSystem::DrawAgain) only when its signature differs from the picture on screen.
    static void SetDrawSuppressed(bool suppressed) { drawSuppressed_ = suppressed; }
    static bool drawSuppressed() { return drawSuppressed_; }

    // RGBA8 pixels of the screen (default framebuffer), bottom row first. Empty when not available.
    static bool ReadScreenPixels(std::vector<uint8_t>& out, int& width, int& height);
    // RGBA8 pixels of a render texture, bottom row first (float formats are converted).
    static bool ReadPixels(const RenderTexture& texture, std::vector<uint8_t>& out);

private:
    static inline bool contextReady_ = false;
    static inline bool backgrounded_ = false;
    static inline uint32_t generation_ = 1;
    static inline bool postProcessing_ = true;
    static inline bool signatureWanted_ = false;
    static inline bool drawSuppressed_ = false;
    static inline uint64_t signature_ = 0;
    static inline uint64_t contentStamp_ = 0;
    static inline float largestMove_ = 0;
    static inline float changeShare_ = 1.0f;
    static inline float renderScale_ = 1.0f;
    static inline int screenWidth_ = 1080;
    static inline int screenHeight_ = 1920;
    static inline RenderStats frameStats_{};
    static inline RenderStats lastStats_{};
};

}  // namespace Engine
