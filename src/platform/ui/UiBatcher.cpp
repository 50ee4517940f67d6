/*
 * Gathers quads in draw order and groups neighbours that share texture, mode and clip into one
 * submission.
 */
#include "platform/ui/UiBatcher.h"

namespace Engine {

void UiBatcher::Begin() {
    quads_.clear();
    runs_.clear();
    clip_ = {};
}

void UiBatcher::Add(const Texture* texture, Batch2DMode mode, const Quad2D& quad) {
    // Only the last run is compared, so textures A, B, A give three runs and keep their order.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().mode != mode || !(runs_.back().clip == clip_))
        runs_.push_back({texture, clip_, mode, static_cast<int>(quads_.size()), 0});
    quads_.push_back(quad);
    ++runs_.back().count;
}

void UiBatcher::Submit() {
    for (const Run& run : runs_)
        Batch2D::Submit(run.texture, std::span<const Quad2D>(quads_.data() + run.first, run.count), run.clip, run.mode);
}

}  // namespace Engine
