#include "level/visual/PercentMarkerView.h"

#include <cmath>

#include "level/GenMap.h"
#include "level/Jumpable.h"
#include "level/PlatformController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace Tonvale {

int PercentMarkerView::PercentFor(float appear, float length) {
    if (length <= 0) return 20;
    const float a = appear > length ? std::fmod(appear, length) : appear;
    int p = 20;
    for (int k = 2; k <= 4; ++k)
        if (a >= length * static_cast<float>(k) / 5.0f) p = k * 20;
    return p;
}

void PercentMarkerView::OnEnable() {
    Engine::Transform* parent = transform().parent();
    Engine::SpriteRenderer* r = label.Get();
    if (!parent || !r || labels.size() < 4) return;
    // The value the generator placed the marker with; a threshold taken late by a later tile
    // shows its own number, not the fifth that tile's beat has reached.
    auto* platform = parent->gameObject().GetComponent<PlatformController>();
    int p = platform ? platform->percentShown : 0;
    if (p < 20 || p > 80) {
        auto* tile = parent->gameObject().GetComponent<Jumpable>();
        GenMap* map = Engine::World::FindObjectOfType<GenMap>();
        if (!tile || !map) return;
        p = PercentFor(tile->node.Appear, map->songLength);
    }
    r->sprite = labels[static_cast<size_t>(p / 20 - 1)];
}

}  // namespace Tonvale
