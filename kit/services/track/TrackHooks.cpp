#include "kit/services/track/TrackHooks.h"

#include "kit/foundation/checks/Preconditions.h"
#include "kit/logger/Log.h"

namespace Qorva::Track {
namespace {

template <typename TArgs>
void RaiseGuarded(const TrackHooks& hooks, const base::Event<const TArgs&>& event, std::string_view name,
                  const TArgs& args) {
    if (!Preconditions::False(hooks.IsDisposed(), "TrackHooks was already disposed when calling Raise{0}()", name))
        return;
    if (!event.HasHandlers()) return;
    try {
        event.Raise(args);
    } catch (...) {
        Log<TrackHooks>::Error(std::current_exception(), "{0}() failed", name);
    }
}

}  // namespace

void TrackHooks::RaiseAppLoadIdInitialized(std::int64_t appLoadId) const {
    RaiseGuarded(*this, _initialized, "AppLoadIdInitialized", {appLoadId});
}

void TrackHooks::RaiseAppLoadIdRefreshed(std::int64_t appLoadId) const {
    RaiseGuarded(*this, _refreshed, "AppLoadIdRefreshed", {appLoadId});
}

void TrackHooks::RaiseTrackCallsGenerated(std::string_view trackType, std::int32_t count) const {
    RaiseGuarded(*this, _callsGenerated, "TrackCallsGenerated", {trackType, count});
}

}  // namespace Qorva::Track
