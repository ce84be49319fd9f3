// TrackHooks: the track service's event hub. The app-load identity announces each new id here, and the track services
// announce the legacy calls they make; the track heartbeat and the attribution bridge listen.
#pragma once

#include <string>

#include "base/events/Event.h"
#include "kit/foundation/util/Disposable.h"

namespace Qorva::Track {

struct AppLoadIdInitializedEventArgs {
    std::int64_t appLoadId;
};

struct AppLoadIdRefreshedEventArgs {
    std::int64_t appLoadId;
};

struct TrackCallsGeneratedEventArgs {
    std::string trackType;
    std::int32_t count;
};

/// The hooks as their listeners see them: the three events, without the raising.
class TrackHooksBase : public Disposable {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackHooksBase";

    virtual const base::Event<const AppLoadIdInitializedEventArgs&>& AppLoadIdInitialized() const = 0;
    virtual const base::Event<const AppLoadIdRefreshedEventArgs&>& AppLoadIdRefreshed() const = 0;
    virtual const base::Event<const TrackCallsGeneratedEventArgs&>& TrackCallsGenerated() const = 0;
};

/// Events are raised on the raising thread, in subscription order. A handler's exception is logged, and the handlers
/// after it are skipped for that raise. Once disposed, a raise fails a precondition; handlers stay subscribed.
class TrackHooks final : public TrackHooksBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Qdk.Services.Track.TrackHooks";

    const base::Event<const AppLoadIdInitializedEventArgs&>& AppLoadIdInitialized() const override {
        return _initialized;
    }
    const base::Event<const AppLoadIdRefreshedEventArgs&>& AppLoadIdRefreshed() const override { return _refreshed; }
    const base::Event<const TrackCallsGeneratedEventArgs&>& TrackCallsGenerated() const override {
        return _callsGenerated;
    }

    // For the kit only.
    void RaiseAppLoadIdInitialized(std::int64_t appLoadId) const;
    void RaiseAppLoadIdRefreshed(std::int64_t appLoadId) const;
    void RaiseTrackCallsGenerated(std::string_view trackType, std::int32_t count) const;

private:
    base::Event<const AppLoadIdInitializedEventArgs&> _initialized;
    base::Event<const AppLoadIdRefreshedEventArgs&> _refreshed;
    base::Event<const TrackCallsGeneratedEventArgs&> _callsGenerated;
};

}  // namespace Qorva::Track
