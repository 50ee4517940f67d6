#include "platform/render/QualityStep.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Graphics.h"

namespace Engine {

void QualityStep::SetLevel(int level) {
    level_ = std::clamp(level, 0, static_cast<int>(kLevels.size()) - 1);
    const Level& l = kLevels[static_cast<size_t>(level_)];
    Graphics::SetPostProcessing(l.postProcessing);
    Graphics::SetRenderScale(l.renderScale);
    frames_ = missed_ = tight_ = roomyWindows_ = 0;
}

void QualityStep::Change(int level) {
    const int from = level_;
    SetLevel(level);
    ++changes_;
    Debug::Log("[Render] quality step " + std::to_string(from) + " -> " + std::to_string(level_));
    if (onChanged) onChanged(level_);
}

void QualityStep::Frame(double workMs, double budgetMs) {
    if (!automatic || budgetMs <= 0) return;
    ++frames_;
    if (workMs > budgetMs) ++missed_;
    if (workMs > budgetMs * roomShare) ++tight_;
    if (frames_ < windowFrames) return;
    const bool lower = static_cast<float>(missed_) >= lowerShare * static_cast<float>(frames_);
    // A stray slow frame (a scene load, a collection) does not spoil a window's room.
    const bool roomy = tight_ * 20 <= frames_;
    frames_ = missed_ = tight_ = 0;
    if (windowsSinceRaise_ >= 0) ++windowsSinceRaise_;
    if (lower) {
        roomyWindows_ = 0;
        if (level_ + 1 >= static_cast<int>(kLevels.size())) return;
        // Lowered again right after a raise: that level does not fit yet, so wait longer for the next try.
        if (windowsSinceRaise_ >= 0 && windowsSinceRaise_ <= raiseAfterWindows)
            raiseWait_ = std::min(maxRaiseWindows, std::max(raiseWait_, raiseAfterWindows) * 2);
        windowsSinceRaise_ = -1;
        Change(level_ + 1);
        return;
    }
    if (!roomy || level_ == 0) {
        roomyWindows_ = 0;
        return;
    }
    if (++roomyWindows_ < std::max(raiseWait_, raiseAfterWindows)) return;
    Change(level_ - 1);
    windowsSinceRaise_ = 0;
}

}  // namespace Engine
