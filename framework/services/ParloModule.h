// ParloModule: the start-up step that starts the service kit, and then knows the player's account id.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/logging/Assertions.h"
#include "framework/services/AdjustConfigData.h"
#include "framework/services/IParloBridge.h"
#include "framework/services/ServiceStep.h"

namespace VeskEngineCore {

class ParloModule final : public ServiceStep<ParloModule> {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.ParloModule";

    struct Settings {
        /// Must be loaded before this step runs.
        NotNull<engine::Handle<AdjustConfigDataContainer>> adjustConfigDataContainer;
        /// Puts the bridge on the module's object, if that has none. With neither, the app runs without the kit.
        std::function<void(engine::GameObject&)> addBridge;
        bool initializeSocialSdk = false;
        /// What Qid() gives until there is a session.
        std::string qid;
    };

    explicit ParloModule(Settings settings);

    /// Throws, and so stops the start-up, without an AppConfig or without the attribution record that it names.
    base::Task<> InitializeAsync() override;

    /// The account id of the latest session.
    std::string Qid() const;
    /// Null when the app runs without the kit.
    IParloBridge* Bridge() const;

private:
    struct SharedQid;

    Settings _settings;
    std::shared_ptr<SharedQid> _qid;  // Shared with a handler that may run on another thread.
};

}  // namespace VeskEngineCore
