#pragma once
// Small deterministic generator (splitmix64): the same seed gives the same song on every machine,
// which the standard distributions do not promise.
#include <cstdint>
#include <vector>

namespace Demo {

class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Range(int lo, int hi) { return lo + static_cast<int>(Uniform() * (hi - lo + 1)); }  // inclusive
    bool Chance(double p) { return Uniform() < p; }
    float Bipolar() { return static_cast<float>(Uniform() * 2.0 - 1.0); }  // white noise sample

    // Index drawn with the given weights (all >= 0, at least one > 0).
    int Weighted(const std::vector<double>& weights) {
        double total = 0;
        for (double w : weights) total += w;
        double r = Uniform() * total;
        for (size_t i = 0; i < weights.size(); ++i) {
            if (r < weights[i]) return static_cast<int>(i);
            r -= weights[i];
        }
        return static_cast<int>(weights.size()) - 1;
    }

private:
    uint64_t state;
};

}  // namespace Demo
