// The shared random generator; seeding it also seeds the C library's, so one seed repeats a run.
#include "engine/core/Random.hpp"

#include <cstdlib>
#include <utility>

namespace qm {

std::mt19937& Random::engine() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

namespace {
std::optional<uint32_t>& seedGiven() {
    static std::optional<uint32_t> value;
    return value;
}
}  // namespace

uint32_t Random::freshSeed() {
    return std::random_device{}();
}

std::optional<uint32_t> Random::lastSeed() {
    return seedGiven();
}

void Random::seed(uint32_t value) {
    seedGiven() = value;
    engine().seed(value);
    std::srand(value);
}

int Random::range(int low, int high) {
    if (high < low) std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(engine());
}

float Random::real(float low, float high) {
    if (!(low < high)) return low;
    // The float distribution can round up to `high`; keep the interval half-open.
    float value = std::uniform_real_distribution<float>(low, high)(engine());
    return value < high ? value : low;
}

}  // namespace qm
