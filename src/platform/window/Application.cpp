#include "platform/window/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"

namespace Engine {

namespace {

// SDL delivers mobile life-cycle events through the filter at once, from the OS callback, so a
// short trip to the background is honoured even if the loop never sees the queued event.
int LifecycleFilter(void* userData, SDL_Event* e) {
    auto* app = static_cast<Application*>(userData);
    switch (e->type) {
        case SDL_APP_WILLENTERBACKGROUND: app->EnterBackground(); return 0;
        case SDL_APP_DIDENTERFOREGROUND: app->EnterForeground(); return 0;
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND: return 0;
        case SDL_APP_TERMINATING: app->RequestQuit(); return 0;
        case SDL_APP_LOWMEMORY: Debug::LogWarning("[Render] low memory"); return 0;
        default: return 1;
    }
}

}  // namespace

Application::Application(ApplicationOptions options) : options_(std::move(options)) {}

Application::~Application() {
    SDL_SetEventFilter(nullptr, nullptr);
    RenderSystem::Uninstall();
    RenderSystem::ReleaseGpuResources();
    window_.reset();
}

bool Application::Initialize() {
    if (options_.video == VideoMode::NoRender) {
        Graphics::SetScreenSize(options_.virtualWidth, options_.virtualHeight);
        RenderSystem::Install(RenderMode::CullOnly);
        Debug::Log("[Render] no-render mode: " + std::to_string(options_.virtualWidth) + "x" +
                   std::to_string(options_.virtualHeight) + " virtual screen");
    } else {
        WindowOptions w = options_.window;
        w.headless = options_.video == VideoMode::Headless;
        window_ = Window::Create(w);
        if (!window_) return false;
        RenderSystem::Install(RenderMode::Gpu);
    }
    SDL_SetEventFilter(&LifecycleFilter, this);
    ReadDisplayRefresh();
    lastCounter_ = SDL_GetPerformanceCounter();
    if (onStarted) onStarted();
    return true;
}

void Application::ReadDisplayRefresh() {
    if (options_.video == VideoMode::Windowed && window_) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_->sdlWindow());
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
            Time::SetDisplayRefreshRate(mode.refresh_rate);
        return;
    }
    if (options_.fixedDeltaTime > 0)
        Time::SetDisplayRefreshRate(static_cast<int>(std::lround(1.0 / options_.fixedDeltaTime)));
}

void Application::EnterBackground() {
    if (background_) return;
    background_ = true;
    Graphics::SetBackgrounded(true);
    World::SendApplicationPause(true);
}

void Application::EnterForeground() {
    if (!background_) return;
    background_ = false;
    // Phones may take the context while the app is away; if it no longer answers, rebuild all.
    if (window_ && SDL_GL_GetCurrentContext() == nullptr) contextLost_ = true;
    if (contextLost_) {
        Graphics::NotifyContextLost();
        contextLost_ = false;
    }
    Graphics::SetBackgrounded(false);
    if (window_) window_->RefreshSize();
    lastCounter_ = SDL_GetPerformanceCounter();  // the time away is not a frame
    World::SendApplicationPause(false);
}

void Application::SetFocus(bool focused) { World::SendApplicationFocus(focused); }

void Application::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (!window_) {
        options_.virtualWidth = width;
        options_.virtualHeight = height;
        Graphics::SetScreenSize(width, height);
        return;
    }
    // The window is sized in points; a high-density display draws more pixels per point.
    const float density = window_->windowWidth() > 0 ? static_cast<float>(window_->drawableWidth()) /
                                                           static_cast<float>(window_->windowWidth())
                                                     : 1.0f;
    SDL_SetWindowSize(window_->sdlWindow(), static_cast<int>(std::lround(static_cast<float>(width) / density)),
                      static_cast<int>(std::lround(static_cast<float>(height) / density)));
    window_->RefreshSize();
}

