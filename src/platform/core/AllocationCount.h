#pragma once
// Heap allocations of the whole process, counted by a replacement of the global operator new.
// Only binaries that link bb_allocation_count get the replacement (the game, and the tests and
// benchmarks that prove a frame allocates nothing); everything else keeps the standard one.
#include <cstdint>

namespace Engine {

int64_t HeapAllocations();

// Debug switch: while on, every counted allocation writes its call stack (module + offset, one
// frame a line, "--" between stacks) to the file descriptor given to StartAllocationTrace.
// Turned on by the run report when BEATBOUND_ALLOC_BACKTRACE names a file; meant for finding
// allocations in a steady frame, not for shipping.
void StartAllocationTrace(int fd);
void StopAllocationTrace();

}  // namespace Engine
