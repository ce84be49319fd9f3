#include "kit/services/common/ServicesSettings.h"

#include "kit/foundation/checks/Preconditions.h"

namespace Qorva {

ServicesSettings::ServicesSettings(std::optional<std::string> qorvaAppId, std::optional<std::string> serviceUrl,
                                   float serviceTimeout, bool, std::optional<std::uint32_t> minimumCompressionLength) {
    const bool hasAppId = Preconditions::NotNull(qorvaAppId, "qorvaAppId");
    const bool hasUrl = Preconditions::NotNull(serviceUrl, "serviceUrl");
    const bool hasTimeout = Preconditions::True(serviceTimeout >= 0, "serviceTimeout >= 0f");
    if (!hasAppId || !hasUrl || !hasTimeout) return;
    QorvaAppId = std::move(qorvaAppId);
    QorvaServiceUrl = std::move(*serviceUrl);
    ServiceTimeoutTimeSpan = base::FromSeconds(serviceTimeout);
    MinimumCompressionLength = minimumCompressionLength;
}

ServicesSettings::Builder::Builder() {
    QorvaServiceUrl = kDefaultServiceUrl;
    ServiceTimeoutTimeSpan = std::chrono::seconds(10);
}

std::shared_ptr<ServicesSettings> ServicesSettings::Builder::Build() const {
    Preconditions::NotNull(QorvaAppId, "ServicesSettings.QorvaAppId");
    Preconditions::NotNullOrEmpty(QorvaServiceUrl, "QorvaServiceUrl is null/empty.");
    Preconditions::True(ServiceTimeoutTimeSpan >= base::TimeSpan::zero(), "ServiceTimeoutTimeSpan is negative.");
    return std::make_shared<ServicesSettings>(*this);
}

}  // namespace Qorva
