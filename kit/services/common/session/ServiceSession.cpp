#include "kit/services/common/session/ServiceSession.h"

#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/util/TimeUtil.h"

namespace Qorva {

ServiceSession::ServiceSession(std::optional<std::string> password, Qorva::Qid qid, Qorva::Snid snid,
                               Qorva::Snuid snuid, std::optional<std::int64_t> deviceIdentifier) {
    if (!Preconditions::False(qid == Qorva::Qid(), "The Qid passed in cannot be a default Qid")) return;
    SetPassword(std::move(password));
    SetQid(qid);
    SetSnid(snid);
    SetSnuid(std::move(snuid));
    SetDeviceIdentifier(deviceIdentifier);
}

void ServiceSession::SetPlayerId(Pid playerId) {
    if (_playerId.Set(playerId).value_or(Pid()) != playerId) PidChanged.Raise();
}

void ServiceSession::SetToken(std::optional<std::string> token, base::DateTime expires) {
    if (!Preconditions::NotNull(token, "token")) return;
    _grant.Set({std::move(token), expires});
    TokenSet.Raise();
}

bool ServiceSession::Ready() const {
    const Grant grant = _grant.Get();
    return grant.token && grant.expires >= TimeUtil::CurrentDateTime();
}

}  // namespace Qorva
