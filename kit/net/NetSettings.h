// NetSettings: the time-outs and limits of the networking layer. Whoever is given them keeps a copy.
#pragma once

#include <string>

#include "base/time/TimeSpan.h"
#include "platform/engine/web/WebTransport.h"

namespace Qorva {

struct NetSettings {
    struct Builder;

    /// For each of the two steps of an active connectivity check.
    base::TimeSpan ActiveCheckTimeoutTimeSpan = std::chrono::seconds(10);
    /// Nothing reads it.
    base::TimeSpan ActiveCheckArtificialLatency{};
    base::TimeSpan PeriodicCheckDelayTimeSpan = std::chrono::seconds(10);
    /// The host that an active check connects to.
    std::string ActiveCheckUrl = "api.qorva.invalid";
    int ActiveCheckPort = 80;
    /// The part of its time-out after which a request counts as lagging.
    float LagSignalThresholdFraction = 0.5f;
    /// What a new request starts with. Zero means none.
    base::TimeSpan DefaultTimeoutTimeSpan = std::chrono::seconds(15);
    base::TimeSpan DefaultProgressTimeoutTimeSpan{};
    /// How often a request is sent again after a low-level network error.
    int MaxInternalErrorRetries = 3;
    /// In bytes of an answer's unpacked body. A longer answer fails as NetworkingError, and is not sent again at once.
    std::size_t MaxResponseSize = engine::kDefaultMaxResponseSize;
    // For the queued client.
    int MaxConcurrentRequests = 10;
    base::TimeSpan WebQueueWaitForInternetTimeoutTimeSpan = std::chrono::seconds(5);
};

/// The artificial latency is copied neither in nor out.
struct NetSettings::Builder : NetSettings {
    Builder() = default;
    explicit Builder(const NetSettings& settings) : NetSettings(settings) { ActiveCheckArtificialLatency = {}; }

    NetSettings Build() const { return Builder(static_cast<const NetSettings&>(*this)); }
};

}  // namespace Qorva
