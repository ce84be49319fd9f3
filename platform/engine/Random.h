// The one random generator of the game. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// The algorithm (SplitMix64) is fixed here, so that a seed gives the same draws with every compiler and library.
/// Until it is seeded, the generator starts from the system's entropy.
class Random {
public:
    static void Seed(int seed);

    /// From 0 to 1, both included.
    static float Value();
    /// Both ends are included.
    static float Range(float min, float max);
    /// `max` is excluded; equal ends give `min`.
    static int Range(int min, int max);

    /// Takes the bits of every later draw from `source`, whatever the seed: 0 gives the lowest result of a draw and
    /// 0xFFFFFFFF the highest. An empty function brings the generator back.
    static void Replace(std::function<std::uint32_t()> source);
};

}  // namespace engine
