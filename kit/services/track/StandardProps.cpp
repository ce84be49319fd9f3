/*
 * Writes the identity keys of a track body from the session as it stands at that moment. Both
 * strategies finish their checks before the first key is put, which is what keeps a refused body
 * free of half an identity.
 */
#include "kit/services/track/StandardProps.h"

#include "kit/platform/DeviceInformation.h"
#include "kit/services/track/TrackServiceConstants.h"

namespace Qorva::Track {

namespace Keys = TrackServiceConstants;

std::string ClientIdText() {
    return std::to_string(base::ToUnderlying(DeviceInformation::GetClientId()));
}

bool PlayerIdStandardPropsStrategy::Write(IJsonWriter& request) const {
    const auto session = _serviceClient->Session();
    if (!Preconditions::NotNull(session, "serviceClient.Session")) return false;
    // The session is fetched once, so the player id checked here is read from the same object that
    // is written below.
    if (!Preconditions::True(session->HasPlayerId(), "serviceClient.Session")) return false;
    request.Put(Keys::kOverrideSnid, std::to_string(base::ToUnderlying(_overrideSnid)));
    request.Put(Keys::kPlayerId, session->PlayerId().ToString());
    request.Put(Keys::kClientId, ClientIdText());
    return true;
}

bool Draft4StandardPropsStrategy::Write(IJsonWriter& request) const {
    const auto session = _serviceClient->Session();
    if (!Preconditions::NotNull(session, "serviceClient.Session")) return false;
    request.Put(Keys::kOverrideSnid, std::to_string(base::ToUnderlying(session->Snid())));
    request.Put(Keys::kQid, session->Qid().ToString());
    request.Put(Keys::kClientId, ClientIdText());
    return true;
}

}  // namespace Qorva::Track
