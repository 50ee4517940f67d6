#pragma once
// The main loop: events → input → the world's frame (updates, after-updates, trigger contacts,
// render hooks) → present, paced at Time::targetFrameRate(). Mobile background/foreground and
// focus changes reach behaviours as pause and focus calls; nothing touches GL in the background.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/QualityStep.h"
#include "platform/window/Window.h"

union SDL_Event;

namespace Engine {

enum class VideoMode { Windowed, Headless, NoRender };

struct ApplicationOptions {
    VideoMode video = VideoMode::Windowed;
    WindowOptions window{};
    float fixedDeltaTime = 1.0f / 60.0f;  // headless and no-render: the virtual frame time
    bool realtime = false;                // headless and no-render: the steady clock and pacing instead
    double maxSeconds = -1;               // game seconds, then quit; < 0 = run until closed
    std::string screenshotPath;           // written once at screenshotAt game seconds
    double screenshotAt = 0;
    bool idleWhenStill = true;     // with a display or --realtime: a still screen steps slowly and draws nothing new
    int stillFramesToIdle = 10;    // calm frames (still, or only a small part moving) before the slow steps
    float idleStepSeconds = 0.1f;  // a still screen's step: clock-driven labels still move on
    float smallMotionStepSeconds = 1.0f / 12;  // the step while only a small part moves (a spinning icon)
    float smallMotionShare = 0.12f;            // a change inside this share of the screen is a small part moving
    // A slow small part (a disc turning once in many seconds) is drawn again only once it has moved
    // this far, or this long after it was last drawn: a few frames a second instead of every step.
    float slowMotionPixels = 12.0f;
    float slowMotionLongestSeconds = 0.5f;
    int virtualWidth = 1080;  // no-render: the screen size cameras and UI assume
    int virtualHeight = 1920;
};

class Application {
public:
    explicit Application(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates the window and context (unless no-render) and installs the renderer. False on failure.
    bool Initialize();
    // Runs until quit, the time limit or a failure. Returns the process exit code. In the browser the
    // page's frame callback drives Step instead, so Run returns at once there and onStopped reports the end.
    int Run();
    // One frame and the end-of-run checks: false once the loop is over (quit or time limit). The
    // desktop loop and the browser's frame callback both call it.
    bool Step();
    // What follows the last frame (the screenshot still owed). Returns the process exit code.
    int Finish();
    // One frame of the loop (tests drive it directly).
    void Frame();
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // The screen stands still: the loop waits for an event or its slow step, and draws only a change.
    bool idle() const { return idle_; }
    int64_t idleFramesDrawn() const { return idleFramesDrawn_; }  // steps of a still screen that did draw
    bool backgrounded() const { return background_; }
    Window* window() const { return window_.get(); }
    const ApplicationOptions& options() const { return options_; }
    // The picture's quality step, fed every drawn frame's working time.
    QualityStep& quality() { return quality_; }

    // Called once Initialize succeeded, before the first frame (the app loads its first scene).
    std::function<void()> onStarted;
    // Every SDL event the loop did not consume itself (text input and IME composition for the UI).
    std::function<void(const SDL_Event&)> onSdlEvent;
    // Browser only: called with the exit code once the page's frame loop has ended.
    std::function<void(int)> onStopped;

    // The window takes this drawable size in pixels (a no-render run: its virtual screen), as a
    // player's resize would; the next frame lays out at it.
    void Resize(int width, int height);

    // Life-cycle entry points, also used by the SDL event filter.
    void EnterBackground();
    void EnterForeground();
    void SetFocus(bool focused);

private:
    void PumpEvents();
    void MaybeScreenshot();
    void Pace(uint64_t frameStart);
    void ReadDisplayRefresh();

    ApplicationOptions options_;
    std::unique_ptr<Window> window_;
    bool quit_ = false;
    bool background_ = false;
    bool contextLost_ = false;
    bool screenshotDone_ = false;
    QualityStep quality_;
    int exitCode_ = 0;
    uint64_t lastCounter_ = 0;
    int eventsThisFrame_ = 0;
    bool idle_ = false;
    int stillFrames_ = 0;
    int idleChangesInRow_ = 0;
    bool smallMotion_ = false;   // the last change of a calm screen was a small part moving
    float movedSinceShown_ = 0;  // pixels the small part moved since the picture on screen was drawn
    uint64_t shownAt_ = 0;       // performance counter when the picture on screen was drawn
    int64_t idleFramesDrawn_ = 0;
    uint64_t shownSignature_ = 0;
};

}  // namespace Engine
