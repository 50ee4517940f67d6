#pragma once
// Heap allocations of the whole process, counted by the app's replacement of operator new.
#include <cstdint>

namespace Beatbound {

int64_t HeapAllocations();

}  // namespace Beatbound
