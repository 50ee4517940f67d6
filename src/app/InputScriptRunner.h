#pragma once
// Plays an input script against game time. Fingers, keys and typed text are pushed as SDL events,
// so the window loop reads them exactly as a device's: the frame after a step runs, the input
// system and the UI see them. Steps run in order at the end of a frame (layout and drawing done);
// a step that must wait (a tap's release, a drag, wait-ui) holds the ones after it. A failing step
// prints the step and why, and ends the run with exit code 3.
#include <string>
#include <vector>

#include "app/InputScript.h"

namespace Engine {
class Application;
}

namespace Beatbound {

class InputScriptRunner {
public:
    static constexpr int kFailedExitCode = 3;

    struct Options {
        bool quitWhenDone = false;  // end the run with the frame the last step finishes in
    };

    InputScriptRunner(std::vector<ScriptStep> steps, Options options);
    ~InputScriptRunner();
    InputScriptRunner(const InputScriptRunner&) = delete;
    InputScriptRunner& operator=(const InputScriptRunner&) = delete;

    // The running loop, once initialised: screenshots, focus changes and quitting go through it.
    // The steps start running then, after the renderer's own end of frame, so a frame is complete.
    void Attach(Engine::Application& app);

    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    bool done() const { return next_ >= steps_.size(); }

    // Runs what is due; the installed end-of-frame hook calls it.
    void Tick();

private:
    enum class Progress { Pending, Done, Failed };
    Progress Advance(const ScriptStep& step);
    Progress Finger(const ScriptStep& step);
    Progress Key(const ScriptStep& step);
    Progress Wheel(const ScriptStep& step);
    Progress Type(const ScriptStep& step);
    Progress Drop(const ScriptStep& step);
    Progress WaitUi(const ScriptStep& step);
    Progress Background(const ScriptStep& step);
    Progress Fail(std::string why);

    std::vector<ScriptStep> steps_;
    Options options_;
    Engine::Application* app_ = nullptr;
    int hook_ = 0;
    size_t next_ = 0;
    bool started_ = false;                             // the current step has begun
    int stepFrame_ = 0;                                // frames since it began
    double stepStart_ = 0;                             // game seconds when it began
    double lastDone_ = 0;                              // game seconds when the previous step ended (base of +S)
    float fromX_ = 0, fromY_ = 0, toX_ = 0, toY_ = 0;  // the finger's path, reference coordinates
    float lastX_ = 0, lastY_ = 0;                      // where the last move put it
    int liftFrame_ = -1;                               // step frame of the release, once known
    std::string reason_;                               // why the current step failed
    std::string failure_;
    std::string logLine_;  // "[Script] line N: ...", reserved for the longest step: logging a step allocates nothing
    bool quitting_ = false;
};

}  // namespace Beatbound
