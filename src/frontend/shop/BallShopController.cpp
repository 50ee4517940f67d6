/*
 * Fills the pages of the ball scene with one item per catalogue ball and keeps the frame of the
 * tapped ball and the in-use mark in step with the stored choice. Start reads the stored key,
 * builds the items and wires the buttons; from then on events drive the scene. A tap raised by an
 * item moves both marks and stores the new key, and a snap of the scroll view moves the page
 * indicator. Those two events are static, so the controller listens only between OnEnable and
 * OnDisable.
 */
#include "frontend/shop/BallShopController.h"

#include "frontend/kit/ScrollRectSnap.h"
#include "frontend/popups/PopupManager.h"
#include "frontend/shop/BallPreviewPool.h"
#include "frontend/shop/ItemBallShop.h"
#include "frontend/splash/LoadingScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "player/BallData.h"
#include "player/GameResources.h"
#include "player/PlayerStore.h"
#include "services/Base.h"

namespace Tonvale {

void BallShopController::Start() {
    if (!ballData)
        if (GameResources* resources = GameResources::Instance()) ballData = resources->ballData;
    // Both keys must be set before BuildPages, which compares each ball with them to decide which
    // item starts out marked.
    currentBallKey = selectedBallKey = PlayerStore::GetLastPlayedBall();
    BuildPages();
    if (LoadingScreen* loading = LoadingScreen::Existing()) loading->Hide({});
    ShowPage(0);

    const bool debug = Base::IS_DEBUG();
    if (Engine::GameObject* panel = debugPanel.Get()) panel->SetActive(debug);
    if (debug) {
        if (Engine::Button* coins = debugCoinButton.Get())
            coins->onClick.Subscribe([] { PlayerStore::AddCoins(kDebugAmount); });
        if (Engine::Button* gems = debugGemButton.Get())
            gems->onClick.Subscribe([] { PlayerStore::AddGems(kDebugAmount); });
    }
    Engine::Handle<BallShopController> self(this);
    if (Engine::Button* close = closeButton.Get())
        close->onClick.Subscribe([self] {
            if (BallShopController* shop = self.Get()) shop->BtnCloseClick();
        });
}

void BallShopController::BuildPages() {
    // Every child already in a container goes, including any the scene was laid out with, not only
    // items made here.
    for (auto& container : pageContainers)
        if (Engine::GameObject* page = container.Get())
            for (Engine::Transform* child : page->transform().children())
                Engine::GameObject::Destroy(child->gameObject());
    items.clear();
    if (!ballData) return;
    const auto& balls = ballData->balls;
    for (size_t i = 0; i < balls.size(); ++i) {
        // With nine balls a page, ball 8 is the last of page 0 and ball 9 the first of page 1.
        const size_t page = i / kBallsPerPage;
        Engine::GameObject* parent = page < pageContainers.size() ? pageContainers[page].Get() : nullptr;
        if (!parent) break;  // the scene has fewer pages than the catalogue needs
        Engine::GameObject* made = Engine::Resources::Instantiate(itemTemplate, &parent->transform());
        ItemBallShop* item = made ? made->GetComponent<ItemBallShop>() : nullptr;
        if (!item) break;
        // Bind comes first for two reasons: it clears both marks, which are set below, and it
        // loads the icon, which the pool keeps as the sprite to fall back to when the item has no
        // texture.
        item->Bind(balls[i]);
        if (BallPreviewPool* pool = previews.Get())
            if (Engine::Image* image = item->icon.Get()) pool->Add(*image, balls[i].model);
        if (balls[i].key == currentBallKey) {
            currentItem = item;
            item->SetInUse(true);
        }
        if (balls[i].key == selectedBallKey) {
            selectedItem = item;
            item->SetSelected(true);
        }
        items.emplace_back(item);
    }
}

void BallShopController::OnEnable() {
    Engine::Handle<BallShopController> self(this);
    tappedToken_ = ItemBallShop::Tapped.Subscribe([self](ItemBallShop* item) {
        if (BallShopController* shop = self.Get()) shop->OnItemTapped(item);
    });
    pageToken_ = ScrollRectSnap::PageChanged.Subscribe([self](int horizontal, int) {
        if (BallShopController* shop = self.Get()) shop->ShowPage(horizontal);
    });
}

void BallShopController::OnDisable() {
    ItemBallShop::Tapped.Unsubscribe(tappedToken_);
    ScrollRectSnap::PageChanged.Unsubscribe(pageToken_);
    tappedToken_ = pageToken_ = 0;
}

void BallShopController::ShowPage(int page) {
    // A page beyond the toggles simply leaves them all off.
    for (size_t i = 0; i < pageToggles.size(); ++i)
        if (Engine::Toggle* toggle = pageToggles[i].Get()) toggle->SetIsOn(static_cast<int>(i) == page, false);
}

void BallShopController::OnItemTapped(ItemBallShop* item) {
    // Tapping the selected ball again changes nothing: no store write, no pulse, no sound.
    if (!item || item == selectedItem.Get()) return;
    if (ItemBallShop* old = selectedItem.Get()) old->SetSelected(false);
    selectedItem = item;
    item->SetSelected(true);
    selectedBallKey = item->ball.key;

    // The current item can be empty here, when the stored key matched none of the built items, so
    // its mark is removed only if it exists.
    if (ItemBallShop* old = currentItem.Get()) old->SetInUse(false);
    currentItem = item;
    currentBallKey = item->ball.key;
    PlayerStore::SetLastPlayedBall(currentBallKey);
    item->SetInUse(true);
    item->PlaySelectionAnimation();
}

void BallShopController::BtnCloseClick() {
    // The close button and the Back key both lead out; a second press before the overlay covers
    // the scene would start a second change of scene.
    if (leaving_) return;
    leaving_ = true;
    LoadingScreen::LoadScene("ShopBall", "Main Menu");
}

void BallShopController::LateUpdate() {
    if (PopupManager::TakeBack()) BtnCloseClick();
}

}  // namespace Tonvale
