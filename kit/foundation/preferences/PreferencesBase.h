// The key-value store in which the kit's services keep their small settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Qorva {

/// A value is read as the kind it was written as; a missing key gives the default.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Makes the changes so far last.
    virtual void Save() = 0;
};

class PreferencesBase : public IPreferences {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.PreferencesBase";

    /// Whether anything was written or deleted since the last Save().
    virtual bool IsChanged() const = 0;

    // Unless overridden, these log a warning and make do with a float or an integer.
    virtual double GetDouble(std::string_view key, double defaultValue = 0) const;
    virtual void SetDouble(std::string_view key, double value);
    virtual bool GetBool(std::string_view key, bool defaultValue = false) const;
    virtual void SetBool(std::string_view key, bool value);

private:
    void WarnNotImplemented(std::string_view method) const;
};

}  // namespace Qorva
