#pragma once
// Holds the frame rate on weak hardware. Fed each frame's working time (the frame without the
// pacing wait), it lowers the picture one step when frames miss their budget for a while —
// post-processing off first, then a smaller render scale — and raises it back one step when frames
// have had room for longer. A step that had to come back down soon after a raise waits twice as
// long before it is tried again, so a machine at the edge does not swing every few seconds.
#include <array>
#include <cstdint>
#include <functional>

namespace Engine {

class QualityStep {
public:
    struct Level {
        bool postProcessing;
        float renderScale;
    };
    static constexpr std::array<Level, 4> kLevels = {{{true, 1.0f}, {false, 1.0f}, {false, 0.75f}, {false, 0.5f}}};

    bool automatic = false;                    // off: the level stays as set
    int windowFrames = 60;                     // frames judged together
    float lowerShare = 0.25f;                  // a window with at least this share of frames over budget lowers a step
    float roomShare = 0.6f;                    // a frame under this share of the budget has room
    int raiseAfterWindows = 3;                 // windows in a row with (almost) every frame having room, then a raise
    int maxRaiseWindows = 30;                  // the longest wait the doubling reaches
    std::function<void(int level)> onChanged;  // after each change of level

    // Applies a level (0 = full quality) to the renderer and starts judging afresh.
    void SetLevel(int level);
    int level() const { return level_; }
    // One frame's working time against its budget (both milliseconds); may change the level.
    void Frame(double workMs, double budgetMs);
    int changes() const { return changes_; }

private:
    void Change(int level);

    int level_ = 0;
    int frames_ = 0, missed_ = 0, tight_ = 0;
    int roomyWindows_ = 0;
    int raiseWait_ = 0;           // windows needed for the next raise (0: raiseAfterWindows)
    int windowsSinceRaise_ = -1;  // -1: the last change was not a raise
    int changes_ = 0;
};

}  // namespace Engine
