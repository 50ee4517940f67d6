// The one seed: equal seeds give equal draws, streams never shift each other, and each generator a
// behaviour keeps is its own.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"

namespace {

using Engine::Random;

// Takes n draws in order from the shared stream of that name. The stream moves on, so a second
// call continues where this one stopped unless Seed comes between.
std::vector<uint32_t> Draws(const char* stream, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Next(stream));
    return out;
}

TEST(RandomTest, TheSameSeedDrawsTheSameAndAnotherSeedDrawsOtherwise) {
    Random::Seed(42);
    EXPECT_EQ(Random::RootSeed(), 42u);
    const auto first = Draws("quests", 8);
    auto kept = Random::Stream("banners");
    const auto firstKept = kept();
    Random::Seed(42);
    EXPECT_EQ(Draws("quests", 8), first) << "a reseed starts every shared stream over";
    EXPECT_EQ(Random::Stream("banners")(), firstKept) << "and the generators handed out";
    Random::Seed(43);
    EXPECT_NE(Draws("quests", 8), first) << "a neighbouring seed draws otherwise";
}

TEST(RandomTest, OneStreamDrawingMoreDoesNotShiftAnother) {
    Random::Seed(7);
    const auto alone = Draws("names", 5);
    Random::Seed(7);
    // A hundred draws and one generator taken from "quests" stand between the seed and "names",
    // yet "names" must give the same five values.
    Draws("quests", 100);
    (void)Random::Stream("quests");
    EXPECT_EQ(Draws("names", 5), alone);
    Random::Seed(7);
    EXPECT_NE(Draws("quests", 5), alone) << "two names are two streams";
}

TEST(RandomTest, EachHandedOutGeneratorIsItsOwnInTheOrderAsked) {
    Random::Seed(9);
    auto a = Random::Stream("particles");
    auto b = Random::Stream("particles");
    EXPECT_NE(a(), b()) << "two instances of one behaviour draw differently";
    Random::Seed(9);
    auto againA = Random::Stream("particles");
    auto againB = Random::Stream("particles");
    // Seeds again to get a fresh pair, because a and b have each drawn once and would now give
    // their second values. Reseeding also restarts the order of handing out, so first matches
    // first and second matches second.
    Random::Seed(9);
    auto refA = Random::Stream("particles");
    auto refB = Random::Stream("particles");
    EXPECT_EQ(againA(), refA());
    EXPECT_EQ(againB(), refB());
}

TEST(RandomTest, RangesHoldTheirBounds) {
    Random::Seed(1);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(Random::Index("pick", 3), 3u);
        // The integer range includes both ends, while Uniform leaves out its upper end and Index
        // stays below its count.
        const int r = Random::Range("pick", -5, 4);
        EXPECT_GE(r, -5);
        EXPECT_LE(r, 4);
        const float u = Random::Uniform("pick", 2.0f, 3.0f);
        EXPECT_GE(u, 2.0f);
        EXPECT_LT(u, 3.0f);
    }
    // The 0 is not a valid position in an empty list, so callers must check for emptiness before
    // indexing with it.
    EXPECT_EQ(Random::Index("pick", 0), 0u) << "an empty choice picks the first place";
}

}  // namespace
