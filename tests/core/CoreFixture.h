#pragma once
#include <gtest/gtest.h>

#include "common/EngineReset.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

// Each test starts with an empty world and clocks at zero.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() { TestCommon::ResetCoreEngine(); }
    Engine::HeadlessDriver driver{0.1f};
};
