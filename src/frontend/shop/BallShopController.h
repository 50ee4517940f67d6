#pragma once
// The "ShopBall" scene: every ball of the catalogue on pages of nine in a snapping scroll view,
// a page indicator that follows the snaps, the close button and the Back key back to the main
// menu, and (debug builds only) a panel that adds coins and gems.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class Toggle;
class Transform;
}  // namespace Engine

namespace Tonvale {

class BallData;
class BallPreviewPool;
class ItemBallShop;

class BallShopController final : public Engine::Behaviour {
public:
    static constexpr int kBallsPerPage = 9;
    static constexpr int kDebugAmount = 1000;

    std::string itemTemplate = "Prefabs/ItemBallShop";               // template of an ItemBallShop
    std::vector<Engine::Handle<Engine::GameObject>> pageContainers;  // ball i goes to page i / 9
    std::vector<Engine::Handle<ItemBallShop>> items;                 // created items, catalogue order
    Engine::Handle<ItemBallShop> currentItem;                        // item of the current ball
    Engine::Handle<ItemBallShop> selectedItem;                       // item last tapped
    std::vector<Engine::Handle<Engine::Toggle>> pageToggles;         // page indicator, one per page
    Engine::Handle<Engine::GameObject> debugPanel;                   // debug builds only
    Engine::Handle<Engine::Button> debugCoinButton, debugGemButton;
    Engine::Handle<Engine::Button> closeButton;
    Engine::Handle<BallPreviewPool> previews;  // live previews of the items; optional
    std::shared_ptr<const BallData> ballData;  // the game resources' when left empty
    int currentBallKey = 0;
    int selectedBallKey = 0;

    // Pages needed for a catalogue of n balls at nine a page (at least one).
    static int PageCount(int balls) { return balls <= 0 ? 1 : (balls + kBallsPerPage - 1) / kBallsPerPage; }

    void BtnCloseClick();
    void OnItemTapped(ItemBallShop* item);
    void ShowPage(int page);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void BuildPages();
    Engine::EventToken tappedToken_ = 0, pageToken_ = 0;
    bool leaving_ = false;  // the way back to the menu has started
};

}  // namespace Tonvale
