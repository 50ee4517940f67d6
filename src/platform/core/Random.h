#pragma once
// One seed for every random draw the game makes, so a start given a seed plays out the same way
// twice. Each use draws from a stream of its own, derived from the seed and the stream's name, so
// one use drawing more (or less) never shifts what another draws. Without a seed the start takes
// one from the system's entropy.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

namespace Engine {

class Random {
public:
    // Every stream starts over from `seed`: call it once at start, before anything draws.
    static void Seed(uint64_t seed);
    // A fresh seed from the system's entropy (also what a process that never seeds gets).
    static void SeedFromEntropy();
    static uint64_t RootSeed();

    // A generator of its own for a behaviour that keeps one: the n-th asked under `name` since the
    // seed is seeded from (seed, name, n), so two instances of a behaviour draw differently and a
    // repeated start hands out the same ones in the same order.
    static std::mt19937 Stream(std::string_view name);

    // Draws from the shared stream `name`, for code with no object to keep a generator in.
    // Thread-safe.
    static uint32_t Next(std::string_view name);
    // Uniform in [0, count); 0 when count is 0.
    static size_t Index(std::string_view name, size_t count);
    // Uniform in [low, high].
    static int Range(std::string_view name, int low, int high);
    // Uniform in [low, high).
    static float Uniform(std::string_view name, float low, float high);
};

}  // namespace Engine
