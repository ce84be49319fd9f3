// ServiceSession: the signed-in player, and the token that the service client sends for them.
#pragma once

#include "base/events/Event.h"
#include "base/time/DateTime.h"
#include "kit/foundation/util/Guarded.h"
#include "kit/services/common/session/PlayerIds.h"

namespace Qorva {

/// Usable from any thread. Its events are raised on the thread that makes the change, and are not guarded.
class ServiceSession {
public:
    /// With the default Qid it fails a precondition, and keeps none of the values.
    ServiceSession(std::optional<std::string> password, Qorva::Qid qid, Qorva::Snid snid, Qorva::Snuid snuid,
                   std::optional<std::int64_t> deviceIdentifier);

    std::optional<std::string> Password() const { return _password.Get(); }
    void SetPassword(std::optional<std::string> password) { _password.Set(std::move(password)); }
    Qorva::Qid Qid() const { return _qid; }
    void SetQid(Qorva::Qid qid) { _qid = qid; }
    /// The identity system that issued the session.
    Qorva::Snid Snid() const { return _snid; }
    void SetSnid(Qorva::Snid snid) { _snid = snid; }
    Qorva::Snuid Snuid() const { return _snuid.Get(); }
    void SetSnuid(Qorva::Snuid snuid) { _snuid.Set(std::move(snuid)); }
    /// The id of this install.
    std::optional<std::int64_t> DeviceIdentifier() const { return _deviceIdentifier.Get(); }
    void SetDeviceIdentifier(std::optional<std::int64_t> identifier) { _deviceIdentifier.Set(identifier); }

    bool HasPlayerId() const { return _playerId.Get().has_value(); }
    Pid PlayerId() const { return _playerId.Get().value_or(Pid()); }
    /// Raises PidChanged if the value is new.
    void SetPlayerId(Pid playerId);

    bool HasToken() const { return Token().has_value(); }
    std::optional<std::string> Token() const { return _grant.Get().token; }
    base::DateTime Expires() const { return _grant.Get().expires; }
    /// Raises TokenSet. No token fails a precondition, and changes nothing.
    void SetToken(std::optional<std::string> token, base::DateTime expires);
    /// Whether there is a token that has not expired.
    bool Ready() const;

    base::Event<> TokenSet;
    base::Event<> PidChanged;

private:
    struct Grant {
        std::optional<std::string> token;
        base::DateTime expires;
    };

    Guarded<std::optional<std::string>> _password;
    std::atomic<Qorva::Qid> _qid;
    std::atomic<Qorva::Snid> _snid;
    Guarded<Qorva::Snuid> _snuid;
    Guarded<std::optional<std::int64_t>> _deviceIdentifier;
    Guarded<std::optional<Pid>> _playerId;
    Guarded<Grant> _grant;
};

using ServiceSessionPtr = std::shared_ptr<ServiceSession>;

}  // namespace Qorva
