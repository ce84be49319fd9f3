// AppStrings: the texts that the player sees, by key, in the player's language.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "base/text/Format.h"
#include "framework/services/InstanceLocator.h"
#include "framework/services/strings/AppStringsCollection.h"
#include "framework/startup/IInitializable.h"

namespace VeskEngineCore {

class IAppStrings : public IInstance {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.IAppStrings";

    /// Falls back to English, and then to the key itself.
    virtual std::string GetString(std::string_view key) const = 0;
    /// Fills the "{0}" placeholders. If they do not fit the parameters, that is logged and they stay.
    virtual std::string GetString(std::string_view key, std::span<const base::FormatArgument> parameters) const = 0;

    template <typename... Args>
    std::string Format(std::string_view key, const Args&... parameters) const {
        return GetString(key, std::array<base::FormatArgument, sizeof...(Args)>{base::FormatArgument(parameters)...});
    }
};

/// The language is chosen once, by the start-up step: the stored override, or else the device's.
class AppStrings final : public IAppStrings, public IInitializable {
public:
    static constexpr std::array<std::string_view, 6> kSupportedLanguages{"English", "French",  "German",
                                                                         "Italian", "Spanish", "Russian"};
    static constexpr std::string_view kDefaultLanguage = "English";
    static constexpr std::string_view kUserLocaleOverrideStoreKey = "UserLocaleOverride";
    static constexpr std::string_view kAppStringsResourcesPathBase = "AppStrings/";

    static InstanceRef<IAppStrings> Instance() { return InstanceLocator::Instance<IAppStrings>(); }

    base::Task<> InitializeAsync() override;
    std::string GetName() const override { return "AppStrings"; }

    std::string GetString(std::string_view key) const override;
    std::string GetString(std::string_view key, std::span<const base::FormatArgument> parameters) const override;

private:
    static std::string GetUserLanguage();
    void LoadCollection(std::string_view language);

    std::vector<AppStringsCollection> _collections;  // The player's language, then the fallback if it is another.
};

}  // namespace VeskEngineCore
