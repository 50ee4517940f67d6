#include "app/InputScriptRunner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/UiDump.h"
#include "app/UiTargets.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/DeviceClock.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInput.h"
#include "platform/window/Application.h"

namespace Beatbound {

namespace {

using Kind = ScriptStep::Kind;

constexpr SDL_TouchID kScriptTouch = 0x5c41;  // a touch device of its own, so SDL ids never collide
constexpr SDL_FingerID kScriptFinger = 1;
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
constexpr std::string_view kLoadingOverlay = "Loading Screen";  // the overlay's root, over every scene

void PushFinger(Uint32 type, float x, float y, float dx = 0, float dy = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = kScriptTouch;
    e.tfinger.fingerId = kScriptFinger;
    e.tfinger.x = x / kReferenceWidth;
    e.tfinger.y = y / kReferenceHeight;
    e.tfinger.dx = dx / kReferenceWidth;
    e.tfinger.dy = dy / kReferenceHeight;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    SDL_PushEvent(&e);
}

void PushKey(Uint32 type, int32_t key) {
    SDL_Event e{};
    e.type = type;
    e.key.timestamp = SDL_GetTicks();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void PushAppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);  // the window's life-cycle filter acts on it at once, as on a phone
}

// UTF-8 pieces that fit SDL's text events, cut between code points.
std::vector<std::string> TextPieces(std::string_view text) {
    constexpr size_t kMax = sizeof(SDL_TextInputEvent::text) - 1;
    std::vector<std::string> pieces;
    while (!text.empty()) {
        size_t n = std::min(kMax, text.size());
        while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        pieces.emplace_back(text.substr(0, n));
        text.remove_prefix(n);
    }
    return pieces;
}

// What a step reads like in messages: "line 4: tap-ui Canvas/Play".
std::string Describe(const ScriptStep& s) { return "line " + std::to_string(s.line) + ": " + s.source; }

}  // namespace

InputScriptRunner::InputScriptRunner(std::vector<ScriptStep> steps, Options options)
    : steps_(std::move(steps)), options_(options) {
    size_t longest = 0;
    for (const ScriptStep& s : steps_) longest = std::max(longest, s.source.size());
    logLine_.reserve(longest + 32);
}

void InputScriptRunner::Attach(Engine::Application& app) {
    app_ = &app;
    if (!hook_) hook_ = Engine::World::AddHook(Engine::FramePhase::EndOfFrame, [this] { Tick(); });
}

InputScriptRunner::~InputScriptRunner() {
    if (hook_) Engine::World::RemoveHook(hook_);
}

InputScriptRunner::Progress InputScriptRunner::Fail(std::string why) {
    reason_ = std::move(why);
    return Progress::Failed;
}

void InputScriptRunner::Tick() {
    if (failed() || quitting_) return;
    const double now = Engine::Time::unscaledTime();
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        if (!started_) {
            const double due = step.relative ? lastDone_ + step.time : step.time;
            if (now + 1e-6 < due) return;
            started_ = true;
            stepFrame_ = 0;
            stepStart_ = now;
            // Formatted in place: a step taken during play (a resize) must not allocate.
            char number[16];
            const auto [end, error] = std::to_chars(number, number + sizeof(number), step.line);
            logLine_.assign("[Script] line ");
            logLine_.append(number, error == std::errc() ? end : number);
            logLine_.append(": ");
            logLine_.append(step.source);
            Engine::Debug::Log(logLine_);
        }
        const Progress progress = Advance(step);
        ++stepFrame_;
        if (progress == Progress::Pending) return;
        if (progress == Progress::Failed) {
            failure_ = "input script failed at " + Describe(step) + "\n  " + reason_;
            // Straight to stderr: a quiet log must not hide why the run failed.
            std::fprintf(stderr, "%s\n", failure_.c_str());
            if (app_) app_->RequestQuit();
            return;
        }
        started_ = false;
        lastDone_ = now;
        ++next_;
    }
    if (options_.quitWhenDone && app_) {
        quitting_ = true;
        app_->RequestQuit();
    }
}

