/*
 * Fills the parts of the two packages in their constructors: one takes finished services and
 * checks them, the other makes its own transport factory and, if given none, its status.
 */
#include "kit/net/NetPackage.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/net/status/NetStatus.h"
#include "kit/net/transport/TcpTransport.h"

namespace Qorva {

NetContainerPackage::NetContainerPackage(std::shared_ptr<WebClientBase> webClient,
                                         std::shared_ptr<const NetSettings> settings,
                                         std::shared_ptr<NetStatusBase> netStatus,
                                         std::shared_ptr<TransportFactoryBase> transportFactory) {
    // All four are checked before the outcome is read, and nothing is moved until then.
    MultiPreconditions checks;
    checks.NotNull(webClient, "webClient");
    checks.NotNull(settings, "settings");
    checks.NotNull(netStatus, "netStatus");
    checks.NotNull(transportFactory, "transportFactory");
    if (checks.IsSuccessful())
        _parts = {std::move(webClient), std::move(settings), std::move(netStatus), std::move(transportFactory)};
}

NetPackage::NetPackage(std::shared_ptr<WebClientBase> webClient, std::shared_ptr<ThreadDispatcherBase> threadDispatcher,
                       const NetSettings& settings, std::shared_ptr<NetStatusBase> netStatus) {
    // Has to come before the next statement, which moves webClient away. The dispatcher is used
    // only for a status made here.
    if (!netStatus) netStatus = NetStatus::Create(webClient, std::move(threadDispatcher), settings);
    _parts = {std::move(webClient), std::make_shared<NetSettings>(settings), std::move(netStatus),
              std::make_shared<TcpTransportFactory>()};
}

}  // namespace Qorva
