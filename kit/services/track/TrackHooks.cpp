#include "kit/services/track/TrackHooks.h"

#include <concepts>

#include "kit/foundation/checks/Preconditions.h"
#include "kit/logger/Log.h"

namespace Qorva::Track {
namespace {

/// The record is made only when there is somebody to tell.
template <typename TArgs, std::invocable TMakeArgs>
void RaiseGuarded(const TrackHooks& hooks, const base::Event<const TArgs&>& event, std::string_view name,
                  const TMakeArgs& makeArgs) {
    if (!Preconditions::False(hooks.IsDisposed(), "TrackHooks was already disposed when calling Raise{0}()", name))
        return;
    if (!event.HasHandlers()) return;
    try {
        event.Raise(makeArgs());
    } catch (...) {
        Log<TrackHooks>::Error(std::current_exception(), "{0}() failed", name);
    }
}

}  // namespace

void TrackHooks::RaiseAppLoadIdInitialized(std::int64_t appLoadId) const {
    RaiseGuarded(*this, _initialized, "AppLoadIdInitialized", [&] { return AppLoadIdInitializedEventArgs{appLoadId}; });
}

void TrackHooks::RaiseAppLoadIdRefreshed(std::int64_t appLoadId) const {
    RaiseGuarded(*this, _refreshed, "AppLoadIdRefreshed", [&] { return AppLoadIdRefreshedEventArgs{appLoadId}; });
}

void TrackHooks::RaiseTrackCallsGenerated(std::string_view trackType, std::int32_t count) const {
    RaiseGuarded(*this, _callsGenerated, "TrackCallsGenerated", [&] {
        return TrackCallsGeneratedEventArgs{std::string(trackType), count};
    });
}

}  // namespace Qorva::Track
