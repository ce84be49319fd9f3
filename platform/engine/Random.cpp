/*
 * Draws 32 bits at a time from a 64-bit state, or from a replacement function, and scales them to
 * the range asked for. Seeding changes only the state, so it has no effect on draws while a
 * replacement is set.
 */
#include "platform/engine/Random.h"

#include <cmath>
#include <random>

#include "base/process/Global.h"

namespace engine {
namespace {

struct Generator {
    std::uint32_t Next() {
        if (replacement) return replacement();
        std::uint64_t bits = state += 0x9E3779B97F4A7C15;
        bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
        return static_cast<std::uint32_t>((bits ^ bits >> 31) >> 32);
    }

    std::uint64_t state = std::random_device()();
    std::function<std::uint32_t()> replacement;
};

}  // namespace

void Random::Seed(int seed) {
    // Goes through 32 bits, so that -1 becomes 0xFFFFFFFF and is not sign-extended to 64.
    base::Global<Generator>().state = static_cast<std::uint32_t>(seed);
}

float Random::Value() {
    constexpr float kLargest24Bits = 0xFFFFFF;
    // A float holds 24 bits exactly, so the largest draw gives exactly 1.
    return static_cast<float>(base::Global<Generator>().Next() >> 8) / kLargest24Bits;
}

float Random::Range(float min, float max) {
    return std::lerp(min, max, Value());
}

int Random::Range(int min, int max) {
    const std::int64_t span = std::int64_t{max} - min;
    // Span and draw are both below 2^32, so the product fits. Range(10, 20) with 0x80000000 gives
    // 10 * 2^31 >> 32 = 5, hence 15; Range(20, 10) counts down to 15.
    const auto steps =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(std::abs(span)) * base::Global<Generator>().Next() >> 32);
    return static_cast<int>(span < 0 ? min - steps : min + steps);
}

void Random::Replace(std::function<std::uint32_t()> source) {
    base::Global<Generator>().replacement = std::move(source);
}

}  // namespace engine
