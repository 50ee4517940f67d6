#pragma once
// Counts heap allocations in the test binary. List tests/common/CountingAllocator.cpp in the
// binary's SOURCES: it replaces the global operator new.
#include <cstddef>

namespace TestCommon {

std::size_t AllocationCount();

}  // namespace TestCommon
