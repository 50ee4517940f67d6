#pragma once
// Hooks the renderer into the frame: in the Render phase every enabled camera draws (by depth),
// renderers learn whether any camera sees them; at the end of the frame the 2D overlay is drawn on
// top. Without a GPU (--no-render) visibility is still computed, so objects that leave the view
// get their became-invisible call all the same.
namespace Engine {

enum class RenderMode { Gpu, CullOnly };

class RenderSystem {
public:
    static void Install(RenderMode mode = RenderMode::Gpu);
    static void Uninstall();
    static bool IsInstalled();
    static RenderMode mode();

    // One frame's rendering, as the hooks run it (also callable by tests between steps).
    static void RenderCameras();
    static void RenderOverlay();
    // Before the next frame's cameras draw, each camera draws every renderer once more, active or
    // not and seen or not, through its own targets and effects: the GL driver compiles each
    // program and pipeline state then (a loading screen covers that frame), not on its first use
    // in play. Nothing without a GPU.
    static void WarmUpNextFrame();
    // Frees every GPU object the renderer owns (pools, buffers); they are rebuilt on demand.
    static void ReleaseGpuResources();
    // The frame just stepped with its draws suppressed (Graphics::SetDrawSuppressed): draws its
    // cameras and overlay now after all, or forgets them.
    static void DrawAgain();
    static void DiscardSuppressed();

private:
    // Every enabled camera's draws; a warm-up pass draws every renderer and leaves visibility alone.
    // With `draw` false the cameras collect and sign their draws but issue no GL.
    static void DrawCameras(bool gpu, bool warm, bool draw = true);
};

}  // namespace Engine
