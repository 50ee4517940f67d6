/*
 * Fills each entry's ring with inactive copies under the pool's own transform, then serves them by
 * stepping one index around the ring. Awake has to run before Take can return a copy, and Reserve
 * may lengthen a ring in between. No record is kept of which copies are in use.
 */
#include "level/Pool.h"

#include <algorithm>

#include "level/PoolEvents.h"
#include "platform/core/Resources.h"

namespace Tonvale {

using Engine::GameObject;

void Pool::Awake() {
    // A second call would clear the rings and lose track of copies already handed out.
    if (filled_) return;
    filled_ = true;
    transform().SetLocalRotation(Engine::Quaternion::Identity());
    for (PoolEntry& entry : entries) {
        entry.ring.clear();
        entry.oldest = 0;
        const int count = std::max(1, entry.count);
        entry.ring.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            GameObject* copy = Engine::Resources::Instantiate(entry.templatePath, &transform());
            // The ring keeps the copies made so far, possibly none, and Take then returns nullptr
            // for this key.
            if (!copy) break;  // Instantiate logged the missing template
            copy->SetActive(false);
            entry.ring.emplace_back(copy);
        }
    }
}

const PoolEntry* Pool::Find(std::string_view key) const {
    for (const PoolEntry& entry : entries)
        if (entry.key == key) return &entry;
    return nullptr;
}

void Pool::Reserve(std::string_view key, int count) {
    auto* entry = const_cast<PoolEntry*>(Find(key));
    if (!entry || count <= static_cast<int>(entry->ring.size())) return;
    const size_t missing = static_cast<size_t>(count) - entry->ring.size();
    std::vector<Engine::Handle<GameObject>> copies;
    copies.reserve(missing);
    for (size_t i = 0; i < missing; ++i) {
        GameObject* copy = Engine::Resources::Instantiate(entry->templatePath, &transform());
        if (!copy) break;
        copy->SetActive(false);
        copies.emplace_back(copy);
    }
    // Inserting at the oldest position keeps the hand-out order: with ring A B C, oldest 1 and two
    // new copies N1 N2, it becomes A N1 N2 B C and is served N1, N2, B, C, A.
    entry->ring.insert(entry->ring.begin() + static_cast<std::ptrdiff_t>(entry->oldest), copies.begin(), copies.end());
    entry->count = static_cast<int>(entry->ring.size());
}

GameObject* Pool::Take(std::string_view key, Engine::Vector3 position, bool notify) {
    auto* entry = const_cast<PoolEntry*>(Find(key));
    if (!entry) {
        std::string line = "Pool ko co Key: ";
        line += key;
        Engine::Debug::LogError(line);
        return nullptr;
    }
    if (entry->ring.empty()) return nullptr;
    GameObject* copy = entry->ring[entry->oldest].Get();
    // Stepping on before the null check keeps a destroyed copy from blocking the ring; with four
    // copies, index 3 wraps to 0.
    entry->oldest = (entry->oldest + 1) % entry->ring.size();  // it is the newest now
    if (!copy) return nullptr;                                 // destroyed by someone else
    copy->transform().SetPosition(position);
    copy->SetActive(true);
    // Sent last, so the reset code finds the copy already placed and active.
    if (notify) PoolEvents::SendSpawn(*copy);
    return copy;
}

}  // namespace Tonvale
