// The networking layer in one object, for code that takes it as one argument.
#pragma once

#include "kit/foundation/dispatch/ThreadDispatcherBase.h"
#include "kit/net/NetSettings.h"
#include "kit/net/status/NetStatusBase.h"
#include "kit/net/transport/TransportBase.h"
#include "kit/net/web/WebClientBase.h"

namespace Qorva {

class NetPackageBase : public Disposable {
public:
    const std::shared_ptr<WebClientBase>& WebClient() const { return _parts.webClient; }
    const std::shared_ptr<const NetSettings>& Settings() const { return _parts.settings; }
    const std::shared_ptr<NetStatusBase>& NetStatus() const { return _parts.netStatus; }
    const std::shared_ptr<TransportFactoryBase>& TransportFactory() const { return _parts.transportFactory; }

protected:
    struct Parts {
        std::shared_ptr<WebClientBase> webClient;
        std::shared_ptr<const NetSettings> settings;
        std::shared_ptr<NetStatusBase> netStatus;
        std::shared_ptr<TransportFactoryBase> transportFactory;
    };

    Parts _parts;
};

/// Over the services of a container, which disposes them. If one of them is missing, the package has none.
class NetContainerPackage final : public NetPackageBase {
public:
    NetContainerPackage(std::shared_ptr<WebClientBase> webClient, std::shared_ptr<const NetSettings> settings,
                        std::shared_ptr<NetStatusBase> netStatus,
                        std::shared_ptr<TransportFactoryBase> transportFactory);
};

/// For use without a container. It disposes its status, which it makes itself unless it is given one.
class NetPackage final : public NetPackageBase {
public:
    NetPackage(std::shared_ptr<WebClientBase> webClient, std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
               const NetSettings& settings, std::shared_ptr<NetStatusBase> netStatus = {});

private:
    void OnDispose() override { NetStatus()->Dispose(); }
};

}  // namespace Qorva
