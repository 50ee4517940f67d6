/*
 * Checks the rating link, debug flag, delayed sharing and shared instance of Base. The fixture
 * swaps the link opener for one that records links, so nothing leaves the test. Driver steps stand
 * for frames, and Restart shows what outlives the running app.
 */
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "services/Base.h"

using Engine::LogCapture;
using Tonvale::Base;

namespace {

class BaseTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Base::SetLinkOpener([this](std::string_view link) {
            opened.emplace_back(link);
            return true;
        });
        Base::SetStorePageAddress("https://store.test/details?id=");
    }
    void TearDown() override {
        // The opener captures this fixture, so it is removed before the fixture goes away.
        Base::SetLinkOpener({});
        ServicesTest::TearDown();
    }
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(BaseTest, RateMeOpensTheStorePageAndIsRememberedAcrossARestart) {
    EXPECT_FALSE(Base::isRatedMe());
    // The link is the page address set in SetUp with the app identifier appended.
    const std::string link = "https://store.test/details?id=" + Engine::Device::AppIdentifier();
    LogCapture log;
    Base::RateMe();
    EXPECT_EQ(opened, std::vector<std::string>{link});
    EXPECT_TRUE(log.Contains("<color=violet>[Nox]</color><color=blue>[Rate]</color>: Rate me: " + link));
    EXPECT_TRUE(log.Contains("<color=violet>[Nox]</color><color=blue>[Log Event]</color>: Rate_real_rate"));

    Restart();
    EXPECT_TRUE(Base::isRatedMe());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("rted"), 1);
}

TEST_F(BaseTest, DebugFlagFollowsTheBuildUnlessOverridden) {
    // Without an override the flag depends on how this test was compiled, hence the two
    // expectations.
    Base::SetDebugOverride(std::nullopt);
#if !defined(NDEBUG) || defined(BB_DEBUG_BUILD)
    EXPECT_TRUE(Base::IS_DEBUG());
#else
    EXPECT_FALSE(Base::IS_DEBUG());
#endif
    Base::SetDebugOverride(false);
    EXPECT_FALSE(Base::IS_DEBUG());
    Base::SetDebugOverride(true);
    EXPECT_TRUE(Base::IS_DEBUG());
}

TEST_F(BaseTest, ShareGameWaitsForTheEndOfTheFrame) {
    LogCapture log;
    Base::ShareGame();
    // The line must be absent until a frame has been stepped, then appear once.
    EXPECT_FALSE(log.Contains("Share game"));
    driver.Step();
    EXPECT_EQ(log.Count("Share game"), 1);
}

TEST_F(BaseTest, InstanceIsMadeOnceWhenMissing) {
    Base& first = Base::Instance();
    EXPECT_EQ(&Base::Instance(), &first);
    EXPECT_EQ(first.gameObject().name, "Base");
}
