// PluginCallbackBridge: how native plug-ins answer asynchronous calls. A caller registers a callback and passes its id
// to the plug-in, which later sends {"callbackId": id, "data": ..., "error": ...} to InvokeCallback().
#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "kit/foundation/engine/PluginCallbackResult.h"
#include "platform/engine/scene/Component.h"

namespace Qorva {

/// There is one at a time: a second destroys its own scene object. Any thread may register and unregister.
class PluginCallbackBridge final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.EngineUtil.PluginCallbackBridge";
    static constexpr std::string_view kGameObjectName = "PluginCallbackBridge";
    static constexpr std::size_t kMaxCallbacks = 1024;

    /// Created on first use, and kept across scene loads. Main thread only.
    static PluginCallbackBridge& Instance();

    /// The callback's id; nothing for an empty callback. Beyond the limit the id is never called back.
    std::optional<std::string> RegisterPluginCallback(std::function<void(const PluginCallbackResult&)> callback,
                                                      bool keepRegisteredOnCallback = false);
    std::optional<std::string> RegisterCallback(std::function<void(const PluginCallbackData&)> callback,
                                                bool keepRegisteredOnCallback = false);
    /// Once it has returned, the callback is not running on another thread.
    bool UnregisterCallback(const std::string& callbackId);

    /// Main thread only. The callback runs under the bridge's lock, and its exception reaches the caller.
    void InvokeCallback(std::string_view json);

private:
    struct PluginCallback {
        std::function<void(const PluginCallbackResult&)> callback;
        bool keepRegisteredOnCallback;
    };

    void Awake() override;

    std::recursive_mutex _mutex;
    std::int64_t _callbackIndex = 0;
    std::map<std::string, PluginCallback> _callbacks;
};

}  // namespace Qorva
