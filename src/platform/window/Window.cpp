#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Graphics.h"
#include "stb_image_write.h"

// The GL driver keeps a few allocations for the life of the process; LeakSanitizer reports them,
// and cannot even name them once the driver is unloaded at exit. Pinned modules stay loaded, so
// these suppressions (used only in sanitizer builds) can match them by module name.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks up
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:kms_swrast_dri\nleak:libglapi\nleak:libLLVM\n";
}

namespace Engine {

namespace {

void PinGlDriverModules() {
#ifndef __EMSCRIPTEN__  // the browser's WebGL has no driver modules
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "mesa") || std::strstr(name, "_dri") || std::strstr(name, "gallium") ||
                         std::strstr(name, "glapi") || std::strstr(name, "LLVM")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

// The GL version times ten (30 for ES 3.0). A WebGL2 context is ES 3.0 or it is not made at all.
int GlVersion() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    auto w = std::make_unique<Window>(Token{});
    w->headless_ = options.headless;
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Debug::LogError(std::string("[Render] video init failed: ") + SDL_GetError());
            return nullptr;
        }
        w->ownsVideo_ = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !options.headless) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        Debug::LogError(std::string("[Render] cannot create window: ") + SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Debug::LogError(std::string("[Render] cannot create a GL ES 3.0 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    PinGlDriverModules();
    if (GlVersion() < 30) {
        Debug::LogError("[Render] GL ES 3.0 is not available");
        return nullptr;
    }
    if (!options.headless && options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (options.headless) SDL_GL_SetSwapInterval(0);
    Debug::Log(std::string("[Render] ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // A new context: whatever an earlier context held must be rebuilt.
    Graphics::NotifyContextLost();
    Graphics::SetContextReady(true);
    w->RefreshSize();
    return w;
}

Window::~Window() {
    if (context_) {
        Graphics::SetContextReady(false);
        Graphics::NotifyContextLost();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    Graphics::SetScreenSize(drawableWidth_, drawableHeight_);
}

void Window::Present() {
    if (!Graphics::IsAvailable()) return;
    SDL_GL_SwapWindow(window_);
    // The offscreen window is a pbuffer, whose swap neither flushes nor waits: the software driver
    // would queue frame after frame of draws (a flush alone still lets the queue run ahead by
    // hundreds of megabytes). Finishing each frame bounds it as a display's swap would.
    if (headless_) glFinish();
}

bool Window::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    if (!Graphics::ReadScreenPixels(screenshotPixels_, w, h)) {
        Debug::LogError("[Render] screenshot needs a GPU context: " + path);
        return false;
    }
    // GL rows go up; PNG rows go down.
    const int stride = w * 4;
    std::vector<uint8_t> row(static_cast<size_t>(stride));
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = &screenshotPixels_[static_cast<size_t>(y) * stride];
        uint8_t* b = &screenshotPixels_[static_cast<size_t>(h - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    for (size_t i = 3; i < screenshotPixels_.size(); i += 4) screenshotPixels_[i] = 255;
    if (!stbi_write_png(path.c_str(), w, h, 4, screenshotPixels_.data(), stride)) {
        Debug::LogError("[Render] cannot write screenshot " + path);
        return false;
    }
    Debug::Log("[Render] screenshot " + path + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

}  // namespace Engine
