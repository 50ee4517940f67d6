#pragma once
// A picture-only copy of a small UI tree, for a copy that flies or fades on its own while the
// original stays: the rect and image of the root and of every descendant that has both.
#include <string>

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace Tonvale::NeonUi {

// The copy sits under parent at the root's place and unit scale. It carries no buttons, texts or
// behaviours and catches no taps; a child without an image is left out with what lies under it.
Engine::RectTransform& CopyImageTree(const Engine::RectTransform& root, Engine::Transform* parent, std::string name);

}  // namespace Tonvale::NeonUi
