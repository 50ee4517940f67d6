#pragma once
// Counts heap allocations in the test binary (operator new is replaced in CountingAllocator.cpp).
#include <cstddef>

namespace UiTest {

std::size_t AllocationCount();

}  // namespace UiTest
