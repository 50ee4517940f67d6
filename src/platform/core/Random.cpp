/*
 * Turns one root seed into a separate mt19937 sequence for each name. Root, per-name counters and
 * shared generators sit in a single State behind one mutex. The public calls take that mutex, and
 * the helpers that receive a State& rely on it being held already. Whichever call comes first
 * without a prior Seed fixes the root from entropy, and later calls keep it.
 */
#include "platform/core/Random.h"

#include <map>
#include <mutex>
#include <string>

namespace Engine {

namespace {

// SplitMix64's finaliser: spreads nearby inputs (seed 1, seed 2) over unrelated outputs.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// FNV-1a: a stream's name as a number, the same on every platform and run.
uint64_t HashName(std::string_view name) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

struct State {
    std::mutex lock;
    bool seeded = false;
    uint64_t root = 0;
    std::map<std::string, uint64_t, std::less<>> handedOut;   // generators given per name
    std::map<std::string, std::mt19937, std::less<>> shared;  // the shared streams drawn so far
};

State& Get() {
    static State state;
    return state;
}

uint64_t EntropySeed() {
    std::random_device device;
    // Each random_device draw gives 32 bits, so two are joined to fill both halves of the 64-bit
    // seed.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

void EnsureSeeded(State& s) {
    if (s.seeded) return;
    s.root = EntropySeed();
    s.seeded = true;
}

std::mt19937 Derived(uint64_t root, std::string_view name, uint64_t n) {
    // The inner Mix keeps root and name apart from n: without it 5 + 1 and 6 + 0 would be the same
    // sum, and two different streams would share a generator.
    const uint64_t v = Mix(Mix(root ^ HashName(name)) + n);
    std::seed_seq seq{static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32)};
    return std::mt19937(seq);
}

std::mt19937& SharedStream(State& s, std::string_view name) {
    EnsureSeeded(s);
    auto it = s.shared.find(name);
    // Map nodes don't move on insertion, so the returned reference outlives later additions, but
    // not the clear() in Seed. Draw from it before releasing the lock.
    if (it == s.shared.end()) it = s.shared.emplace(std::string(name), Derived(s.root, name, 0)).first;
    return it->second;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    s.root = seed;
    s.seeded = true;
    // Counters restart and shared streams are derived afresh from the new root. Generators already
    // returned by Stream are copies and carry on from the old one.
    s.handedOut.clear();
    s.shared.clear();
}

// Seed takes the lock itself and the mutex isn't recursive, so this must not be called with it
// held.
void Random::SeedFromEntropy() { Seed(EntropySeed()); }

uint64_t Random::RootSeed() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    EnsureSeeded(s);
    return s.root;
}

std::mt19937 Random::Stream(std::string_view name) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    EnsureSeeded(s);
    auto it = s.handedOut.find(name);
    if (it == s.handedOut.end()) it = s.handedOut.emplace(std::string(name), 0).first;
    // The shared stream of a name is its generator 0; handed-out ones count from 1.
    return Derived(s.root, name, ++it->second);
}

uint32_t Random::Next(std::string_view name) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return SharedStream(s, name)();
}

size_t Random::Index(std::string_view name, size_t count) {
    // Returning early also keeps count - 1 from wrapping round to the largest size_t.
    if (count == 0) return 0;
    State& s = Get();
    std::lock_guard guard(s.lock);
    return std::uniform_int_distribution<size_t>(0, count - 1)(SharedStream(s, name));
}

// The distribution requires low <= high; equal bounds give that one value.
int Random::Range(std::string_view name, int low, int high) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return std::uniform_int_distribution<int>(low, high)(SharedStream(s, name));
}

float Random::Uniform(std::string_view name, float low, float high) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return std::uniform_real_distribution<float>(low, high)(SharedStream(s, name));
}

}  // namespace Engine
