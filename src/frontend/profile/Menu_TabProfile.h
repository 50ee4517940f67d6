#pragma once
// The profile tab: free gems for a video, the daily-reward page, the player card (the second
// page), the fan page and more-games links (shown only when the build sets them), social login
// and the challenge button (shown only when the build offers them). Sub-pages slide in from the reading side.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Tonvale {

class Menu_TabProfile final : public Engine::Behaviour {
public:
    enum Page : int { MAIN = 0, DAILY_REWARD = 1, SECOND = 2 };
    static constexpr int kPageCount = 3;

    float slideDuration = 0.4f;  // seconds
    Engine::Handle<Engine::RectTransform> mainPage;
    Engine::Handle<Engine::RectTransform> dailyRewardPage;
    // The daily gift chain lays its page out in here when the tab is first made.
    Engine::Handle<Engine::RectTransform> dailyRewardContainer;
    Engine::Handle<Engine::RectTransform> secondPage;
    int currentPage = MAIN;
    Engine::Handle<Engine::GameObject> hiddenOnEnter;
    std::string fanpageLink;  // from the build's configuration when left empty
    Engine::Handle<Engine::GameObject> fanpageButton;
    Engine::Handle<Engine::GameObject> freeGemItem;
    Engine::Handle<Engine::Text> freeGemText;
    Engine::Handle<Engine::Button> freeGemButton;
    Engine::Handle<Engine::GameObject> extraItem;
    Engine::Handle<Engine::GameObject> dailyRewardBadge;
    Engine::Handle<Engine::Button> dailyQuestButton;  // the daily quests open from here too
    Engine::Handle<Engine::GameObject> dailyQuestBadge;
    Engine::Handle<Engine::Button> backButton;  // on both sub-pages
    Engine::Handle<Engine::Button> backButton2;
    std::string moreGamesLink;
    Engine::Handle<Engine::GameObject> moreGamesButton;
    // Rows with nothing behind them in this build stay hidden: no sign-in service, no challenge mode.
    bool signInOffered = false;
    bool challengeOffered = false;
    Engine::Handle<Engine::GameObject> signInButton, challengeButton;
    // The player card of the second page.
    Engine::Handle<Engine::Text> playerNameText, coinsText, gemsText, threeStarText, playedText;

    static constexpr int kTextFreeGems = 29, kTextChallenge = 97;
    // The leaderboard button was tapped; the leaderboard opens its popup.
    static inline Engine::Event<> leaderboardTapped;

    // The buttons' handlers, bound by the tab's template.
    void BtnLoginFB_Clicked();
    void BtnLikeFanpage_Clicked();
    void BtnWatchvideo_Clicked();
    void BtnChallenge_Click();
    void BtnDailyReward_Clicked();
    void BtnDailyQuest_Clicked();
    void BtnMoreGame_Clicked();
    void BtnPlayerCard_Clicked();
    void BtnLeaderboard_Clicked();

    void ShowPage(int page);

    void Awake() override;
    void OnEnable() override;

private:
    void FillPlayerCard();
    void ShowFreeGemOffer();
    static void Click(std::string_view event, bool sound = true);
};

}  // namespace Tonvale
