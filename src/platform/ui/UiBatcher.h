#pragma once
// Collects the quads of a frame's UI in draw order and hands them to Batch2D, one submission per
// run of the same texture, clip and mode. Storage is kept between frames, so a warm frame does not
// allocate.
#include <vector>

#include "platform/render/Batch2D.h"

namespace Engine {

class UiBatcher {
public:
    // Room for a busy screen up front: a label that grows in play (a score gaining a digit) must
    // not be the first to need more.
    static constexpr size_t kReservedQuads = 4096;
    static constexpr size_t kReservedRuns = 512;

    UiBatcher() {
        quads_.reserve(kReservedQuads);
        runs_.reserve(kReservedRuns);
    }
    void Begin();
    void SetClip(const ClipRect& clip) { clip_ = clip; }
    const ClipRect& clip() const { return clip_; }
    void Add(const Texture* texture, Batch2DMode mode, const Quad2D& quad);
    // Submits every run to Batch2D. The quads stay readable until the next Begin.
    void Submit();

    int quadCount() const { return static_cast<int>(quads_.size()); }
    int runCount() const { return static_cast<int>(runs_.size()); }
    const std::vector<Quad2D>& quads() const { return quads_; }

private:
    struct Run {
        const Texture* texture;
        ClipRect clip;
        Batch2DMode mode;
        int first;
        int count;
    };
    std::vector<Quad2D> quads_;
    std::vector<Run> runs_;
    ClipRect clip_{};
};

}  // namespace Engine
