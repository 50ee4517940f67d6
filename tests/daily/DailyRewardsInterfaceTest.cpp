// The gift chain's panel of days: a day claimed, two missed and today's, three days after the
// chain's first claim; each day tapped offers what can be done with it.
#include <gtest/gtest.h>

#include <string>

#include "daily/DailyFixture.h"
#include "daily/DailyGiftPrefabs.h"
#include "daily/DailyRewardsInterface.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"

namespace {

using Tonvale::DailyRewardsInterface;
using Tonvale::DailyRewardState;

// The button the panel shows after a tap. NOTHING is the starting value and stays when no button
// is active; no row expects it.
enum class Offer { CLAIM, VIDEO, CLOSE, NOTHING };
void PrintTo(Offer o, std::ostream* os) { *os << static_cast<int>(o); }

struct DayCase {
    const char* name;
    // Counted from 1, as the chain counts its days.
    int day;
    bool reclaimable;  // the chain lets a missed day be claimed for a video
    bool videoReady;
    DailyRewardState state;
    Offer offer;
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class DayOffers : public DailyTest, public ::testing::WithParamInterface<DayCase> {
protected:
    // The ad network is shared between tests, so it is reset before use, and both prefabs are
    // registered before a test creates the panel.
    void SetUp() override {
        DailyTest::SetUp();
        Engine::AdNetwork::Reset();
        Engine::Resources::RegisterPrefab(Tonvale::kDailyRewardsInterfacePrefab, Tonvale::BuildDailyRewardsInterface);
        Engine::Resources::RegisterPrefab(Tonvale::kItemDailyRewardsUIPrefab, Tonvale::BuildItemDailyRewardsUI);
    }
    void TearDown() override {
        Engine::AdNetwork::Reset();
        DailyTest::TearDown();
    }
};

TEST_P(DayOffers, ShowTheOneButtonThatFits) {
    const DayCase& c = GetParam();
    Tonvale::DailyRewards& model = MakeRewards(false);
    model.isCanReclaimMissedDay = c.reclaimable;
    // Day 1 is claimed at hour 0 and 72 hours are three full days, so today is day 4, with days 2
    // and 3 missed and days 5 to 7 still to come.
    model.ClaimPrize();
    PassHours(model, 72);
    // Availability is set before Init, because Init already starts loading a video.
    Engine::AdNetwork::SetRewardedAvailability(c.videoReady ? Engine::AdAvailability::After(0)
                                                            : Engine::AdAvailability::Never());
    Engine::AdNetwork::Init("0123abcd");  // starts loading a video
    driver.Step(2);
    auto& panel =
        *Engine::Resources::Instantiate(Tonvale::kDailyRewardsInterfacePrefab)->GetComponent<DailyRewardsInterface>();
    panel.OpenAt(1, nullptr);
    driver.Step();
    panel.OnClickDay(c.day);
    ASSERT_EQ(panel.cells.size(), 7u);
    // Day 4 is cell 3: days start at 1, cells at 0.
    EXPECT_EQ(panel.cells[static_cast<size_t>(c.day - 1)]->state, c.state);
    Offer shown = Offer::NOTHING;
    // The loop keeps only the last active button, so a separate count is needed to notice two at
    // once.
    int count = 0;
    for (const auto& [button, offer] :
         {std::pair{panel.buttonClaim.Get(), Offer::CLAIM}, std::pair{panel.buttonWatchVideo.Get(), Offer::VIDEO},
          std::pair{panel.buttonClose.Get(), Offer::CLOSE}})
        if (button->gameObject().activeSelf()) {
            shown = offer;
            ++count;
        }
    EXPECT_LE(count, 1) << "one button at a time";
    EXPECT_EQ(shown, c.offer);
}

using S = DailyRewardState;
// A missed day offers the video only if the chain allows it and a video is ready; lacking either,
// it offers just the close button. Tapping the claimed day 1 still offers the claim, which belongs
// to day 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayOffers,
    ::testing::Values(DayCase{"today_claim", 4, true, true, S::UNCLAIMED_AVAILABLE, Offer::CLAIM},
                      DayCase{"missed_video", 2, true, true, S::UNCLAIMED_MISSED, Offer::VIDEO},
                      DayCase{"missed_no_video_ready", 3, true, false, S::UNCLAIMED_MISSED, Offer::CLOSE},
                      DayCase{"missed_chain_forbids", 2, false, true, S::UNCLAIMED_MISSED, Offer::CLOSE},
                      DayCase{"still_to_come", 6, true, true, S::UNCLAIMED_UNAVAILABLE, Offer::CLOSE},
                      DayCase{"claimed_leaves_todays_claim", 1, true, true, S::CLAIMED, Offer::CLAIM}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
