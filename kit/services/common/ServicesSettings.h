// ServicesSettings: where the service client sends its calls, and how. They do not change once a client has them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/time/TimeSpan.h"

namespace Qorva {

class ThreadDispatcherBase;

struct ServicesSettings {
    struct Builder;

    ServicesSettings() = default;
    /// Keeps every default when a check fails. `compressPayloads` has no effect.
    ServicesSettings(std::optional<std::string> qorvaAppId, std::optional<std::string> serviceUrl, float serviceTimeout,
                     bool compressPayloads, std::optional<std::uint32_t> minimumCompressionLength);

    /// In seconds.
    float ServiceTimeout() const { return static_cast<float>(base::TotalSeconds(ServiceTimeoutTimeSpan)); }

    std::optional<std::string> QorvaAppId;
    /// Ends with "/": service paths are appended as they are.
    std::string QorvaServiceUrl;
    /// Zero or less means none.
    base::TimeSpan ServiceTimeoutTimeSpan{};
    /// Where a time-out is delivered. May be null.
    std::shared_ptr<ThreadDispatcherBase> ThreadDispatcher;
    /// A body of at least this many bytes is compressed if that makes it shorter. Nothing switches compression off.
    std::optional<std::uint32_t> MinimumCompressionLength = 512;
};

struct ServicesSettings::Builder : ServicesSettings {
    /// Leads nowhere: the app supplies the real address.
    static constexpr const char* kDefaultServiceUrl = "https://api.qorva.invalid/";

    /// The default address, and a time-out of 10 seconds.
    Builder();
    explicit Builder(const ServicesSettings& settings) : ServicesSettings(settings) {}

    /// Logs what is missing or wrong, and builds all the same.
    std::shared_ptr<ServicesSettings> Build() const;
};

using ServicesSettingsPtr = std::shared_ptr<const ServicesSettings>;

}  // namespace Qorva
