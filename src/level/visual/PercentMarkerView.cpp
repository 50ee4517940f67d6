#include "level/visual/PercentMarkerView.h"

#include <cmath>

#include "level/GenMap.h"
#include "level/Jumpable.h"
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
    auto* tile = parent ? parent->gameObject().GetComponent<Jumpable>() : nullptr;
    GenMap* map = Engine::World::FindObjectOfType<GenMap>();
    Engine::SpriteRenderer* r = label.Get();
    if (!tile || !map || !r || labels.size() < 4) return;
    const int p = PercentFor(tile->node.Appear, map->songLength);
    r->sprite = labels[static_cast<size_t>(p / 20 - 1)];
}

}  // namespace Tonvale
