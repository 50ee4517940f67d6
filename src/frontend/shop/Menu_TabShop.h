#pragma once
// The shop tab of the main menu, built from its template "Prefabs/Tab_Shop": an item page with
// every ball (the select button stores the ball in use) and a currencies page with the gem video
// offer and three gem-to-coin exchanges. A sliding indicator marks the page shown.
#include <array>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Tonvale {

class BallPreviewPool;
class ItemBall;

class Menu_TabShop final : public Engine::Behaviour {
public:
    static inline int requestedPage = 0;  // page to show when the tab is next enabled; reset after use

    static constexpr int kTextNoVideo = 83, kTextReceived = 84, kTextNotEnoughGems = 98, kTextCoins = 23;
    static constexpr int kDebugAmount = 1000;
    static constexpr float kIndicatorStep = 360;  // canvas units between the page buttons

    Engine::Handle<Engine::Button> itemTabButton, currencyTabButton;
    Engine::Handle<Engine::RectTransform> tabIndicator;  // highlight under the page buttons
    float slideDuration = 0.3f;                          // seconds
    Engine::Handle<Engine::GameObject> itemPage, currencyPage;

    // Ball page.
    std::string ballItemTemplate = "Prefabs/ItemBall";
    Engine::Handle<Engine::GameObject> ballContainer;
    std::vector<Engine::Handle<ItemBall>> ballItems;  // catalogue order
    Engine::Handle<BallPreviewPool> previews;         // live previews of the ball items; optional
    int currentBallKey = 0;

    // Currencies page.
    Engine::Handle<Engine::GameObject> freeGemItem;  // the gem video offer, while videos are left today
    Engine::Handle<Engine::Text> freeGemText;        // "x" + GEM_ADS_VALUE
    Engine::Handle<Engine::Text> freeGemLeftText;    // the videos left today
    Engine::Handle<Engine::Button> freeGemButton;
    std::array<Engine::Handle<Engine::Button>, 3> convertButtons;
    std::array<Engine::Handle<Engine::Text>, 3> convertCoinTexts, convertGemTexts;

    Engine::Handle<Engine::GameObject> debugPanel;
    Engine::Handle<Engine::Button> debugCoinButton, debugGemButton;

    // The exchange of gems for coins as one store change; false (nothing stored) when the stored
    // gems are fewer than gemsPaid.
    static bool ExchangeGems(int gemsPaid, int coinsReceived);

    void ShowPage(int page);
    void BuildBallPage();
    void OnBallSelected(int key);
    void Convert(int k);  // 1 to 3
    void OnFreeGemClick();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowVideosLeft();
    bool started_ = false;
    Engine::EventToken ballToken_ = 0;
};

}  // namespace Tonvale
