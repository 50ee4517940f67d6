#pragma once
// The SDL window and its GL ES 3.0 context. Headless windows use SDL's offscreen video driver with
// EGL (Mesa), so frames are real GPU frames with no display.
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace Engine {

struct WindowOptions {
    std::string title = "Beatbound";
    int width = 540;  // points; portrait by default
    int height = 960;
    bool headless = false;  // offscreen driver, no display needed
    bool vsync = true;
    bool resizable = true;
};

class Window {
    struct Token {};

public:
    // nullptr and a log line when no window or no GL ES 3.0 context can be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options);

    explicit Window(Token) {}
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    int windowWidth() const { return windowWidth_; }  // points (input events come in these)
    int windowHeight() const { return windowHeight_; }
    bool headless() const { return headless_; }
    SDL_Window* sdlWindow() const { return window_; }

    // Re-reads the drawable size after a resize and tells the renderer.
    void RefreshSize();
    void Present();
    // Writes the current back buffer (before Present) as a PNG; false and a log line on failure.
    bool SaveScreenshot(const std::string& path);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool headless_ = false;
    bool ownsVideo_ = false;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    std::vector<uint8_t> screenshotPixels_;
};

}  // namespace Engine