InputScriptRunner::Progress InputScriptRunner::Advance(const ScriptStep& step) {
    switch (step.kind) {
        case Kind::Tap:
        case Kind::Drag:
        case Kind::TapUi:
        case Kind::TapText: return Finger(step);
        case Kind::Key: return Key(step);
        case Kind::Wheel: return Wheel(step);
        case Kind::Type: return Type(step);
        case Kind::WaitUi: return WaitUi(step);
        case Kind::Screenshot: {
            Engine::Window* window = app_ ? app_->window() : nullptr;
            if (!window) return Fail("screenshot needs rendered frames (--headless or a window)");
            return window->SaveScreenshot(step.text) ? Progress::Done
                                                     : Fail("cannot write the screenshot " + step.text);
        }
        case Kind::DumpUi:
            return WriteUiDump(step.text) ? Progress::Done : Fail("cannot write the UI dump " + step.text);
        case Kind::Clock:
            Engine::DeviceClock::AddShift(std::chrono::seconds(std::llround(step.seconds * 3600.0)));
            return Progress::Done;
        case Kind::Background: return Background(step);
        case Kind::Drop: return Drop(step);
        case Kind::Resize:
            if (!app_) return Fail("resize needs the running game");
            app_->Resize(static_cast<int>(step.x1), static_cast<int>(step.y1));
            return Progress::Done;
    }
    return Progress::Done;
}

// Down on the first frame, then (a drag) moves along the path, up, and done once the frame that
// read the release has run, so the next step sees what the touch did.
InputScriptRunner::Progress InputScriptRunner::Finger(const ScriptStep& step) {
    if (stepFrame_ == 0) {
        fromX_ = toX_ = step.x1;
        fromY_ = toY_ = step.y1;
        if (step.kind == Kind::Drag) {
            toX_ = step.x2;
            toY_ = step.y2;
        }
        if (step.kind == Kind::TapUi || step.kind == Kind::TapText) {
            const std::vector<UiElement> ui = CollectUi();
            std::string why;
            const UiElement* target = step.kind == Kind::TapUi ? FindByPath(ui, step.text, why)
                                                               : FindByText(ui, step.text, why);
            if (!target) return Fail(why);
            const Engine::Vector2 at = ScreenToReference(target->centre);
            fromX_ = toX_ = std::clamp(at.x, 0.0f, kReferenceWidth);
            fromY_ = toY_ = std::clamp(at.y, 0.0f, kReferenceHeight);
            Engine::Debug::Log("[Script] finger on " + target->path);
        }
        PushFinger(SDL_FINGERDOWN, fromX_, fromY_);
        lastX_ = fromX_;
        lastY_ = fromY_;
        liftFrame_ = -1;
        return Progress::Pending;
    }
    if (liftFrame_ < 0) {
        if (step.kind == Kind::Drag) {
            const double t = std::min(1.0, (Engine::Time::unscaledTime() - stepStart_) / step.seconds);
            const float x = fromX_ + (toX_ - fromX_) * static_cast<float>(t),
                        y = fromY_ + (toY_ - fromY_) * static_cast<float>(t);
            PushFinger(SDL_FINGERMOTION, x, y, x - lastX_, y - lastY_);
            lastX_ = x;
            lastY_ = y;
            if (t < 1.0) return Progress::Pending;
            liftFrame_ = stepFrame_ + 1;  // the last move is read one frame before the lift
            return Progress::Pending;
        }
        liftFrame_ = stepFrame_;
    }
    if (stepFrame_ == liftFrame_) {
        PushFinger(SDL_FINGERUP, toX_, toY_);
        return Progress::Pending;
    }
    return Progress::Done;
}

// The pointer moves over the point, then the wheel turns; done once a frame has read it.
InputScriptRunner::Progress InputScriptRunner::Wheel(const ScriptStep& step) {
    if (stepFrame_ > 0) return Progress::Done;
    const Engine::Window* window = app_ ? app_->window() : nullptr;
    const float width = static_cast<float>(window ? window->windowWidth() : Engine::Screen::width());
    const float height = static_cast<float>(window ? window->windowHeight() : Engine::Screen::height());
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.timestamp = SDL_GetTicks();
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.preciseY = step.x2;
    e.wheel.y = static_cast<Sint32>(std::lround(step.x2));
    e.wheel.mouseX = static_cast<Sint32>(step.x1 / kReferenceWidth * width);
    e.wheel.mouseY = static_cast<Sint32>(step.y1 / kReferenceHeight * height);
    SDL_PushEvent(&e);
    return Progress::Pending;
}

