// The audio timing page: the offset from heard and seen taps, the hand steps and the reset.
#include <cmath>
#include <vector>

#include "frontend/TabFixture.h"
#include "frontend/settings/CalibrationPage.h"
#include "frontend/settings/Menu_TabSetting.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerStore.h"

namespace FrontendTest {
namespace {

using Tonvale::CalibrationPage;
using Tonvale::PlayerStore;

// Checks the arithmetic alone, with tap offsets in seconds going in and milliseconds coming out,
// and no page or audio device involved.
TEST(CalibrationMeasure, OffsetIsTheDifferenceOfTheMediansAndSpreadTheirDeviation) {
    struct Case {
        std::vector<double> heard, seen;
        double offsetMs, spreadMs;
    };
    // In the second case the heard median is 55 ms and the seen median 15 ms, so the offset is 40.
    // The distances from the median are 5, 5, 0, 245, 0 and 5, 5, 0, 215, 0, each with a median of
    // 5, and the two combine as the root of 25 + 25. In the third, 30 and 50 ms give a median of
    // 40 and a deviation of 10.
    const Case cases[] = {
        {{0.040, 0.040, 0.040}, {0, 0, 0}, 40, 0},
        // Medians ignore the odd stray tap.
        {{0.050, 0.060, 0.055, 0.300, 0.055}, {0.010, 0.020, 0.015, -0.200, 0.015}, 40, std::sqrt(2.0) * 5},
        // An even count takes the middle two.
        {{0.030, 0.050}, {0.000, 0.000}, 40, 10},
        {{-0.010, -0.010}, {0.020, 0.020}, -30, 0},
    };
    for (const Case& c : cases) {
        const CalibrationPage::Result r = CalibrationPage::Measure(c.heard, c.seen);
        EXPECT_NEAR(r.offsetMs, c.offsetMs, 1e-6);
        EXPECT_NEAR(r.spreadMs, c.spreadMs, 1e-6);
    }
}

class CalibrationTest : public TabTest {
protected:
    CalibrationPage& OpenTiming() {
        auto& tab = OpenTab<Tonvale::Menu_TabSetting>(Tonvale::MenuTab::SETTING);
        Press(tab.timingButton);
        driver.StepSeconds(0.5f);
        auto* page = tab.timingPage->gameObject().GetComponent<CalibrationPage>();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Runs one phase: taps tapDelayFrames after each click or flash fires (or none when < 0).
    void RunPhase(CalibrationPage& page, int tapDelayFrames, int taps) {
        // The starting phase is remembered because the page moves on by itself, and that change
        // ends the loop. The 20000 frames are a ceiling that keeps a stuck page from hanging the
        // test.
        const CalibrationPage::Phase phase = page.phase();
        int seen = 0, done = 0;
        // Frame numbers at which a tap must be sent. An event fired during the step of frame 99 is
        // noticed at frame 100, and with a delay of 10 its tap goes in at 110, before that frame's
        // step. Both phases notice events equally late, so this lag drops out of their difference.
        std::vector<int> due;
        for (int frame = 0; frame < 20000 && page.phase() == phase; ++frame) {
            if (page.firedCount() > seen) {
                seen = page.firedCount();
                // Once the wanted number of taps is scheduled, later events still pass but get no
                // answer, so the phase runs to its end short of taps.
                if (tapDelayFrames >= 0 && done < taps) {
                    due.push_back(frame + tapDelayFrames);
                    ++done;
                }
            }
            for (int& at : due)
                if (at == frame) {
                    const Engine::Rect area = Engine::RectTransform::Of(page.flashTile->gameObject())->ScreenRect();
                    driver.Tap({area.x + area.width / 2, area.y + area.height / 2});
                    // Marks the tap as sent; frames count from 0, so -1 never matches again.
                    at = -1;
                }
            driver.Step();
        }
    }
};

TEST_F(CalibrationTest, TappingFortyMillisecondsAfterEachClickAndOnTimeWithEachFlashStoresForty) {
    driver.SetFixedDeltaTime(1.0f / 250);  // 4 ms frames, so 40 ms is ten of them
    CalibrationPage& page = OpenTiming();
    EXPECT_EQ(PlayerStore::GetAudioOffsetMs(), 0);  // the virtual device reports no latency
    Press(page.startButton);
    ASSERT_EQ(page.phase(), CalibrationPage::Phase::HEARD);
    RunPhase(page, 10, page.eventsPerPhase);
    ASSERT_EQ(page.phase(), CalibrationPage::Phase::SEEN);
    RunPhase(page, 0, page.eventsPerPhase);
    EXPECT_EQ(page.phase(), CalibrationPage::Phase::IDLE);
    ASSERT_TRUE(PlayerStore::HasAudioOffset());
    EXPECT_NEAR(PlayerStore::GetAudioOffsetMs(), 40, 2);
    EXPECT_EQ(page.offsetText->text(), "Offset: " + std::to_string(PlayerStore::GetAudioOffsetMs()) + " ms");
    EXPECT_FALSE(page.spreadText->text().empty());

    PlayerStore::ForgetCachedValues();  // survives a restart
    EXPECT_NEAR(PlayerStore::GetAudioOffsetMs(), 40, 2);
}

TEST_F(CalibrationTest, TooFewTapsStoreNothing) {
    driver.SetFixedDeltaTime(1.0f / 250);
    CalibrationPage& page = OpenTiming();
    Press(page.startButton);
    // One tap below the minimum in the heard phase, while the next call is ready to answer each
    // flash, so a shortage of heard taps alone must be enough to discard the run.
    RunPhase(page, 10, page.minTaps - 1);
    RunPhase(page, 0, page.eventsPerPhase);
    EXPECT_EQ(page.phase(), CalibrationPage::Phase::IDLE);
    EXPECT_FALSE(PlayerStore::HasAudioOffset());
    EXPECT_EQ(page.instructionText->text(), "Not enough taps. Please try again.");
}

TEST_F(CalibrationTest, HandStepsMoveTheOffsetByFiveAndResetReturnsToTheDeviceLatency) {
    CalibrationPage& page = OpenTiming();
    Press(page.plusButton);
    Press(page.plusButton);
    EXPECT_EQ(PlayerStore::GetAudioOffsetMs(), 10);
    Press(page.minusButton);
    EXPECT_EQ(PlayerStore::GetAudioOffsetMs(), 5);
    EXPECT_EQ(page.offsetText->text(), "Offset: 5 ms");
    // From 5 ms, 200 steps of 5 would lead to 1005 ms, so the stored value has to stop at the
    // page's limit.
    for (int i = 0; i < 200; ++i) Press(page.plusButton);
    EXPECT_EQ(PlayerStore::GetAudioOffsetMs(), page.limitMs);
    Press(page.resetButton);
    // Reset removes the stored offset instead of storing a zero. The getter then falls back to the
    // device latency, rounded to whole milliseconds, which is 0 on the virtual device.
    EXPECT_FALSE(PlayerStore::HasAudioOffset());
    EXPECT_EQ(PlayerStore::GetAudioOffsetMs(), static_cast<int>(std::lround(Engine::Audio::OutputLatency() * 1000)));
    EXPECT_EQ(page.offsetText->text(), "Offset: 0 ms");
}

}  // namespace
}  // namespace FrontendTest
