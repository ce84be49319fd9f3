/*
 * Picks the settings record of the current environment and keeps a copy of it in AppConfig.
 */
#include "framework/services/AppConfig.h"

#include "base/text/Format.h"
#include "framework/logging/Assertions.h"

namespace VeskEngineCore {

void AppConfigData::DescribeFields(engine::Fields& fields) {
    fields("_env", Env);
    fields("_appId", AppId);
    fields("_appVersion", AppVersion);
    fields("_adjustConfigId", AdjustConfigId);
    fields("_webSiteHost", WebSiteHost);
    fields("_supportMailAddress", SupportMailAddress);
}

const AppConfigData* AppConfigDataModel::GetDataForEnv(AppEnvironment env) const {
    // Records hold their environment as text, so the enum's name is what gets compared.
    const auto config = std::ranges::find(_configs, base::NameOf(env), &AppConfigData::Env);
    return config == _configs.end() ? nullptr : &*config;
}

void AppConfigDataModel::DescribeFields(engine::Fields& fields) {
    fields("_configs", _configs);
}

base::Task<> AppConfig::InitializeAsync() {
    const AppConfigData* data = _appConfigDataContainer->Model().GetDataForEnv(_environment);
    // Must precede the dereference below. This is no coroutine, so a failure throws straight at
    // the caller, before Register is reached.
    Assertions::Verify(data != nullptr, base::Format("Loaded AppConfig data for environment: {0}", _environment));
    _data = *data;
    Register();
    return base::CompletedTask();
}

}  // namespace VeskEngineCore
