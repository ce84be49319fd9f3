#include "kit/services/common/results/QorvaServiceResponse.h"

#include "kit/services/common/results/ServiceUtils.h"

namespace Qorva::detail {

std::optional<ServiceEnvelope> ServiceEnvelope::Parse(std::shared_ptr<const std::string> text) {
    JsonReader reader(std::move(text));
    if (!reader.ReadObjectStart()) return std::nullopt;

    ServiceEnvelope envelope;
    while (const auto key = reader.ReadKey()) {
        if (*key == "http_code") {
            envelope.httpCode = reader.ReadInt().value_or(0);
        } else if (*key == "status_code") {
            envelope.statusCode = reader.ReadInt().value_or(0);
        } else if (*key == "data" || *key == "error_data") {
            (*key == "data" ? envelope.data : envelope.errorData) = reader;
            reader.IgnoreObject();
        } else if (*key == "success") {
            reader.IgnoreObject();
        } else {
            ServiceUtils::SkipUnknownKey(ServiceUtils::ServiceLog::Instance(), reader, *key, "QorvaServiceResponse");
        }
    }
    return envelope;
}

JsonReader* ServiceEnvelope::Payload() {
    auto& payload = IsSuccess() ? data : errorData;
    return payload ? &*payload : nullptr;
}

}  // namespace Qorva::detail
