#include "kit/foundation/engine/PluginCallbackBridge.h"

#include "base/text/Secrets.h"
#include "kit/foundation/checks/Preconditions.h"
#include "kit/foundation/collections/CollectionsUtil.h"
#include "kit/json/Json.h"
#include "kit/logger/Log.h"
#include "platform/engine/scene/GameObject.h"

namespace Qorva {
namespace {

using BridgeLog = Log<PluginCallbackBridge>;

/// Tests false once its own bridge is destroyed, and is not touched by the end of a duplicate.
engine::Handle<PluginCallbackBridge>& LiveBridge() {
    return base::Global<engine::Handle<PluginCallbackBridge>>();
}

base::Value ParseOrNull(std::string_view json) {
    try {
        return Json::Deserialize(json);
    } catch (const base::Exception&) {
        return {};
    }
}

base::Value MemberOrNull(const base::Dictionary& object, std::string_view key) {
    const base::Value* member = object.Find(key);
    return member ? *member : base::Value();
}

/// A plug-in's answer may carry a sign-on token.
std::string ForLog(const base::Value& value) {
    const auto* text = value.GetIf<std::string>();
    return base::MaskSecrets(text ? *text : Json::Serialize(value));
}

}  // namespace

PluginCallbackBridge& PluginCallbackBridge::Instance() {
    if (!LiveBridge()) {
        auto& object = engine::GameObject::Create(std::string(kGameObjectName));
        object.KeepAcrossLoads();
        LiveBridge() = object.AddComponent<PluginCallbackBridge>();
    }
    return *LiveBridge();
}

void PluginCallbackBridge::Awake() {
    if (LiveBridge() && LiveBridge().Get() != this) {
        BridgeLog::Warn("There should only be one instance of PluginCallbackBridge. Removing this one.");
        engine::DestroyImmediate(GetGameObject());
        return;
    }
    LiveBridge() = this;
    GetGameObject().SetName(std::string(kGameObjectName));
}

std::optional<std::string> PluginCallbackBridge::RegisterPluginCallback(
    std::function<void(const PluginCallbackResult&)> callback, bool keepRegisteredOnCallback) {
    if (!Preconditions::NotNull(callback)) return std::nullopt;

    const std::lock_guard lock(_mutex);
    const std::string id = std::to_string(++_callbackIndex);
    if (_callbacks.size() < kMaxCallbacks) {
        _callbacks[id] = {std::move(callback), keepRegisteredOnCallback};
        BridgeLog::Trace("Plugin callback with id: {0} registered", id);
    } else {
        BridgeLog::Error(
            "Plugin callback with id: {0} was not registered because maximum number of registered callbacks was "
            "reached.",
            id);
    }
    return id;
}

std::optional<std::string> PluginCallbackBridge::RegisterCallback(
    std::function<void(const PluginCallbackData&)> callback, bool keepRegisteredOnCallback) {
    if (!Preconditions::NotNull(callback)) return std::nullopt;
    return RegisterPluginCallback(
        [callback = std::move(callback)](const PluginCallbackResult& result) { callback(PluginCallbackData(result)); },
        keepRegisteredOnCallback);
}

bool PluginCallbackBridge::UnregisterCallback(const std::string& callbackId) {
    const std::lock_guard lock(_mutex);
    const auto removed = _callbacks.extract(callbackId);
    if (removed)
        BridgeLog::Trace("Plugin callback with id: {0} unregistered", callbackId);
    else
        BridgeLog::Warn("The callback identified by {0} was not found. Did not remove anything.", callbackId);
    return !removed.empty();
}

void PluginCallbackBridge::InvokeCallback(std::string_view json) {
    const base::Value parsed = ParseOrNull(json);
    const auto* answer = parsed.GetIf<base::Dictionary>();
    if (!answer) return BridgeLog::Error("Could not deserialize to JSON.");
    const auto id = CollectionsUtil::GetString(*answer, "callbackId");
    if (!id) return BridgeLog::Error("CallbackId was null.");
    const base::Value data = MemberOrNull(*answer, "data");
    const base::Value error = MemberOrNull(*answer, "error");

    const std::lock_guard lock(_mutex);
    const auto found = _callbacks.find(*id);
    if (found == _callbacks.end()) {
        return BridgeLog::Warn(
            "Callback with ID {0} cannot be found. This may have been unregistered purposely, but notifying just in "
            "case not. Called with data: {1}, error: {2}",
            *id, ForLog(data), ForLog(error));
    }
    const PluginCallback registered = found->second;  // The callback may unregister itself.
    if (!registered.keepRegisteredOnCallback) _callbacks.erase(found);
    registered.callback(PluginCallbackResult(*id, data, error));
    BridgeLog::Trace("Plugin callback with id: {0} invoked", *id);
}

}  // namespace Qorva
