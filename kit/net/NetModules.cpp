/*
 * Binds the networking interfaces to their implementations in the container. The second module
 * binds WebClientBase again, so the package and the status, which both ask for that interface, get
 * the engine's client with their own registrations unchanged.
 */
#include "kit/net/NetModules.h"

#include "kit/net/NetPackage.h"
#include "kit/net/clients/WebClientNoOp.h"
#include "kit/net/engine/EngineWebClient.h"
#include "kit/net/status/NetStatus.h"
#include "kit/net/transport/TcpTransport.h"

namespace Qorva {

void QdkDependencyCoreNet::Init(Qdk::Builder& builder) {
    builder.SetType<WebClientBase, WebClientNoOp>();
    builder.SetType<NetSettings>();
    builder.SetType<NetPackageBase, NetContainerPackage, WebClientBase, NetSettings, NetStatusBase,
                    TransportFactoryBase>();
    // A factory is used because Create takes the settings by reference: they are resolved and
    // dereferenced here, so NetSettings has to stay registered.
    builder.SetFactory<NetStatusBase>([](const Qdk::Initializer& qdk) {
        const auto webClient = qdk.Get<WebClientBase>();
        const auto threadDispatcher = qdk.Get<ThreadDispatcherBase>();
        return NetStatus::Create(webClient, threadDispatcher, *qdk.Get<NetSettings>());
    });
    builder.SetType<TransportFactoryBase, TcpTransportFactory>();
}

void QdkDependencyCoreNetEngine::Init(Qdk::Builder& builder) {
    builder.SetFactory<WebClientBase>([](const Qdk::Initializer& qdk) {
        const auto settings = qdk.Get<NetSettings>();
        return std::make_shared<EngineWebClient>(*settings, qdk.Get<ThreadDispatcherBase>());
    });
}

}  // namespace Qorva
