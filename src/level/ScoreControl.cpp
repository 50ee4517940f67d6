/*
 * Listens for landings, hands their points to the GameController and animates the score text and
 * banners. A landing picks the banner, adds the points, updates the combo and only then redraws
 * the score, which is read back from the controller. The perfect banner runs in two stages: it
 * slides in, and its completion callback starts the shake, the flash and the digits. Missing scene
 * references skip their part of the display while the scoring goes on.
 */
#include "level/ScoreControl.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "level/CustomNumber.h"
#include "level/GameController.h"
#include "level/LandingEvents.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace Tonvale {

using Engine::Ease;
using Engine::Handle;
using Engine::Image;
using Engine::RectTransform;
using Engine::Tween;
using Engine::Vector3;

// The slide distance is one and a half screen widths, so a width of 1080 gives 1620; a coin toss
// picks the first side, and the banner is parked there until a landing needs it.
void ScoreControl::Start() {
    bannerSlide = static_cast<int>(std::floor(static_cast<float>(Engine::Screen::width()) * 1.5f));
    if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) bannerSlide = -bannerSlide;
    ShowScore();
    if (Image* b = banner.Get()) {
        auto& rect = RectTransform::Ensure(b->gameObject());
        rect.SetAnchoredPosition({static_cast<float>(bannerSlide), rect.anchoredPosition().y});
    }
    // The subscription holds a handle rather than a raw pointer, so a landing reported after this
    // object is gone does nothing.
    Handle<ScoreControl> self(this);
    landingToken_ = LandingEvents::Subscribe([self](bool perfect) {
        if (ScoreControl* s = self.Get()) s->Landing(perfect);
    });
}

void ScoreControl::OnDestroy() {
    if (landingToken_) LandingEvents::Unsubscribe(landingToken_);
    landingToken_ = 0;
}

void ScoreControl::Landing(bool perfect) {
    GameController* game = GameController::Instance();
    if (perfect) {
        ShowPerfectBanner(combo);
        // The combo counts from 1, so the first perfect landing earns 100 + 20 − 20 = 100 and the
        // third in a row 100 + 60 − 20 = 140. It is raised afterwards, so banner and points use
        // the same number.
        if (game) game->AddLandingPoints(perfectPoints + comboStep * combo - comboStep);
        ++combo;
    } else {
        if (std::uniform_real_distribution<float>(0, 1)(random_) < goodBannerChance) ShowGoodBanner();
        if (game) game->AddLandingPoints(landingPoints);
        combo = 1;
    }
    ShowScore();
    if (Engine::Text* text = scoreText.Get()) {
        auto& t = text->gameObject().transform();
        // A landing during the previous punch would otherwise start from an enlarged scale;
        // killing that tween and resetting to one makes each punch go from 1 to 1.2 and back in
        // 0.2 seconds.
        Tween::Kill(t);
        t.SetLocalScale(Vector3::One());
        Tween::Scale(t, 1.2f, 0.1f).SetLoops(2, Engine::LoopType::Yoyo);
    }
    if (game) game->RaiseStats();
}

void ScoreControl::ShowScore() {
    Engine::Text* text = scoreText.Get();
    if (!text) return;
    const GameController* game = GameController::Instance();
    // A 32-bit value needs at most 11 characters with its sign, so 16 are enough. to_chars writes
    // no terminator, hence the length taken from its end pointer.
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), game ? game->Score() : 0);
    text->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
}

// Clears what an earlier banner left running, places the banner off to one side and slides it to
// the centre. The combo number k is passed along by value because the combo has already grown by
// the time the slide completes.
void ScoreControl::ShowPerfectBanner(int k) {
    Image* b = banner.Get();
    if (!b) return;
    b->sprite = perfectSprite;
    if (CustomNumber* number = comboNumber.Get()) {
        // The good banner deactivates the digits, so they are activated again here, but stay
        // hidden until BannerArrived shows them.
        number->gameObject().SetActive(true);
        number->Hide();
    }
    auto& bt = b->gameObject().transform();
    // Fades run on the image and shakes on its transform, so both are killed; a leftover fade
    // would make the new banner vanish early.
    Tween::Kill(*b);
    Tween::Kill(bt);
    b->SetColor(b->color().WithAlpha(1));
    if (Image* f = flash.Get()) {
        Tween::Kill(*f);
        Tween::Kill(f->gameObject().transform());
        auto& ft = f->gameObject().transform();
        Vector3 s = ft.localScale();
        // The flash starts flat and transparent, tilted 30 degrees either way; BannerArrived makes
        // it visible and stretches its height to 4.
        ft.SetLocalScale({s.x, 0, s.z});
        f->SetColor(f->color().WithAlpha(0));
        ft.SetLocalEulerAngles({0, 0, std::uniform_int_distribution<int>(0, 1)(random_) ? 30.0f : -30.0f});
    }
    const int angle = std::uniform_int_distribution<int>(-5, 4)(random_);
    Tween::LocalRotate(bt, {0, 0, static_cast<float>(angle)}, 0.15f);
    auto& rect = RectTransform::Ensure(b->gameObject());
    // Copied before the sign flips below, so BannerArrived still knows the side of entry: a banner
    // that came from 1620 leaves toward −1620.
    const float slide = static_cast<float>(bannerSlide);
    rect.SetAnchoredPosition({slide, rect.anchoredPosition().y});
    Handle<ScoreControl> self(this);
    Tween::AnchoredPosition(rect, {0, rect.anchoredPosition().y}, 0.15f).OnComplete([self, k, slide] {
        if (ScoreControl* s = self.Get()) s->BannerArrived(k, slide);
    });
    bannerSlide = -bannerSlide;  // the next banner comes from the other side
}

