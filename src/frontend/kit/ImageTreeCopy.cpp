/*
 * Rebuilds a UI subtree as plain images. CopyNode makes the object for a node, then calls itself
 * for the children in their order, so siblings keep their stacking. CopyImageTree starts it at the
 * root and returns the new root's rect.
 */
#include "frontend/kit/ImageTreeCopy.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale::NeonUi {

namespace {

Engine::RectTransform& CopyNode(const Engine::RectTransform& from, Engine::Transform* parent, std::string name) {
    Engine::GameObject& copy = Engine::GameObject::Create(std::move(name), parent);
    Engine::RectTransform& rect = copy.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(from.anchorMin(), from.anchorMax());
    rect.SetPivot(from.pivot());
    rect.SetSizeDelta(from.sizeDelta());
    rect.SetAnchoredPosition(from.anchoredPosition());
    // The root is copied even when it has no image; only descendants need one, by the check in the
    // loop below.
    if (const Engine::Image* source = from.gameObject().GetComponent<Engine::Image>()) {
        Engine::Image& image = copy.AddComponent<Engine::Image>();
        image.sprite = source->sprite;
        image.type = source->type;
        image.preserveAspect = source->preserveAspect;
        image.raycastTarget = false;
        image.SetColor(source->color());
    }
    for (Engine::Transform* child : from.transform().children()) {
        const Engine::RectTransform* childRect = Engine::RectTransform::Of(child->gameObject());
        if (!childRect || !child->gameObject().GetComponent<Engine::Image>()) continue;
        CopyNode(*childRect, &copy.transform(), child->gameObject().name);
    }
    return rect;
}

}  // namespace

Engine::RectTransform& CopyImageTree(const Engine::RectTransform& root, Engine::Transform* parent, std::string name) {
    Engine::RectTransform& rect = CopyNode(root, parent, std::move(name));
    // CopyNode does not carry scale over, so a source caught in mid-animation still gives a root
    // at full size.
    rect.transform().SetLocalScale({1, 1, 1});
    return rect;
}

}  // namespace Tonvale::NeonUi