void Application::PumpEvents() {
    Input::NewFrame();
    SDL_Event e;
    const int w = window_ ? window_->drawableWidth() : options_.virtualWidth;
    const int h = window_ ? window_->drawableHeight() : options_.virtualHeight;
    // Mouse events come in window points; the UI works in drawable pixels.
    const float sx = window_ && window_->windowWidth() > 0 ? static_cast<float>(w) / window_->windowWidth() : 1.0f;
    const float sy = window_ && window_->windowHeight() > 0 ? static_cast<float>(h) / window_->windowHeight() : 1.0f;
    while (SDL_PollEvent(&e)) {
        ++eventsThisFrame_;
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) window_->RefreshSize();
                if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) ReadDisplayRefresh();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
                break;
            case SDL_MOUSEMOTION:
                e.motion.x = static_cast<Sint32>(e.motion.x * sx);
                e.motion.y = static_cast<Sint32>(e.motion.y * sy);
                Input::HandleSdlEvent(e, w, h);
                break;
            case SDL_MOUSEWHEEL:
                e.wheel.mouseX = static_cast<Sint32>(e.wheel.mouseX * sx);
                e.wheel.mouseY = static_cast<Sint32>(e.wheel.mouseY * sy);
                Input::HandleSdlEvent(e, w, h);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                e.button.x = static_cast<Sint32>(e.button.x * sx);
                e.button.y = static_cast<Sint32>(e.button.y * sy);
                Input::HandleSdlEvent(e, w, h);
                break;
            case SDL_TEXTINPUT:
            case SDL_TEXTEDITING:
                if (onSdlEvent) onSdlEvent(e);
                break;
            default: Input::HandleSdlEvent(e, w, h); break;
        }
    }
}

void Application::MaybeScreenshot() {
    if (options_.screenshotPath.empty() || screenshotDone_ || !window_) return;
    // Time::time() has advanced past this frame; the first frame at or after the mark is written.
    if (Time::time() + 1e-6 < options_.screenshotAt) return;
    screenshotDone_ = true;
    if (!window_->SaveScreenshot(options_.screenshotPath)) exitCode_ = 1;
}

void Application::Pace(uint64_t frameStart) {
#ifdef __EMSCRIPTEN__
    // The browser calls each frame at the display's refresh; waiting here would block the page.
    (void)frameStart;
    return;
#endif
    const int fps = Time::targetFrameRate();
    if (fps <= 0 || (options_.video != VideoMode::Windowed && !options_.realtime)) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double target = 1.0 / fps;
    for (;;) {
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        if (elapsed >= target) break;
        const double remaining = target - elapsed;
        if (remaining > 0.002) SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000.0));
    }
}

