// Vibration follows the player's switch: every kind of call reaches the vibrator while it is on,
// none while it is off, and the switch is read from the store after a restart.
#include <vector>

#include "PlayerFixture.h"
#include "player/PlayerStore.h"
#include "player/Vibration.h"

namespace {

using Tonvale::PlayerStore;
using Tonvale::Vibration;

class VibrationTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Vibration::vibrator = [this] { ++rumbles; };
    }
    void TearDown() override {
        Vibration::vibrator = {};
        PlayerTest::TearDown();
    }
    int Calls() {
        rumbles = 0;
        Vibration::Vibrate(40);
        Vibration::Vibrate(std::vector<long>{0, 30, 20, 30}, -1);
        Vibration::Vibrate(0);  // nothing to feel
        Vibration::Vibrate(std::vector<long>{0, 0}, -1);
        return rumbles;
    }
    int rumbles = 0;
};

TEST_F(VibrationTest, CallsReachTheVibratorOnlyWhileTheSwitchIsOn) {
    EXPECT_TRUE(PlayerStore::IsVibrationOn());  // on until the player turns it off
    EXPECT_EQ(Calls(), 2);
    PlayerStore::SetVibrationOn(false);
    EXPECT_EQ(Calls(), 0);
    PlayerStore::ForgetCachedValues();
    EXPECT_FALSE(PlayerStore::IsVibrationOn());
    EXPECT_EQ(Calls(), 0);
    PlayerStore::SetVibrationOn(true);
    EXPECT_EQ(Calls(), 2);
}

}  // namespace
