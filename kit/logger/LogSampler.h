// LogSampler: decides by chance which log lines are sent.
#pragma once

#include <mutex>
#include <optional>
#include <random>
#include <string>

namespace Qorva {

/// Usable from any thread.
class LogSampler {
public:
    /// `sampleRate` is the share that is let through: of the lines, or with `sampleByUser` of the users.
    LogSampler(double sampleRate, bool sampleByUser);

    /// By user: always the same answer for one id, the last answer for no id, and false before any id was seen.
    bool IsSampled(const std::optional<std::string>& userId);

private:
    bool Draw();

    const double _sampleRate;
    const bool _sampleByUser;
    std::mutex _mutex;
    std::mt19937_64 _random;
    std::optional<std::string> _userId;
    bool _isUserSampled = false;
};

}  // namespace Qorva
