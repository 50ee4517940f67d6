#pragma once
// Lays its subtree out right to left while the interface language reads that way (Persian):
// every rectangle is mirrored about its parent's vertical centre line and icons that point a
// direction are swapped for their opposite. Mirroring is its own inverse, so a change of language
// either way mirrors once more. A descendant with its own RightToLeftLayout (a list line made later)
// keeps its own state and is left to it.
#include <string_view>

#include "platform/core/Behaviour.h"

namespace Engine {
class Transform;
}

namespace Tonvale {

class RightToLeftLayout final : public Engine::Behaviour {
public:
    RightToLeftLayout() = default;
    // itself: the object moves to the other side of its parent too (a lone corner button, whose
    // parent lays out other things that mirror on their own). Given at creation, as it wakes mirrored.
    explicit RightToLeftLayout(bool itself) : mirrorsItself_(itself) {}

    bool mirrored() const { return mirrored_; }

    void Awake() override { Follow(); }
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

    // Mirrors the subtree under root once, without any state (a layout built for one language).
    static void Mirror(Engine::Transform& root);
    // The opposite of a direction icon's glyph, or the glyph itself when it points nowhere.
    static std::string_view OppositeGlyph(std::string_view glyph);

private:
    void Follow();
    bool mirrorsItself_ = false;
    bool mirrored_ = false;
};

}  // namespace Tonvale
