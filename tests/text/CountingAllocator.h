#pragma once
// Counts heap allocations in the test binary (operator new is replaced in CountingAllocator.cpp).
#include <cstddef>

namespace TextTest {

std::size_t AllocationCount();

}  // namespace TextTest
