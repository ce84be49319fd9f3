#include "kit/services/track/StandardProps.h"

#include "kit/platform/DeviceInformation.h"

namespace Qorva::Track {

std::string ClientIdText() {
    return std::to_string(base::ToUnderlying(DeviceInformation::GetClientId()));
}

bool PlayerIdStandardPropsStrategy::Write(IJsonWriter& request) const {
    const auto session = _serviceClient->Session();
    if (!Preconditions::NotNull(session, "serviceClient.Session")) return false;
    if (!Preconditions::True(session->HasPlayerId(), "serviceClient.Session")) return false;
    request.Put("overrideSnid", std::to_string(base::ToUnderlying(_overrideSnid)));
    request.Put("playerId", session->PlayerId().ToString());
    request.Put("clientId", ClientIdText());
    return true;
}

bool Draft4StandardPropsStrategy::Write(IJsonWriter& request) const {
    const auto session = _serviceClient->Session();
    if (!Preconditions::NotNull(session, "serviceClient.Session")) return false;
    request.Put("overrideSnid", std::to_string(base::ToUnderlying(session->Snid())));
    request.Put("qid", session->Qid().ToString());
    request.Put("clientId", ClientIdText());
    return true;
}

}  // namespace Qorva::Track
