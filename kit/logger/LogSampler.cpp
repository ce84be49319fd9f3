/*
 * Answers under one lock, either with a fresh draw for each line or with a verdict kept for the
 * current user.
 */
#include "kit/logger/LogSampler.h"

#include "base/time/Clock.h"

namespace Qorva {

LogSampler::LogSampler(double sampleRate, bool sampleByUser)
    : _sampleRate(sampleRate), _sampleByUser(sampleByUser), _random(base::Clock::Current().UtcNow().Ticks()) {}

bool LogSampler::IsSampled(const std::optional<std::string>& userId) {
    const std::lock_guard lock(_mutex);
    if (!_sampleByUser) return Draw();
    if (userId && userId != _userId) {
        _userId = userId;
        // Seeding from the id alone makes the draw repeatable: a user who comes back after another
        // one gets the same verdict again.
        std::seed_seq seed(userId->begin(), userId->end());
        _random.seed(seed);
        _isUserSampled = Draw();
    }
    return _isUserSampled;
}

bool LogSampler::Draw() {
    return std::uniform_real_distribution<double>()(_random) <= _sampleRate;
}

}  // namespace Qorva
