// IParloBridge: what the framework needs of the service kit, which it does not know. A component of the game
// implements it.
#pragma once

#include <optional>
#include <string>

#include "base/events/Event.h"

namespace VeskEngineCore {

struct AdjustConfigData;

/// One count for the track service, with the five levels of its taxonomy.
struct TrackedCount {
    std::string counter;
    int value = 0;
    std::optional<std::string> kingdom;
    std::optional<std::string> phylum;
    std::optional<std::string> className;
    std::optional<std::string> family;
    std::optional<std::string> genus;

    bool operator==(const TrackedCount&) const = default;
};

class IParloBridge {
public:
    /// The social network's name, the Qid and the player id.
    using SessionEvent = base::Event<const std::string&, const std::string&, const std::string&>;

    virtual ~IParloBridge() = default;

    /// Builds the kit and starts the player's login. It need not wait for the session.
    virtual void Initialize(const std::string& appId, const std::string& appVersion,
                            const AdjustConfigData& adjustConfigData) = 0;
    /// May be raised on any thread, and already inside Initialize().
    virtual const SessionEvent& SessionAcquired() const = 0;

    virtual void LogCount(const TrackedCount& count) = 0;

    // As the kit's device information gives them.
    virtual std::string OperatingSystem() const = 0;
    virtual std::string DeviceModel() const = 0;
};

}  // namespace VeskEngineCore