void ScoreControl::BannerArrived(int k, float slide) {
    Image* b = banner.Get();
    if (!b) return;
    onBannerArrived.Raise();
    auto& rect = RectTransform::Ensure(b->gameObject());
    auto& bt = b->gameObject().transform();
    // The banner rests for one second at the centre, then leaves on the side opposite to its
    // entry.
    Tween::AnchoredPosition(rect, {-slide, rect.anchoredPosition().y}, 0.3f).SetDelay(1.0f).SetEase(Ease::InBack);
    Tween::ShakeRotation(bt, 0.3f, Vector3{0, 0, 8}, 10, 90);
    // The scale shake grows with the combo up to a cap: 0.02 at k = 1, 0.12 from k = 6 on.
    const float strength = static_cast<float>(std::clamp(k, 0, 6)) * 0.02f;
    Tween::ShakeScale(bt, 0.2f, Vector3{strength, strength, strength}, 10, 90);
    CustomNumber* number = comboNumber.Get();
    Image* f = flash.Get();
    // Below a combo of three, or without a flash image, the digits appear at once; otherwise they
    // wait for the flash.
    if (k < 3 || !f) {
        if (number) number->Show(k);
        return;
    }
    f->SetColor(f->color().WithAlpha(flashStrength));
    auto& ft = f->gameObject().transform();
    Vector3 s = ft.localScale();
    Tween::Scale(ft, Vector3{s.x, 4, s.z}, 0.2f);
    Handle<CustomNumber> numberHandle(number);
    // The fade starts after 0.1 seconds and takes 0.1, ending together with the stretch. The
    // digits appear as it starts, so they come out from under the flash at its brightest.
    Tween::Fade(*f, 0, 0.1f).SetDelay(0.1f).OnStart([numberHandle, k] {
        if (CustomNumber* n = numberHandle.Get()) n->Show(k);
    });
}

// Appears in place at the centre instead of sliding: it fades in over 0.2 seconds and fades out
// from 1.2 to 1.4 seconds. The digits are switched off because a good landing has no combo to
// show.
void ScoreControl::ShowGoodBanner() {
    Image* b = banner.Get();
    if (!b) return;
    if (CustomNumber* number = comboNumber.Get()) number->gameObject().SetActive(false);
    b->sprite = goodSprite;
    auto& bt = b->gameObject().transform();
    Tween::Kill(*b);
    Tween::Kill(bt);
    auto& rect = RectTransform::Ensure(b->gameObject());
    rect.SetAnchoredPosition({0, rect.anchoredPosition().y});
    b->SetColor(b->color().WithAlpha(0));
    Tween::Fade(*b, 1, 0.2f);
    Tween::Fade(*b, 0, 0.2f).SetDelay(1.2f);
    Tween::ShakeRotation(bt, 0.3f, Vector3{0, 0, 8}, 20, 90);
}

void ScoreControl::ShowMessage(std::string_view text) {
    Engine::Text* label = messageText.Get();
    if (!label) return;
    // The routine of an earlier message would otherwise blank this one before its second is over.
    if (messageRoutine_) StopRoutine(messageRoutine_);
    Tween::Kill(*label);
    label->SetText(text);
    label->SetColor(label->color().WithAlpha(1));
    // The fade ends at 0.7 + 0.3 = 1 second, the moment MessageRoutine empties the label.
    Tween::Fade(*label, 0, 0.3f).SetDelay(0.7f);
    messageRoutine_ = StartRoutine(MessageRoutine());
}

Engine::Routine ScoreControl::MessageRoutine() {
    co_await Engine::WaitForSeconds{1.0f};
    if (Engine::Text* label = messageText.Get()) label->SetText("");
    // Cleared so that the next ShowMessage does not try to stop a routine that has already ended.
    messageRoutine_ = 0;
}

}  // namespace Tonvale
