#pragma once
// A fresh world and store with the device clock unshifted; helpers make a gift chain model and
// move the device clock the way the driver's clock step does.
#include <chrono>
#include <vector>

#include "daily/DailyRewards.h"
#include "platform/device/DeviceClock.h"
#include "player/PlayerFixture.h"

class DailyTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Engine::DeviceClock::SetShift(std::chrono::seconds(0));
        Tonvale::DailyRewards::ClearStatics();
    }
    void TearDown() override {
        Tonvale::DailyRewards::ClearStatics();
        Engine::DeviceClock::SetShift(std::chrono::seconds(0));
        PlayerTest::TearDown();
    }

    // A model with a chain of `days` gifts of 10, 20, 30, ... coins, after its first frame.
    Tonvale::DailyRewards& MakeRewards(bool continuous, int days = 7) {
        auto& object = Engine::GameObject::Create("DailyRewards");
        auto& model = object.AddComponent<Tonvale::DailyRewards>();
        model.isNeedLoginContinous = continuous;
        model.rewards.clear();
        for (int d = 1; d <= days; ++d) model.rewards.push_back({"Coins", 10 * d, ""});
        driver.Step();
        return model;
    }

    // Hours pass on the device (negative: the clock is set back); the model re-reads it as on resume.
    static void PassHours(Tonvale::DailyRewards& model, int hours) {
        Engine::DeviceClock::AddShift(std::chrono::hours(hours));
        model.RefreshTime();
        model.CheckRewards();
    }
};
