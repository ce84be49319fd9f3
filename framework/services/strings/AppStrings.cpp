/*
 * Picks the player's language at start-up, loads its texts with the English ones behind them, and
 * answers lookups by key. A lookup walks the collections in load order, logs a warning for each
 * that lacks the key, and resolves the escapes in what it finds. With parameters, the plain lookup
 * runs first and its result is then formatted.
 */
#include "framework/services/strings/AppStrings.h"

#include "framework/logging/DebugLog.h"
#include "framework/services/strings/Unescape.h"
#include "framework/utils/DeviceInfo.h"
#include "platform/engine/Application.h"

namespace VeskEngineCore {

base::Task<> AppStrings::InitializeAsync() {
    InstanceLocator::RegisterInstance<IAppStrings>(*this);

    const std::string language = GetUserLanguage();
    _collections.clear();
    LoadCollection(language);
    // The order matters: GetString() takes the first hit, so English must come second.
    if (language != kDefaultLanguage) LoadCollection(kDefaultLanguage);
    co_return;  // As a coroutine, a resource that cannot be read does not stop the start-up.
}

std::string AppStrings::GetString(std::string_view key) const {
    for (const auto& collection : _collections) {
        if (const std::string* value = collection.GetString(key)) return Unescape(*value);
        DebugLog::LogWarning(LogChannels::APP_STRINGS,
                             base::Format("Couldn't find string for key {0} in {1}", key, collection.Language()));
    }
    return Unescape(key);
}

std::string AppStrings::GetString(std::string_view key, std::span<const base::FormatArgument> parameters) const {
    std::string text = GetString(key);
    try {
        if (!parameters.empty()) text = base::FormatList(text, parameters);
    } catch (const base::FormatException& error) {
        DebugLog::LogError(
            LogChannels::APP_STRINGS,
            base::Format("Exception while formatting app-string | key={0} | value={1} | num params={2} | exception={3}",
                         key, text, parameters.size(), error.Message()));
    }
    return Unescape(text);
}

std::string AppStrings::GetUserLanguage() {
    std::string language = engine::Application::Preferences().GetString(kUserLocaleOverrideStoreKey);
    if (language.empty()) language = DeviceInfo::SystemLanguage();
    // The match is exact, so an override such as "french" gives English too.
    return std::ranges::count(kSupportedLanguages, language) > 0 ? language : std::string(kDefaultLanguage);
}

void AppStrings::LoadCollection(std::string_view language) {
    // A failed load leaves an empty collection in place, and lookups pass on to the next.
    _collections.emplace_back(std::string(language), std::string(kAppStringsResourcesPathBase).append(language)).Load();
}

}  // namespace VeskEngineCore
