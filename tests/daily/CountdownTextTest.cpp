// A daily view's countdown writes only when what it shows changes, yet always shows the truth: the
// label in the player's language and the time left, also after another writer or a language change.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "daily/CountdownText.h"
#include "daily/DailyFixture.h"
#include "daily/DailyGiftViews.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "player/GameResources.h"
#include "player/Localization.h"

namespace {

using namespace std::chrono_literals;

class CountdownTextTest : public DailyTest {};

TEST_F(CountdownTextTest, ShowsTheLabelAndTheTimeLeftWhateverWroteTheTextOrChangedTheLanguage) {
    // The text table comes with the game resources; their start (configuration) stays off.
    Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>().SetEnabled(false);
    Tonvale::Localization::SetLanguage("English");
    Engine::Text& text = Engine::GameObject::Create("Countdown").AddComponent<Engine::Text>();
    Tonvale::CountdownText countdown{Tonvale::DailyGiftViews::kTextNextGiftIn};

    const Tonvale::TimeSpan left = 2h + 3min + 4s + 500ms;
    countdown.Show(text, left);
    EXPECT_EQ(text.text(), "Next gift in 02:03:04");
    countdown.Show(text, left - 400ms);  // the same second
    EXPECT_EQ(text.text(), "Next gift in 02:03:04");
    countdown.Show(text, left - 1s);
    EXPECT_EQ(text.text(), "Next gift in 02:03:03");

    text.SetText("Claim!");  // another writer, within the same second
    countdown.Show(text, left - 1s);
    EXPECT_EQ(text.text(), "Next gift in 02:03:03");

    Tonvale::Localization::SetLanguage("German");
    countdown.Show(text, left - 1s);
    EXPECT_EQ(text.text(), Tonvale::Localization::Text(Tonvale::DailyGiftViews::kTextNextGiftIn) + " 02:03:03");
    EXPECT_NE(text.text(), "Next gift in 02:03:03");
    Tonvale::Localization::SetLanguage("English");

    countdown.Show(text, -5s);  // run out
    EXPECT_EQ(text.text(), "Next gift in 00:00:00");
}

}  // namespace
