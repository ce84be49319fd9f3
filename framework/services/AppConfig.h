// AppConfig: who the app is towards the maker's services, chosen by environment from a tuning model.
#pragma once

#include <string>
#include <vector>

#include "base/types/EnumNames.h"
#include "framework/data/DataModelsLoader.h"
#include "framework/services/ServiceStep.h"

namespace VeskEngineCore {

enum class AppEnvironment { Dev, Staging, Production };

constexpr auto EnumNames(AppEnvironment) {
    using enum AppEnvironment;
    return base::NameTable<AppEnvironment>({{Dev, "Dev"}, {Staging, "Staging"}, {Production, "Production"}});
}

/// The configuration of one environment.
struct AppConfigData {
    void DescribeFields(engine::Fields& fields);

    std::string Env;
    std::string AppId;
    std::string AppVersion;
    /// Which AdjustConfigData to use.
    std::string AdjustConfigId;
    /// Where the legal pages are.
    std::string WebSiteHost = "www.example.com";
    std::string SupportMailAddress = "support@example.com";
};

class AppConfigDataModel final : public DataModelBase {
public:
    AppConfigDataModel() : DataModelBase("AppConfigDataModel") {}

    /// The first record for that environment, or null.
    const AppConfigData* GetDataForEnv(AppEnvironment env) const;

    void DescribeFields(engine::Fields& fields) override;

private:
    std::vector<AppConfigData> _configs;
};

using AppConfigDataContainer = SingleDataModelContainer<AppConfigDataModel, "AppConfigDataContainer">;

class AppConfig final : public ServiceStep<AppConfig> {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.AppConfig";
    using Environment_t = AppEnvironment;

    /// The container must be loaded before this step runs. The app always runs in Production.
    explicit AppConfig(engine::Handle<AppConfigDataContainer> appConfigDataContainer,
                       Environment_t environment = Environment_t::Production)
        : _appConfigDataContainer(std::move(appConfigDataContainer)), _environment(environment) {}

    /// Throws, and so stops the start-up, when there is no record for the environment.
    base::Task<> InitializeAsync() override;

    Environment_t Environment() const { return _environment; }
    const std::string& AppId() const { return _data.AppId; }
    const std::string& AppVersion() const { return _data.AppVersion; }
    const std::string& AdjustConfigId() const { return _data.AdjustConfigId; }
    const std::string& WebSiteHost() const { return _data.WebSiteHost; }
    const std::string& SupportMailAddress() const { return _data.SupportMailAddress; }

private:
    engine::Handle<AppConfigDataContainer> _appConfigDataContainer;
    Environment_t _environment;
    AppConfigData _data;
};

}  // namespace VeskEngineCore
