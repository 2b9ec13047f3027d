// Both random generators: fresh at every ordinary start, repeatable with a given seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/testing/TestEngine.hpp"

namespace {

// The first draws of both generators after an engine has started with `seed`, from the C
// library's default state (where every launch used to begin).
std::vector<int> firstDraws(std::optional<uint32_t> seed) {
    std::srand(1);
    qm::testing::TestEngineOptions options;
    options.seed = seed;
    qm::testing::TestEngine engine(options);
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) draws.push_back(std::rand());
    for (int i = 0; i < 4; ++i) draws.push_back(qm::Random::range(0, 1 << 30));
    return draws;
}

TEST(RandomTest, AnOrdinaryStartDrawsFreshNumbersAndAGivenSeedRepeatsThem) {
    std::srand(1);
    std::vector<int> fromDefault;
    for (int i = 0; i < 4; ++i) fromDefault.push_back(std::rand());

    const auto first = firstDraws(std::nullopt);
    const auto second = firstDraws(std::nullopt);
    EXPECT_NE(std::vector<int>(first.begin(), first.begin() + 4), fromDefault);
    EXPECT_NE(first, second);
    EXPECT_EQ(firstDraws(7), firstDraws(7));
    EXPECT_NE(firstDraws(7), firstDraws(8));
}

}  // namespace
