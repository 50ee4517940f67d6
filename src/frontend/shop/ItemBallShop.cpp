/*
 * Shows one ball of the shop scene and reports taps on it through a static event that carries the
 * item itself. The item decides nothing about selection: its owner calls Bind first, then sets the
 * two marks and plays the pulse.
 */
#include "frontend/shop/ItemBallShop.h"

#include "frontend/kit/NeonUi.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"
#include "player/SoundController.h"

namespace Tonvale {

namespace {
void Show(const Engine::Handle<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(on);
}

// The packaged balls have text-table rows in key order (their English is the catalogue's name);
// a ball without a row shows the catalogue's name.
constexpr int kFirstBallNameRow = 167, kBallNameRows = 16;

// Key 0 reads row 167 and key 15 row 182, the last one; a negative key or one from 16 up falls
// back to the record's own name.
std::string BallName(const BallData::Ball& ball) {
    if (ball.key < 0 || ball.key >= kBallNameRows) return ball.name;
    return Localization::Text(kFirstBallNameRow + ball.key);
}
}  // namespace

void ItemBallShop::Start() {
    Engine::Handle<ItemBallShop> self(this);
    if (Engine::Button* b = button.Get())
        b->onClick.Subscribe([self] {
            if (ItemBallShop* item = self.Get()) Tapped.Raise(item);
        });
}

void ItemBallShop::Bind(const BallData::Ball& record) {
    ball = record;
    if (Engine::Image* image = icon.Get(); image && !ball.icon.empty())
        if (auto texture = Engine::Texture::LoadPng(ball.icon)) image->sprite = Engine::UiSprite::FromTexture(texture);
    if (Engine::Text* text = nameText.Get()) {
        text->SetText(BallName(ball));
        NeonUi::ApplyLanguage(*text);
    }
    Show(lockMark, false);
    // Bind leaves both marks off, so an owner must set them after it, not before.
    SetSelected(false);
    SetInUse(false);
}

void ItemBallShop::SetSelected(bool on) {
    isSelected = on;
    Show(selectedFrame, on);
}

void ItemBallShop::SetInUse(bool on) {
    isInUse = on;
    Show(inUseMark, on);
}

void ItemBallShop::PlaySelectionAnimation() {
    Engine::Transform& t = transform();
    // The scale is put back to one before the new punch, or taps in quick succession would start
    // from a half-grown item.
    Engine::Tween::Kill(t, true);
    t.SetLocalScale(Engine::Vector3::One());
    Engine::Tween::PunchScale(t, Engine::Vector3::One() * 0.18f, kPulseSeconds, 6);
    if (SoundController* sound = SoundController::Instance()) sound->PlayEffect("Button_Click");
}

}  // namespace Tonvale
