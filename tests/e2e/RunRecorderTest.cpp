// The recorder behind the run report's notices, popups, events and sounds: what it keeps, in
// order, and that a full recorder drops entries instead of growing (growing would allocate in play).
#include "app/RunRecorder.h"

#include <gtest/gtest.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "frontend/popups/Notice.h"
#include "frontend/popups/PopupManager.h"
#include "player/SoundController.h"
#include "services/LogEventController.h"

namespace Beatbound {
namespace {

using nlohmann::json;

// Asks the recorder to write its lists into a fresh object, then strips the time from each entry
// so the tests can compare whole entries exactly. Sounds need no stripping, as they are counts
// keyed by name. A list the recorder left out becomes null here, and looping over null does
// nothing.
json Report(const RunRecorder& recorder) {
    json report;
    recorder.AddTo(report);
    for (const char* list : {"notices", "popups", "events"})
        for (json& e : report[list]) e.erase("time");  // frame time stands still here
    return report;
}

TEST(RunRecorder, KeepsWhatWasShownAndHeardInOrder) {
    // The recorder has to exist before the first Raise, since it hears the signals only while it
    // is alive.
    RunRecorder recorder;
    Tonvale::Notice::shown.Raise("Added to favorites");
    Tonvale::PopupManager::popupShown.Raise("PopupAskToQuit");
    Tonvale::LogEventController::logged.Raise("Button_Click_Menu_Tab_Shop", "");
    Tonvale::LogEventController::logged.Raise("Reward", "coins 50");
    for (const char* sound : {"Button_Click", "Coin", "Button_Click"})
        Tonvale::SoundController::effectPlayed.Raise(sound);
    const json report = Report(recorder);
    EXPECT_EQ(report["notices"], json::parse(R"([{"text": "Added to favorites"}])"));
    EXPECT_EQ(report["popups"], json::parse(R"([{"name": "PopupAskToQuit"}])"));
    EXPECT_EQ(report["events"], json::parse(R"([{"name": "Button_Click_Menu_Tab_Shop", "parameter": ""},
                                                {"name": "Reward", "parameter": "coins 50"}])"));
    // Sounds are folded into one count per name, so the order of the three plays is not kept.
    EXPECT_EQ(report["sounds"], json::parse(R"({"Button_Click": 2, "Coin": 1})"));
    EXPECT_FALSE(report.contains("droppedRecords"));
}

// The catalogue reader logs from its worker while the main thread logs its own: none is lost.
TEST(RunRecorder, EventsLoggedFromTwoThreadsAtOnceAreAllKept) {
    RunRecorder recorder;
    constexpr int kEach = 3000;
    auto log = [](const char* name) {
        for (int i = 0; i < kEach; ++i) Tonvale::LogEventController::LogEvent(name);
    };
    std::thread worker(log, "Load file config");
    log("Install 7 days");
    // The join must come before the report, so that all of the worker's entries are in and nothing
    // is still writing while the lists are read.
    worker.join();
    const json report = Report(recorder);
    ASSERT_EQ(report["events"].size(), 2u * kEach);
    int installs = 0;
    // The two threads may interleave in any order, so entries are counted by name: 3000 of 6000
    // here leaves 3000 for the worker.
    for (const json& e : report["events"]) installs += e["name"] == "Install 7 days" ? 1 : 0;
    EXPECT_EQ(installs, kEach);
    EXPECT_FALSE(report.contains("droppedRecords"));
}

TEST(RunRecorder, AFullRecorderDropsAndCountsInsteadOfGrowing) {
    struct Case {
        const char* name;
        size_t entries, textBytes;
        int notices;
        size_t kept;
    };
    // Each case exhausts one limit while the other has room. Two entries leave none for the third
    // notice; ten bytes hold two five-byte texts, and the third would need fifteen. Both keep 2
    // and drop 1.
    for (const Case& c : {Case{"entries run out", 2, 1024, 3, 2}, Case{"text runs out", 100, 10, 3, 2}}) {
        SCOPED_TRACE(c.name);
        RunRecorder recorder(c.entries, c.textBytes);
        for (int i = 0; i < c.notices; ++i) Tonvale::Notice::shown.Raise("hello");  // five bytes each
        const json report = Report(recorder);
        EXPECT_EQ(report["notices"].size(), c.kept);
        EXPECT_EQ(report["droppedRecords"], c.notices - static_cast<int>(c.kept));
    }
}

TEST(RunRecorder, StopsListeningWhenGone) {
    { RunRecorder recorder; }
    // The signals are static and outlive the recorder, so a subscription left behind would call
    // into a destroyed object.
    EXPECT_EQ(Tonvale::Notice::shown.SubscriberCount(), 0u);
    EXPECT_EQ(Tonvale::LogEventController::logged.SubscriberCount(), 0u);
    EXPECT_EQ(Tonvale::SoundController::effectPlayed.SubscriberCount(), 0u);
    EXPECT_EQ(Tonvale::PopupManager::popupShown.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace Beatbound
