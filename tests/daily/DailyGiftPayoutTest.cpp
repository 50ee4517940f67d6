// Paying out a daily gift: one notice per claim, with the unit in the player's language, and the
// coins or gems in the store.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "daily/DailyFixture.h"
#include "daily/DailyGiftPayout.h"
#include "frontend/popups/Notice.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"

namespace {

// The balances are totals read from the store, not differences, so a row holds only when its case
// begins with no coins and no gems.
struct PayoutCase {
    const char* language;
    Tonvale::ItemDailyRewards gift;
    const char* notice;
    int coins, gems;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of PayoutCase.
void PrintTo(const PayoutCase& c, std::ostream* out) {
    *out << c.language << " " << c.gift.reward << " " << c.gift.unit;
}

class DailyGiftPayout : public DailyTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(DailyGiftPayout, OneLocalisedNoticePerClaim) {
    const PayoutCase& c = GetParam();
    // The text table comes with the game resources; their start (configuration) stays off.
    Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>().SetEnabled(false);
    Tonvale::Localization::SetLanguage(c.language);
    Engine::GameObject& object = Engine::GameObject::Create("Notice");
    object.AddComponent<Tonvale::Notice>().messageText =
        &Engine::GameObject::Create("Message", &object.transform()).AddComponent<Engine::Text>();
    driver.Step();
    std::vector<std::string> shown;
    // The handler copies the text, since a string_view may not outlive the call, and writes to a
    // local vector, so it has to be unsubscribed before the test returns.
    const Engine::EventToken token = Tonvale::Notice::shown.Subscribe(
        [&shown](std::string_view text) { shown.emplace_back(text); });
    Tonvale::PayDailyGift(c.gift, false);
    Tonvale::Notice::shown.Unsubscribe(token);
    // The language is shared by the whole process; setting it back keeps a German or Vietnamese
    // case from colouring later tests.
    Tonvale::Localization::SetLanguage("English");
    // Comparing the whole list checks the count too: no notice, or a second one, fails.
    EXPECT_EQ(shown, std::vector<std::string>{c.notice});
    EXPECT_EQ(Tonvale::PlayerStore::GetCoins(), c.coins);
    EXPECT_EQ(Tonvale::PlayerStore::GetGems(), c.gems);
}

// Language and unit form the test name, which must be unique, so a second English Coins row would
// clash. The Ball row has amount 0: its notice carries no number and neither balance moves.
INSTANTIATE_TEST_SUITE_P(Cases, DailyGiftPayout,
                         ::testing::Values(PayoutCase{"English", {"Coins", 100, ""}, "You received 100 Coins!", 100, 0},
                                           PayoutCase{"German", {"Gems", 5, ""}, "Erhalten: 5 Edelsteine!", 0, 5},
                                           PayoutCase{
                                               "Vietnamese", {"Coins", 200, ""}, "Bạn nhận được 200 Xu!", 200, 0},
                                           PayoutCase{"English", {"Ball", 0, ""}, "You received Ball!", 0, 0}),
                         [](const auto& p) { return std::string(p.param.language) + "_" + p.param.gift.unit; });

}  // namespace
