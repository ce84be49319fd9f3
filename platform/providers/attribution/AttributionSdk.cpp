/*
 * Records what the app hands over and answers tracked events through the main thread's queue.
 * Start() stores the configuration without which TrackEvent() drops its event. An accepted event
 * is kept, and its answer is posted with copies of the state it reports, so a later SetFailure()
 * does not change an answer that is already queued.
 */
#include "platform/providers/attribution/AttributionSdk.h"

#include <algorithm>

#include "base/process/Global.h"
#include "platform/engine/MainThread.h"

namespace providers {

AttributionSdk& AttributionSdk::Shared() {
    return base::Global<AttributionSdk>();
}

void AttributionSdk::Start(AttributionConfig config) {
    if (!_config) _config = std::move(config);
}

void AttributionSdk::AddSessionCallbackParameter(std::string key, std::string value) {
    const auto found = std::ranges::find(_sessionParameters, key, &std::pair<std::string, std::string>::first);
    if (found != _sessionParameters.end())
        found->second = std::move(value);
    else
        _sessionParameters.emplace_back(std::move(key), std::move(value));
}

void AttributionSdk::TrackEvent(AttributionEvent event) {
    if (!_config || !_enabled) return;
    _events.push_back(event);
    // The flag is read and set before posting, so two events tracked in the same frame bring one
    // attribution between them, even if the first is answered as failed.
    const bool attributes = !_attributed;
    _attributed = true;
    // The callbacks are copied: the frame may come after another Start() of a later run.
    engine::MainThread::Post(
        [config = *_config, token = event.eventToken, failure = _failure, adid = _adid, attributes] {
            if (failure) {
                if (config.onEventFailure) config.onEventFailure({*failure, token, adid, false});
            } else if (config.onEventSuccess) {
                config.onEventSuccess({"Event tracked", token, adid});
            }
            if (attributes && config.onAttributionChanged)
                config.onAttributionChanged({"Organic", "Organic", "", adid});
        });
}

}  // namespace providers
