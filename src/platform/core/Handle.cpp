/*
 * Hands out numbered slots that map an id to a live object, recycling released slots through a
 * free list. Object acquires its slot on construction and releases it on destruction, and Handle
 * resolves through the table on each access.
 */
#include "platform/core/Handle.h"

namespace Engine {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    // Built on first use, so objects created during static initialisation find the table ready.
    static std::vector<Slot> slots(1);  // slot 0 stays empty
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

HandleTable::Id HandleTable::Acquire(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleTable::Release(Id id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    // An id {3, 1} stops resolving once slot 3 moves to generation 2, even after the slot is
    // reused.
    ++slots[id.index].generation;
    FreeList().push_back(id.index);
}

Object* HandleTable::Resolve(Id id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace Engine
