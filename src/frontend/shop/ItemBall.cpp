/*
 * Shows one ball of the shop tab as either selectable or in use. Bind fills it and Refresh derives
 * the whole look from isInUse, so whoever changes that flag must call Refresh afterwards. A press
 * on the select button only raises BallSelected with the ball's key; the item does not mark
 * itself.
 */
#include "frontend/shop/ItemBall.h"

#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/SoundController.h"
#include "services/LogEventController.h"

namespace Tonvale {

namespace {
template <class T>
void Show(const Engine::Handle<T>& target, bool on) {
    if (T* t = target.Get()) t->gameObject().SetActive(on);
}
void Show(const Engine::Handle<Engine::GameObject>& target, bool on) {
    if (Engine::GameObject* o = target.Get()) o->SetActive(on);
}
}  // namespace

void ItemBall::Start() {
    Engine::Handle<ItemBall> self(this);
    if (Engine::Button* b = selectButton.Get())
        b->onClick.Subscribe([self] {
            if (ItemBall* item = self.Get()) item->OnSelectClick();
        });
}

void ItemBall::OnEnable() {
    // An item enabled before Bind has no ball yet and keeps its look until Bind refreshes it.
    if (bound_) Refresh();
}

void ItemBall::Bind(const BallData::Ball& record, bool inUse) {
    ball = record;
    isInUse = inUse;
    bound_ = true;
    // An empty path or a texture that fails to load leaves the image's present sprite in place.
    if (Engine::Image* image = icon.Get(); image && !ball.icon.empty())
        if (auto texture = Engine::Texture::LoadPng(ball.icon)) image->sprite = Engine::UiSprite::FromTexture(texture);
    Refresh();
}

void ItemBall::Refresh() {
    Show(priceIcon, false);
    Show(priceText, false);
    Show(selectButton, false);
    Show(buyButton, false);
    Show(videoButton, false);
    Show(missionButton, false);
    if (Engine::Image* b = background.Get()) {
        b->sprite = isInUse ? inUseSprite : normalSprite;
        b->SetColor(isInUse ? inUseColor : normalColor);
    }
    Show(selectButton, !isInUse);
    Show(inUseLabel, isInUse);
    Show(inUseFrame, isInUse);
}

void ItemBall::OnSelectClick() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayEffect("Button_Click");
    Engine::Transform& t = transform();
    // A quick second press can find the last pulse still running; ending it and resetting the
    // scale makes each pulse start from full size.
    Engine::Tween::Kill(t, true);
    t.SetLocalScale(Engine::Vector3::One());
    Engine::Tween::PunchScale(t, Engine::Vector3::One() * 0.15f, kPulseSeconds, 6);
    BallSelected.Raise(ball.key);
    LogEventController::LogEvent("Button_Click_Shop_Ball_Select", "");
}

}  // namespace Tonvale
