#pragma once
// A fresh world and store with the device clock unshifted; helpers make a gift chain model and
// move the device clock the way the driver's clock step does.
#include <chrono>
#include <vector>

#include "daily/DailyQuestEvents.h"
#include "daily/DailyQuests.h"
#include "daily/DailyRewards.h"
#include "platform/device/DeviceClock.h"
#include "player/PlayerFixture.h"

class DailyTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Engine::DeviceClock::SetShift(std::chrono::seconds(0));
        Tonvale::DailyRewards::ClearStatics();
        Tonvale::DailyQuests::ClearStatics();
        Tonvale::DailyQuestEvents::ForgetRun();
    }
    void TearDown() override {
        Tonvale::DailyRewards::ClearStatics();
        Tonvale::DailyQuests::ClearStatics();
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

    // A quest model over `pool`, drawing its entries in pool order, after its first frame.
    Tonvale::DailyQuests& MakeQuests(std::vector<Tonvale::DailyQuestRecord> pool, int perDay, bool oneAfterAnother) {
        Tonvale::DailyQuests::drawIndex = [next = size_t{0}](size_t size) mutable { return next++ % size; };
        auto& object = Engine::GameObject::Create("DailyQuests");
        auto& model = object.AddComponent<Tonvale::DailyQuests>();
        model.quests = std::move(pool);
        model.numberQuestEachDay = perDay;
        model.isOpenInArrow = oneAfterAnother;
        driver.Step();
        return model;
    }
    static Tonvale::DailyQuestRecord Quest(Tonvale::DailyQuest::QuestKind kind, int target, int coins = 10) {
        Tonvale::DailyQuestRecord quest;
        quest.kind = std::string(Tonvale::DailyQuest::KindName(kind));
        quest.numberTarget = target;
        quest.unitReward = "Coins";
        quest.numberReward = coins;
        return quest;
    }

    // Hours pass on the device (negative: the clock is set back); the model re-reads it as on resume.
    static void PassHours(Tonvale::DailyRewards& model, int hours) {
        Engine::DeviceClock::AddShift(std::chrono::hours(hours));
        model.RefreshTime();
        model.CheckRewards();
    }
};