InputScriptRunner::Progress InputScriptRunner::Key(const ScriptStep& step) {
    if (stepFrame_ == 0)
        PushKey(SDL_KEYDOWN, step.sdlKey);
    else if (stepFrame_ == 1)
        PushKey(SDL_KEYUP, step.sdlKey);
    return stepFrame_ < 2 ? Progress::Pending : Progress::Done;
}

// The path as SDL posts a file dropped onto the window (relative paths from the working folder);
// done once a frame has read it.
InputScriptRunner::Progress InputScriptRunner::Drop(const ScriptStep& step) {
    if (stepFrame_ > 0) return Progress::Done;
    std::error_code error;
    const std::string path = std::filesystem::absolute(step.text, error).string();
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.timestamp = SDL_GetTicks();
    e.drop.file = SDL_strdup(path.c_str());  // freed by the reader of the event
    if (SDL_PushEvent(&e) != 1) {
        SDL_free(e.drop.file);
        return Fail("cannot post the drop of " + path);
    }
    return Progress::Pending;
}

// Each piece is composed first and then committed, the way an IME hands text over.
InputScriptRunner::Progress InputScriptRunner::Type(const ScriptStep& step) {
    if (stepFrame_ > 0) return Progress::Done;
    if (!Engine::TextInput::focused()) return Fail("no input field has the focus (tap one first)");
    for (const std::string& piece : TextPieces(step.text)) {
        SDL_Event edit{};
        edit.type = SDL_TEXTEDITING;
        edit.edit.timestamp = SDL_GetTicks();
        std::memcpy(edit.edit.text, piece.c_str(), piece.size() + 1);
        edit.edit.start = static_cast<Sint32>(piece.size());
        SDL_PushEvent(&edit);
        SDL_Event commit{};
        commit.type = SDL_TEXTINPUT;
        commit.text.timestamp = SDL_GetTicks();
        std::memcpy(commit.text.text, piece.c_str(), piece.size() + 1);
        SDL_PushEvent(&commit);
    }
    SDL_Event end{};
    end.type = SDL_TEXTEDITING;
    end.edit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&end);
    return Progress::Pending;
}

InputScriptRunner::Progress InputScriptRunner::WaitUi(const ScriptStep& step) {
    const std::vector<UiElement> ui = CollectUi();
    // A scene is built and visible behind the loading overlay before the player can see it, and the
    // overlay takes every tap until it is gone, also while it fades out: what is behind it shows once
    // it is unloaded (unless the step waits for the overlay itself).
    const UiElement* found = FindVisible(ui, step.text);
    const bool overlayUp = std::any_of(ui.begin(), ui.end(),
                                       [](const UiElement& e) { return e.path == kLoadingOverlay; });
    const bool behindOverlay = found && overlayUp && !found->path.starts_with(kLoadingOverlay);
    if (found && !behindOverlay) return Progress::Done;
    if (Engine::Time::unscaledTime() - stepStart_ + 1e-6 < step.seconds) return Progress::Pending;
    char seconds[32];
    std::snprintf(seconds, sizeof(seconds), "%g", step.seconds);
    if (behindOverlay)
        return Fail("timed out after " + std::string(seconds) + " s: " + found->path +
                    " is still behind the loading overlay");
    return Fail("timed out after " + std::string(seconds) + " s: nothing visible matches '" + step.text +
                "'; closest: " + ClosePaths(ui, step.text));
}

// The phone's trip away: focus lost, the life-cycle events SDL sends on entering the background and
// coming back (behaviours get their pause calls), the sound held meanwhile, and the device clock
// moved on by the time away. No game time passes, as no frame runs in the background.
InputScriptRunner::Progress InputScriptRunner::Background(const ScriptStep& step) {
    if (stepFrame_ > 0) return Progress::Done;
    if (!app_) return Fail("no running app to send to the background");
    const bool soundWasPaused = Engine::AudioListener::IsPaused();
    app_->SetFocus(false);
    PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
    PushAppEvent(SDL_APP_DIDENTERBACKGROUND);
    Engine::AudioListener::SetPause(true);
    Engine::DeviceClock::AddShift(std::chrono::seconds(std::llround(step.seconds)));
    PushAppEvent(SDL_APP_WILLENTERFOREGROUND);
    PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
    Engine::AudioListener::SetPause(soundWasPaused);
    app_->SetFocus(true);
    return Progress::Pending;
}

}  // namespace Beatbound