void Application::Frame() {
    const bool watch = options_.idleWhenStill && window_ && Graphics::IsAvailable() &&
                       (options_.video == VideoMode::Windowed || options_.realtime);
    Graphics::SetSignatureWanted(watch);
    if (!watch) idle_ = false;
    if (idle_) {
        // A still screen: sleep until an event comes or the slow step is due.
        const double since = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const double wait = (smallMotion_ ? options_.smallMotionStepSeconds : options_.idleStepSeconds) - since;
#ifndef __EMSCRIPTEN__
        // (The browser calls each frame itself: there a still frame only skips its drawing.)
        if (wait > 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000.0));
#else
        (void)wait;
#endif
    }
    const uint64_t start = SDL_GetPerformanceCounter();
    eventsThisFrame_ = 0;
    PumpEvents();
    if (idle_ && eventsThisFrame_ > 0) {
        idle_ = false;  // a touch or a key: full rate at once
        stillFrames_ = 0;
    }
    if (background_) {
        // No GL and no game frame while away; wait for the foreground event.
#ifndef __EMSCRIPTEN__
        SDL_Delay(16);
#endif
        lastCounter_ = SDL_GetPerformanceCounter();
        return;
    }
    float dt = options_.fixedDeltaTime;
    if (options_.video == VideoMode::Windowed || options_.realtime) {
        const uint64_t now = SDL_GetPerformanceCounter();
        Time::SetFrameClock(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
        dt = static_cast<float>(static_cast<double>(now - lastCounter_) /
                                static_cast<double>(SDL_GetPerformanceFrequency()));
        dt = std::clamp(dt, 0.0f, 0.1f);  // a stall (debugger, window drag) is not a jump in the game
        lastCounter_ = now;
    }
    const bool suppressed = idle_;
    Graphics::SetDrawSuppressed(suppressed);
    World::Step(dt);
    Graphics::SetDrawSuppressed(false);
    if (suppressed) {
        // Drawn only when it differs from the picture on screen. A small part moving keeps the
        // slow step; a large change twice in a row is motion, which gets the full rate back.
        if (Graphics::frameSignature() != shownSignature_) {
            smallMotion_ = Graphics::frameChangeShare() <= options_.smallMotionShare;
            movedSinceShown_ += Graphics::frameLargestMove();
            const double sinceShown = static_cast<double>(SDL_GetPerformanceCounter() - shownAt_) /
                                      static_cast<double>(SDL_GetPerformanceFrequency());
            if (smallMotion_ && movedSinceShown_ < options_.slowMotionPixels &&
                sinceShown < options_.slowMotionLongestSeconds) {
                RenderSystem::DiscardSuppressed();  // slow: the picture on screen is close enough yet
                idleChangesInRow_ = 0;
                return;
            }
            shownSignature_ = Graphics::frameSignature();
            RenderSystem::DrawAgain();
            ++idleFramesDrawn_;
            MaybeScreenshot();
            window_->Present();
            movedSinceShown_ = 0;
            shownAt_ = SDL_GetPerformanceCounter();
            idleChangesInRow_ = smallMotion_ ? 0 : idleChangesInRow_ + 1;
            if (idleChangesInRow_ >= 2) {
                idle_ = false;
                stillFrames_ = 0;
            }
        } else {
            RenderSystem::DiscardSuppressed();
            smallMotion_ = false;
            idleChangesInRow_ = 0;
        }
        return;
    }
    if (watch) {
        const bool calm = Graphics::frameSignature() == shownSignature_ ||
                          Graphics::frameChangeShare() <= options_.smallMotionShare;
        stillFrames_ = calm ? stillFrames_ + 1 : 0;
        shownSignature_ = Graphics::frameSignature();
        if (stillFrames_ >= options_.stillFramesToIdle) {
            idle_ = true;
            movedSinceShown_ = 0;
            smallMotion_ = Graphics::frameChangeShare() > 0;
            idleChangesInRow_ = 0;
        }
    }
    MaybeScreenshot();
    // The quality step judges the work of a frame: with a display the swap may wait for the
    // vertical blank, which is pacing; offscreen the swap finishes the frame's drawing, which is work.
    double workMs = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                    static_cast<double>(SDL_GetPerformanceFrequency());
    if (window_) {
        window_->Present();
        shownAt_ = SDL_GetPerformanceCounter();
        if (options_.video == VideoMode::Headless)
            workMs = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                     static_cast<double>(SDL_GetPerformanceFrequency());
        const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        if (Graphics::IsAvailable()) quality_.Frame(workMs, 1000.0 / fps);
    }
    Pace(start);
}

bool Application::Step() {
    if (quit_) return false;
    Frame();
    return !quit_ && !(options_.maxSeconds >= 0 && Time::time() + 1e-6 >= options_.maxSeconds);
}

int Application::Finish() {
    if (!options_.screenshotPath.empty() && !screenshotDone_) {
        if (window_) {
            screenshotDone_ = true;
            if (!window_->SaveScreenshot(options_.screenshotPath)) exitCode_ = 1;
        } else {
            Debug::LogWarning("[Render] --screenshot ignored: no frames are drawn with --no-render");
        }
    }
    return exitCode_;
}

#ifdef __EMSCRIPTEN__
namespace {

void BrowserFrame(void* userData) {
    auto* app = static_cast<Application*>(userData);
    static bool firstFrame = true;
    const bool more = app->Step();
    if (firstFrame) {
        firstFrame = false;  // the page's time to the first frame, for the bench
        EM_ASM({ Module.firstFrameAt = performance.now(); });
    }
    if (more) return;
    emscripten_cancel_main_loop();
    const int code = app->Finish();
    if (app->onStopped) app->onStopped(code);
}

}  // namespace
#endif

int Application::Run() {
#ifdef __EMSCRIPTEN__
    // 0 frames per second: the browser's animation frames. The page keeps running after main returns.
    emscripten_set_main_loop_arg(&BrowserFrame, this, 0, 0);
    return exitCode_;
#else
    while (Step()) {
    }
    return Finish();
#endif
}

}  // namespace Engine
