/*
 * Listens to five game events and keeps what they report in buffers reserved at construction.
 * Texts are appended to one shared string and the entries hold offsets into it. Repeated sounds
 * are merged into a count, while notices, popups, analytics events and loading values stay in
 * order of arrival. A record that does not fit raises a shared drop counter. AddTo later resolves
 * the offsets and writes everything as JSON.
 */
#include "app/RunRecorder.h"

#include <nlohmann/json.hpp>

#include "frontend/popups/Notice.h"
#include "frontend/popups/PopupManager.h"
#include "frontend/splash/LoadingScreen.h"
#include "platform/core/Time.h"
#include "player/SoundController.h"
#include "services/LogEventController.h"

namespace Beatbound {

namespace {
// Limits distinct sound names, not plays: a repeat raises an existing count and takes no new slot.
constexpr size_t kSoundNames = 256;
}

// Space is reserved before subscribing, because the handlers treat each vector's capacity as its
// limit and would drop records that arrived earlier.
RunRecorder::RunRecorder(size_t entries, size_t textBytes) : textLimit_(textBytes) {
    text_.reserve(textBytes);
    notices_.reserve(entries);
    popups_.reserve(entries);
    events_.reserve(entries);
    sounds_.reserve(kSoundNames);
    loading_.reserve(entries);
    noticeToken_ = Tonvale::Notice::shown.Subscribe([this](std::string_view text) { Record(notices_, text); });
    popupToken_ = Tonvale::PopupManager::popupShown.Subscribe([this](std::string_view name) { Record(popups_, name); });
    eventToken_ = Tonvale::LogEventController::logged.Subscribe(
        [this](std::string_view name, std::string_view parameter) { Record(events_, name, parameter); });
    soundToken_ = Tonvale::SoundController::effectPlayed.Subscribe([this](std::string_view name) { CountSound(name); });
    loadingToken_ = Tonvale::LoadingScreen::progressShown.Subscribe([this](float value) { RecordLoading(value); });
}

RunRecorder::~RunRecorder() {
    Tonvale::Notice::shown.Unsubscribe(noticeToken_);
    Tonvale::PopupManager::popupShown.Unsubscribe(popupToken_);
    Tonvale::LogEventController::logged.Unsubscribe(eventToken_);
    Tonvale::SoundController::effectPlayed.Unsubscribe(soundToken_);
    Tonvale::LoadingScreen::progressShown.Unsubscribe(loadingToken_);
}

// Stores all of the text or none. With a limit of 10 bytes and 8 in use, a 3-byte text returns
// false and leaves out untouched. Offsets are kept, not pointers, and View turns them back into
// text.
bool RunRecorder::Keep(std::string_view text, Span& out) {
    if (text_.size() + text.size() > textLimit_) return false;
    out = {static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(text.size())};
    text_.append(text);
    return true;
}

void RunRecorder::Record(std::vector<Entry>& list, std::string_view first, std::string_view second) {
    Entry entry;
    entry.time = Engine::Time::unscaledTime();
    // The capacity test comes first, so a full list uses up no text space.
    if (list.size() == list.capacity() || !Keep(first, entry.first) || !Keep(second, entry.second)) {
        ++dropped_;
        return;
    }
    list.push_back(entry);
}

void RunRecorder::CountSound(std::string_view name) {
    for (Sound& s : sounds_)
        if (View(s.name) == name) {
            ++s.count;
            return;
        }
    Sound sound;
    if (sounds_.size() == sounds_.capacity() || !Keep(name, sound.name)) {
        ++dropped_;
        return;
    }
    sound.count = 1;
    sounds_.push_back(sound);
}

void RunRecorder::RecordLoading(float value) {
    // An overlay reports every frame it is up: a gap of a frame or more starts the next one.
    const int64_t frame = Engine::Time::frameCount();
    // Reports on frames 10, 11 and 13 make two overlays, since 13 is greater than 11 + 1. The
    // initial -2 makes a report on frame 0 count as a new one. This runs before the capacity test,
    // so numbering stays right even while records are dropped.
    if (frame > lastLoadingFrame_ + 1) ++overlays_;
    lastLoadingFrame_ = frame;
    if (loading_.size() == loading_.capacity()) {
        ++dropped_;
        return;
    }
    loading_.push_back({.overlay = overlays_, .value = value, .time = Engine::Time::unscaledTime()});
}

void RunRecorder::AddTo(nlohmann::json& report) const {
    using nlohmann::json;
    auto timed = [this](const std::vector<Entry>& list, const char* key) {
        json out = json::array();
        for (const Entry& e : list) out.push_back({{key, View(e.first)}, {"time", e.time}});
        return out;
    };
    report["notices"] = timed(notices_, "text");
    report["popups"] = timed(popups_, "name");
    json events = json::array();
    for (const Entry& e : events_)
        events.push_back({{"name", View(e.first)}, {"parameter", View(e.second)}, {"time", e.time}});
    report["events"] = std::move(events);
    json sounds = json::object();
    // Names are unique here because CountSound merges repeats, so no key overwrites another.
    for (const Sound& s : sounds_) sounds[std::string(View(s.name))] = s.count;
    report["sounds"] = std::move(sounds);
    json loading = json::array();
    for (const LoadingFrame& f : loading_)
        loading.push_back({{"overlay", f.overlay}, {"value", f.value}, {"time", f.time}});
    report["loading"] = std::move(loading);
    if (dropped_ > 0) report["droppedRecords"] = dropped_;
}

}  // namespace Beatbound
