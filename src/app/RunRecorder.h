#pragma once
// What the player was shown and heard, for the run report: every transient notice and popup with
// its game time, every analytics event in order, the sound effects with their counts, and the
// loading screen's bar on every frame it is up. Memory
// is taken up front, so recording during play allocates nothing; past the capacity, entries are
// counted as dropped instead.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Event.h"

namespace Beatbound {

class RunRecorder {
public:
    explicit RunRecorder(size_t entries = 8192, size_t textBytes = 512 * 1024);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Adds "notices", "popups", "events", "sounds" and "loading" (and "droppedRecords" when any
    // were dropped).
    void AddTo(nlohmann::json& report) const;

private:
    struct Span {
        uint32_t at = 0, size = 0;  // in text_
    };
    struct Entry {
        Span first, second;  // notice text / popup name / event name, event parameter
        double time = 0;     // game seconds
    };
    struct Sound {
        Span name;
        int count = 0;
    };
    struct LoadingFrame {
        int overlay = 0;  // which change of scene: 1 for the first overlay of the run
        float value = 0;
        double time = 0;
    };

    bool Keep(std::string_view text, Span& out);
    std::string_view View(Span s) const { return std::string_view(text_).substr(s.at, s.size); }
    void Record(std::vector<Entry>& list, std::string_view first, std::string_view second = {});
    void CountSound(std::string_view name);
    void RecordLoading(float value);

    std::string text_;  // every recorded text, back to back
    size_t textLimit_;  // bytes text_ may hold: what was reserved, so appending never reallocates
    std::vector<Entry> notices_, popups_, events_;
    std::vector<Sound> sounds_;
    std::vector<LoadingFrame> loading_;
    int overlays_ = 0;
    int64_t lastLoadingFrame_ = -2;  // frame count of the last loading record
    int dropped_ = 0;
    Engine::EventToken noticeToken_ = 0, popupToken_ = 0, eventToken_ = 0, soundToken_ = 0, loadingToken_ = 0;
};

}  // namespace Beatbound
