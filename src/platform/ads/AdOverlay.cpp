/*
 * Shows a full-screen ad that moves from counting down to closable to closed. Awake fetches the
 * texts and builds the elements, Start applies the kind and length, and Update runs the countdown,
 * after which the Back key is heeded. The button and the Back key both end in Close, which
 * destroys the overlay and tells AdNetwork. Later changes to the view go through handles that are
 * checked first.
 */
#include "platform/ads/AdOverlay.h"

#include <cmath>

#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine {

namespace {

// A child element placed at an anchor point of the overlay, `size` canvas units large.
GameObject& AddElement(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 offset = {}) {
    // Both anchors sit on one point, so the element does not stretch with its parent and the size
    // delta is its whole size.
    GameObject& child = GameObject::Create(name, &parent.transform());
    RectTransform& rect = RectTransform::Ensure(child);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return child;
}

Text& AddLabel(GameObject& object, int fontSize, const std::string& language) {
    Text& text = object.AddComponent<Text>();
    text.language = language;
    text.fontSize = fontSize;
    text.alignment = HorizontalAlignment::Center;
    text.wrap = false;
    return text;
}

}  // namespace

std::string AdOverlay::CountdownText() const {
    if (closable_) return texts_.finished;
    std::string text = texts_.endsIn;
    // Rounded up, so 4.2 seconds left reads as 5 and the label does not show 0 while time remains.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(timeLeft)));
    // A translated text may lack the placeholder; the number then goes at the end, so the player
    // still sees it. The 3 below is the length of "{0}".
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, seconds);
    else
        text += " " + seconds;
    return text;
}

void AdOverlay::Awake() {
    if (localisedTexts) texts_ = localisedTexts();
    BuildView();
}

// Reads kind and timeLeft here and not in Awake, so values assigned between the two calls still
// count.
void AdOverlay::Start() {
    if (timeLeft <= 0) closable_ = true;
    if (Text* title = titleLabel_.Get())
        title->SetText(kind == AdKind::RewardedVideo ? texts_.rewardedVideo : texts_.advertisement);
    RefreshView();
}

void AdOverlay::Update() {
    if (closed_) return;
    // The ad covers the screen: Back is its own, even while it cannot close yet.
    const bool back = Input::TakeKeyDown(KeyCode::Escape);
    if (!closable_) {
        timeLeft -= Time::unscaledDeltaTime();
        if (timeLeft <= 0) {
            timeLeft = 0;
            // Once set, this branch is not entered again, so the reward is reported at most once.
            closable_ = true;
            if (kind == AdKind::RewardedVideo) AdNetwork::NotifyRewarded();
        }
        RefreshView();
        // A Back press taken during the countdown is dropped, even in the frame that ends it;
        // closing needs a new press.
        return;
    }
    if (back) Close();
}

bool AdOverlay::Close() {
    if (!closable_ || closed_) return false;
    // Set before the calls below, so a second Close gets false and the closing is reported once.
    closed_ = true;
    GameObject::Destroy(gameObject());
    AdNetwork::NotifyClosed(kind);
    return true;
}

void AdOverlay::BuildView() {
    GameObject& root = gameObject();
    root.AddComponent<Canvas>().sortOrder = kSortOrder;

    // The backdrop covers the screen and takes every touch, so the game underneath gets none.
    GameObject& backdrop = GameObject::Create("Backdrop", &root.transform());
    RectTransform& full = RectTransform::Ensure(backdrop);
    full.SetAnchors({0, 0}, {1, 1});
    full.SetOffsets({0, 0}, {0, 0});
    full.fillsScreen = true;
    backdrop.AddComponent<Image>().SetColor({0.04f, 0.04f, 0.07f, 1});

    titleLabel_ = AddLabel(AddElement(root, "Title", {0.5f, 0.6f}, {1000, 120}), 72, texts_.language);
    countdownLabel_ = AddLabel(AddElement(root, "Countdown", {0.5f, 0.45f}, {1000, 100}), 48, texts_.language);

    // The offset is measured from the corner to the button's centre: 150 less half the width of
    // 240 leaves 30 units at one edge, and 100 less half the height of 110 leaves 45 at the other.
    GameObject& close = AddElement(root, "CloseButton", {1, 1}, {240, 110}, {-150, -100});
    close.AddComponent<Image>().SetColor({0.85f, 0.85f, 0.9f, 1});
    Button& button = close.AddComponent<Button>();
    // The callback holds a handle instead of a bare this, so a click that comes after the overlay
    // is gone finds nothing to close.
    Handle<AdOverlay> self(this);
    button.onClick.Subscribe([self] {
        if (AdOverlay* overlay = self.Get()) overlay->Close();
    });
    GameObject& closeText = GameObject::Create("Label", &close.transform());
    RectTransform& closeRect = RectTransform::Ensure(closeText);
    closeRect.SetAnchors({0, 0}, {1, 1});
    closeRect.SetOffsets({0, 0}, {0, 0});
    AddLabel(closeText, 44, texts_.language).SetColor({0.1f, 0.1f, 0.1f, 1});
    closeText.GetComponent<Text>()->SetText(texts_.close);
    // Hidden until RefreshView sees closable_.
    close.SetActive(false);
    closeButton_ = close.handle();
}

void AdOverlay::RefreshView() {
    if (Text* label = countdownLabel_.Get()) label->SetText(CountdownText());
    if (GameObject* close = closeButton_.Get()) close->SetActive(closable_);
}

}  // namespace Engine
