// The standard properties: the keys of every track body that say on whose behalf it is sent, written after the body's
// own fields and before "appLoadId".
#pragma once

#include "kit/json/IJsonWriter.h"
#include "kit/services/common/client/ServiceClientBase.h"

namespace Qorva::Track {

/// Reads the service client's session at every call. Stateless beyond the client, which it borrows.
class StandardPropsStrategyBase {
public:
    virtual ~StandardPropsStrategyBase() = default;
    /// False, with nothing written, while the session lacks what the keys need.
    virtual bool Write(IJsonWriter& request) const = 0;
    /// The same: the flags are not read.
    bool Write(IJsonWriter& request, bool /*writeOverrideSnid*/, bool /*writeQid*/) const { return Write(request); }
};

/// "overrideSnid" of the given network, and the session's player id. Needs a session with a player id.
class PlayerIdStandardPropsStrategy : public StandardPropsStrategyBase {
public:
    PlayerIdStandardPropsStrategy(std::shared_ptr<ServiceClientBase> serviceClient, Snid overrideSnid)
        : _serviceClient(std::move(serviceClient)), _overrideSnid(overrideSnid) {}

    bool Write(IJsonWriter& request) const override;

private:
    std::shared_ptr<ServiceClientBase> _serviceClient;
    Snid _overrideSnid;
};

/// The default: the player id under the maker's own network, 18.
class Draft5StandardPropsStrategy final : public PlayerIdStandardPropsStrategy {
public:
    explicit Draft5StandardPropsStrategy(std::shared_ptr<ServiceClientBase> serviceClient)
        : PlayerIdStandardPropsStrategy(std::move(serviceClient), Snid::Qorva) {}
};

/// The player id under the game-account network, 47.
class QisStandardPropsStrategy final : public PlayerIdStandardPropsStrategy {
public:
    explicit QisStandardPropsStrategy(std::shared_ptr<ServiceClientBase> serviceClient)
        : PlayerIdStandardPropsStrategy(std::move(serviceClient), Snid::QisGameAccount) {}
};

/// The session's own network and its Qid. Needs a session, not a player id.
class Draft4StandardPropsStrategy : public StandardPropsStrategyBase {
public:
    explicit Draft4StandardPropsStrategy(std::shared_ptr<ServiceClientBase> serviceClient)
        : _serviceClient(std::move(serviceClient)) {}

    bool Write(IJsonWriter& request) const override;

private:
    std::shared_ptr<ServiceClientBase> _serviceClient;
};

/// The device's client id as decimal text, -1 when unknown.
std::string ClientIdText();

}  // namespace Qorva::Track
