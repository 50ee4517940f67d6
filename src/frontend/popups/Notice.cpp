/*
 * Shows one short message at a time on a panel that fades in, holds, rises and switches itself
 * off. Messages come through Show, called directly or by the two subscriptions made in Awake.
 * While an ad is on screen Show stores the message, and Update passes it to ShowNow afterwards. A
 * single notice is kept across scene loads and found through Existing.
 */
#include "frontend/popups/Notice.h"

#include <string>

#include "music/engine/DownloadTask.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/GameResources.h"
#include "player/Localization.h"

namespace Tonvale {

Notice* Notice::Existing() {
    if (Exists()) return Instance();
    // The notice rests inactive between messages, so look through inactive objects too.
    Notice* found = nullptr;
    Engine::World::ForEachObject([&](Engine::GameObject& object) {
        if (!found && !object.IsDestroying()) found = object.GetComponent<Notice>();
    });
    if (found) instance_ = Engine::Handle<Notice>(found);
    return found;
}

void Notice::Awake() {
    // A second notice goes before it subscribes, so each event is answered once.
    if (Notice* known = instance_.Get(); known && known != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    instance_ = Engine::Handle<Notice>(this);
    Engine::GameObject::DontDestroyOnLoad(gameObject());
    Prepare();
    // The download task's notices (started, done, failed) are shown here.
    downloadToken_ = BeatAudio::DownloadTask::noticeRequested.Subscribe([](int row, const std::string& suffix) {
        if (Notice* notice = Existing()) notice->Show(Localization::Text(row) + suffix, 0);
    });
    // The video gem reward's notices (granted, none available, daily limit), wherever it is asked for.
    rewardToken_ = GameResources::noticeRequested.Subscribe([](const std::string& message) {
        if (Notice* notice = Existing()) notice->Show(message, 0);
    });
    gameObject().SetActive(false);
}

void Notice::OnDestroy() {
    if (downloadToken_ != 0) BeatAudio::DownloadTask::noticeRequested.Unsubscribe(downloadToken_);
    if (rewardToken_ != 0) GameResources::noticeRequested.Unsubscribe(rewardToken_);
    // A duplicate being destroyed must not clear the handle to the notice in use.
    if (instance_.Get() == this) instance_.Reset();
}

void Notice::Prepare() {
    // The rest position is read once, before a message moves the panel; a later reading could
    // catch it mid-rise and shift the messages after it.
    if (prepared_) return;
    prepared_ = true;
    if (Engine::Text* text = messageText.Get()) text->SetText("");
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
    if (Engine::RectTransform* p = panel.Get())
        panelRestPosition = {p->anchoredPosition().x, p->anchoredPosition().y, 0};
}

void Notice::Show(std::string_view message, int /*kind*/) {
    // A second message while the ad is up replaces the one held.
    if (!Engine::AdNetwork::IsShowing()) {
        ShowNow(message);
        return;
    }
    // Kept active (and see-through) so Update can bring the message once the ad is gone.
    held_ = std::string(message);
    gameObject().SetActive(true);
    Prepare();
    if (Engine::RectTransform* p = panel.Get()) Engine::Tween::Kill(*p);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // The earlier message's sequence ends by switching the object off, which would stop Update
        // before the held one is shown.
        Engine::Tween::Kill(*group);
        group->SetAlpha(0);
    }
}

void Notice::Update() {
    if (!held_ || Engine::AdNetwork::IsShowing()) return;
    const std::string message = std::move(*held_);
    // Emptied before showing, so the message comes up once.
    held_.reset();
    ShowNow(message);
}

void Notice::ShowNow(std::string_view message) {
    shown.Raise(message);
    gameObject().SetActive(true);
    Prepare();
    if (Engine::Text* text = messageText.Get()) text->SetText(message);
    Engine::RectTransform* p = panel.Get();
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (p) {
        Engine::Tween::Kill(*p);
        // An earlier message may have left the panel raised by kRise or part of it.
        p->SetAnchoredPosition({panelRestPosition.x, panelRestPosition.y});
    }
    if (!group) return;
    Engine::Tween::Kill(*group);
    group->SetAlpha(0);
    Engine::Handle<Engine::GameObject> self(&gameObject());
    // The steps run one after another: fade in, hold, rise, off. Without a panel the rise is left
    // out and hiding follows the hold.
    auto sequence = Engine::Tween::Sequence(group).Append(Engine::Tween::Fade(*group, 1.0f, kFadeSeconds));
    sequence.AppendInterval(kHoldSeconds);
    if (p)
        sequence.Append(
            Engine::Tween::AnchoredPosition(*p, {panelRestPosition.x, panelRestPosition.y + kRise}, kRiseSeconds));
    sequence.AppendCallback([self] {
        if (Engine::GameObject* object = self.Get()) object->SetActive(false);
    });
}

}  // namespace Tonvale
