/*
 * Places one pooled scenery object whenever this object's z reaches that of the last one placed.
 * With a gap of 15, a placement made at z 0 is followed by the next at z 15. The starting
 * lastSpawn lies so far back that placing can begin at once.
 */
#include "level/visual/SpawnEnvironment.h"

#include "level/Pool.h"
#include "level/visual/Ground.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace Tonvale {

void SpawnEnvironment::Awake() {
    if (seed)
        random_.seed(seed);
    else
        random_ = Engine::Random::Stream("scenery");
}

void SpawnEnvironment::LateUpdate() {
    const Engine::Vector3 own = transform().position();
    if (own.z < lastSpawn.z) return;
    Ground* ground = Engine::World::FindObjectOfType<Ground>();
    Pool* pool = Engine::World::FindObjectOfType<Pool>();
    // Leaving here or below keeps lastSpawn, so the next frame tries again.
    if (!ground || !pool) return;
    const Ground::SpriteList& sprites = ground->PhaseScenery();
    if (sprites.empty()) return;
    const auto& sprite = sprites[std::uniform_int_distribution<size_t>(0, sprites.size() - 1)(random_)];
    const Engine::Vector3 at{own.x + Uniform(-lateralJitter, lateralJitter), 0,
                             own.z + Uniform(forwardGap.x, forwardGap.y)};
    Engine::GameObject* placed = pool->Take(Pool::EnvironmentObj, at, true);
    // Recorded even when the pool gave nothing, so that spot is skipped, not retried.
    lastSpawn = at;
    if (!placed) return;
    if (auto* r = placed->GetComponentInChildren<Engine::SpriteRenderer>()) r->sprite = sprite;
}

}  // namespace Tonvale
