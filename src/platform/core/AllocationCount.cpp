// Replaces the global operator new so a run report, a test or a benchmark can say how many heap
// allocations a stretch of frames made.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
#include "platform/core/AllocationCount.h"

#ifndef __EMSCRIPTEN__  // the browser has no backtrace(): allocations are counted, not traced
#include <execinfo.h>
#endif
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int64_t> allocations{0};
std::atomic<int> traceFd{-1};
#ifndef __EMSCRIPTEN__
thread_local bool insideTrace = false;  // backtrace() itself may allocate
#endif

void Trace() {
#ifndef __EMSCRIPTEN__
    const int fd = traceFd.load(std::memory_order_relaxed);
    if (fd < 0 || insideTrace) return;
    insideTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    backtrace_symbols_fd(frames, n, fd);
    (void)!write(fd, "--\n", 3);
    insideTrace = false;
#endif
}

void* Allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

int64_t Engine::HeapAllocations() { return allocations.load(std::memory_order_relaxed); }

void Engine::StartAllocationTrace(int fd) {
#ifndef __EMSCRIPTEN__
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before the first traced allocation
#endif
    traceFd.store(fd, std::memory_order_relaxed);
}

void Engine::StopAllocationTrace() { traceFd.store(-1, std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
