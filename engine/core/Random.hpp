// The engine's shared uniform random generator, and the C library's, seeded together.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace qm {

class Random {
public:
    static std::mt19937& engine();
    // Seeds both the shared engine and std::rand.
    static void seed(uint32_t value);
    // A seed from the system's entropy source.
    static uint32_t freshSeed();
    // The value last given to seed(); nullopt while the generators run on their own seeds.
    // A recorded session writes it down so that its replay draws the same numbers.
    static std::optional<uint32_t> lastSeed();
    // Uniform integer in [low, high].
    static int range(int low, int high);
    // Uniform float in [low, high).
    static float real(float low, float high);
};

}  // namespace qm
