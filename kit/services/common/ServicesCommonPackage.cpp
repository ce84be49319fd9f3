#include "kit/services/common/ServicesCommonPackage.h"

#include "kit/foundation/checks/MultiPreconditions.h"
#include "kit/net/NetPackage.h"
#include "kit/services/common/client/ServiceClient.h"

namespace Qorva {

ServicesCommonContainerPackage::ServicesCommonContainerPackage(std::shared_ptr<ServiceClientBase> client)
    : _client(std::move(client)),
      _settings(Preconditions::NotNull(_client, "client") ? _client->Settings() : nullptr) {}

ServicesCommonPackage::ServicesCommonPackage(const std::shared_ptr<NetPackageBase>& net, ServicesSettingsPtr settings) {
    MultiPreconditions checks;
    checks.NotNull(net, "net");
    checks.NotNull(settings, "settings");
    if (!checks.IsSuccessful()) return;
    _settings = std::move(settings);
    _client = std::make_shared<ServiceClient>(net->WebClient(), _settings);
}

void ServicesCommonPackage::OnDispose() {
    if (_client) _client->Dispose();
}

void QdkDependencyServicesCommon::Init(Qdk::Builder& builder) {
    builder.SetFactory<ServicesSettings>([](const Qdk::Initializer& qdk) {
        ServicesSettings::Builder settings;
        settings.QorvaAppId = qdk.Get<QdkSettings>()->appId;
        settings.ThreadDispatcher = qdk.Get<ThreadDispatcherBase>();
        return settings.Build();
    });
    builder.SetType<ServicesCommonPackageBase, ServicesCommonContainerPackage, ServiceClientBase>();
    builder.SetType<ServiceClientBase, ServiceClient, WebClientBase, ServicesSettings>();
}

}  // namespace Qorva
