/*
 * Keeps one list of all living renderers: the constructor adds each, the destructor removes it,
 * and All hands out the list itself.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

Renderer::Renderer() { Registry().push_back(this); }
Renderer::~Renderer() { std::erase(Registry(), this); }

// Creating or destroying a renderer while walking this list can invalidate the iteration.
const std::vector<Renderer*>& Renderer::All() { return Registry(); }

bool Renderer::isActiveAndEnabled() const {
    return enabled && gameObject().activeInHierarchy() && !gameObject().IsDestroying();
}

}  // namespace Engine
