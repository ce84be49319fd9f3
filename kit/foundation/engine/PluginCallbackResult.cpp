#include "kit/foundation/engine/PluginCallbackResult.h"

#include "kit/foundation/checks/Preconditions.h"
#include "kit/json/Json.h"

namespace Qorva {
namespace {

base::Value TextOrNull(const std::string* text) {
    return text ? base::Value(*text) : base::Value();
}

}  // namespace

PluginCallbackResult::PluginCallbackResult(std::string callbackId, base::Value data, base::Value error) {
    if (!Preconditions::NotNullOrEmpty(callbackId)) return;
    _callbackId = std::move(callbackId);
    _data = std::move(data);
    _error = std::move(error);
}

std::optional<std::string> PluginCallbackResult::AsJsonString() const {
    if (!Preconditions::NotNull(_data.IsNull() ? nullptr : &_data)) return std::nullopt;
    return Json::Serialize(
        base::Dictionary{{"callbackId", _callbackId}, {"data", TextOrNull(Data())}, {"error", TextOrNull(Error())}});
}

PluginCallbackData::PluginCallbackData(const PluginCallbackResult& result)
    : PluginCallbackResult(result.CallbackId(), TextOrNull(result.Data()), TextOrNull(result.Error())) {}

}  // namespace Qorva
