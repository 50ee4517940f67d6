/*
 * Checks the text, level and allocation cost of log lines, and the events that LogEventController
 * records as an installation ages. LogCapture or a sink collects the lines, and a fake clock lets
 * a test start the app on a chosen day. StartAt rebuilds the world but leaves PlayerPrefs alone,
 * so marks from one start are seen by the next. Restart goes further and shows that they were
 * saved.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/AllocationCount.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/LogEventController.h"
#include "services/LogLine.h"
#include "services/Logger.h"

using Engine::LogCapture;
using Engine::PlayerPrefs;
using Tonvale::LogEventController;

namespace {

constexpr int64_t kInstall = 638400000000000000;  // some day in 2024, in ticks
// The clock set in SetUp reads this variable, so a test moves time by assigning to it.
int64_t fakeNow = kInstall;

class LogEventTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Put back for each test, because StartAt leaves it at the last day used.
        fakeNow = kInstall;
        LogEventController::SetClock([] { return fakeNow; });
    }
    void TearDown() override {
        LogEventController::SetClock({});
        ServicesTest::TearDown();
    }
    // One start of the app at `days` after the install: the recorder's object starts.
    std::vector<std::string> StartAt(int64_t days) {
        fakeNow = kInstall + days * LogEventController::kTicksPerDay;
        LogCapture log;
        // Removes the recorder of the previous start, so the new one goes through its start again.
        Engine::World::Reset();
        Engine::GameObject::Create("LogEventController").AddComponent<LogEventController>();
        driver.Step();
        std::vector<std::string> events;
        // Every captured line is returned, not just events, so an unexpected message also fails
        // the comparison.
        for (const auto& line : log.Lines()) events.push_back(line.text);
        return events;
    }
    static std::string EventLine(const std::string& text) {
        return "<color=violet>[Nox]</color><color=blue>[Log Event]</color>: " + text;
    }
};

}  // namespace

// Name and parameter are joined without a separator, so a name that needs one brings its own
// trailing underscore.
TEST_F(LogEventTest, EventLineJoinsNameAndParameterAndReplacesSpaces) {
    LogCapture log;
    LogEventController::LogEvent("Button_Click_Menu_Tab_Music", "");
    LogEventController::LogEvent("Brightday_Play_", "Happy Birthday 2");
    LogEventController::LogEvent("Ads rewarded show", "");
    const std::vector<std::string> expected = {EventLine("Button_Click_Menu_Tab_Music"),
                                               EventLine("Brightday_Play_Happy_Birthday_2"),
                                               EventLine("Ads_rewarded_show")};
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i]);
        EXPECT_EQ(lines[i].level, Engine::LogLevel::Log);
    }
}

// Events are raised in play (each endless loop): a line that fits the stack buffer allocates
// nothing; a longer one is written whole, never cut.
TEST_F(LogEventTest, EventLinesAreWrittenWholeAndShortOnesAllocateNothing) {
    struct Case {
        const char* label;
        std::string name, parameter;
        bool allocationFree;
    };
    // Four characters short of the buffer: with "p p" the event is kCapacity - 1 long and still
    // fits, but the markup put before it on the console line goes past the end.
    const std::string longName(Tonvale::LogLine::kCapacity - 4, 'n');
    const std::vector<Case> cases = {
        {"a loop's event", "Finnish 1 round!", "", true},
        {"name and parameter", "Brightday_Play_", "Happy Birthday 2", true},
        {"the event fits, its console line does not", longName, "p p", false},
        {"longer than the buffer", longName, std::string(Tonvale::LogLine::kCapacity, ' '), false},
    };
    // A sink that keeps the last line in place, so the count below is the logger's own.
    static std::array<char, 4 * Tonvale::LogLine::kCapacity> last{};
    static size_t lastSize = 0;
    const int sink = Engine::Debug::AddSink([](Engine::LogLevel, std::string_view text) {
        // Copying into a fixed array allocates nothing, whereas storing a std::string here could
        // add to the count being measured.
        lastSize = std::min(text.size(), last.size());
        std::memcpy(last.data(), text.data(), lastSize);
    });
    for (const Case& c : cases) {
        std::string expected = c.name + c.parameter;
        std::replace(expected.begin(), expected.end(), ' ', '_');
        const int64_t before = Engine::HeapAllocations();
        LogEventController::LogEvent(c.name, c.parameter);
        // Taken right after the call, before the comparison below builds strings of its own.
        const int64_t allocations = Engine::HeapAllocations() - before;
        EXPECT_EQ(std::string(last.data(), lastSize), EventLine(expected)) << c.label;
        // For the longer lines only the text is checked; their number of allocations is left open.
        if (c.allocationFree) {
            EXPECT_EQ(allocations, 0) << c.label;
        }
    }
    Engine::Debug::RemoveSink(sink);
}

TEST_F(LogEventTest, ReleaseBuildWritesNothing) {
    // With the debug flag off, events and both Logger functions must stay silent, errors included.
    Tonvale::Base::SetDebugOverride(false);
    LogCapture log;
    LogEventController::LogEvent("Button_Click_Add_Coin", "");
    Tonvale::Logger::LogEvent("[Ads]", "Show rewarded");
    Tonvale::Logger::LogError("fetch versionconfig: 1.0.3");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LogEventTest, LoggerFormats) {
    struct Case {
        std::function<void()> write;
        std::string line;
        Engine::LogLevel level;
    };
    // LogEvent prints its tag as given, so callers include the brackets, while LogError adds them:
    // "Ads" becomes [Ads]. Without a tag they use [LOG] and [ERROR].
    const std::vector<Case> cases = {
        {[] { Tonvale::Logger::LogEvent("[Ads]", "Show rewarded"); },
         "<color=violet>[Nox]</color><color=blue>[Ads]</color>: Show rewarded", Engine::LogLevel::Log},
        {[] { Tonvale::Logger::LogEvent("hello"); }, "<color=violet>[Nox]</color><color=blue>[LOG]</color>: hello",
         Engine::LogLevel::Log},
        {[] { Tonvale::Logger::LogError("broken"); }, "<color=red>[Nox]</color><color=blue>[ERROR]</color>: broken",
         Engine::LogLevel::Error},
        {[] { Tonvale::Logger::LogError("Ads", "broken"); },
         "<color=red>[Nox]</color><color=blue>[Ads]</color>: broken", Engine::LogLevel::Error},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.write();
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(lines[0].level, c.level);
    }
}

TEST_F(LogEventTest, InstallAgeEventsFireOnceEachAsTheyAreReached) {
    struct Start {
        int64_t days;
        std::vector<std::string> events;
    };
    // The starts build on each other. Day 7 fires on the day itself and is marked, so day 8 is
    // silent; the start on day 30 then catches up on 14, 21 and 28 in order.
    const std::vector<Start> starts = {
        {0, {}},  // first start: the install time is stored, nothing is recorded
        {6, {}},  {7, {EventLine("Install_7_days")}},
        {8, {}},  {30, {EventLine("Install_14_days"), EventLine("Install_21_days"), EventLine("Install_28_days")}},
        {31, {}},
    };
    for (const Start& s : starts) {
        EXPECT_EQ(StartAt(s.days), s.events) << "start at day " << s.days;
        if (s.days == 0) {
            // The install time is kept as decimal text holding the full tick count.
            EXPECT_EQ(PlayerPrefs::GetString(LogEventController::INSTALL_DATE), std::to_string(kInstall));
        }
    }
    // A value of 1 under each key is the mark left by an event that has fired.
    for (const char* key : {LogEventController::DAY_7, LogEventController::DAY_14, LogEventController::DAY_21,
                            LogEventController::DAY_28}) {
        EXPECT_EQ(LogEventController::Get(key), 1) << key;
    }
}

TEST_F(LogEventTest, ThirtyDaysLaterAllFourFireAtOnceAndNeverAgainAfterARestart) {
    EXPECT_TRUE(StartAt(0).empty());
    // Reloads the stored values, so the install time must have been saved during the first start
    // for day 30 to be recognised.
    Restart();
    EXPECT_EQ(StartAt(30), (std::vector<std::string>{EventLine("Install_7_days"), EventLine("Install_14_days"),
                                                     EventLine("Install_21_days"), EventLine("Install_28_days")}));
    // The four marks must survive this as well, otherwise the same events would fire again on day
    // 30 or day 400.
    Restart();
    EXPECT_TRUE(StartAt(30).empty());
    EXPECT_TRUE(StartAt(400).empty());
}
