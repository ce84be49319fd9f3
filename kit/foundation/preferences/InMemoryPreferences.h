// InMemoryPreferences: preferences that end with the process.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <variant>

#include "kit/foundation/preferences/PreferencesBase.h"

namespace Qorva {

/// A key holds one value of one kind. Usable from any thread.
class InMemoryPreferences : public PreferencesBase {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    double GetDouble(std::string_view key, double defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const override;
    bool GetBool(std::string_view key, bool defaultValue = false) const override;
    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetLong(std::string_view key, std::int64_t value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetDouble(std::string_view key, double value) override { Set(key, value); }
    void SetString(std::string_view key, std::string value) override { Set(key, std::move(value)); }
    void SetBool(std::string_view key, bool value) override { Set(key, value); }

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override { _isChanged = false; }
    bool IsChanged() const override { return _isChanged; }

private:
    using Entry = std::variant<int, std::int64_t, float, double, std::string, bool>;

    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Entry value);

    mutable std::mutex _mutex;
    std::map<std::string, Entry, std::less<>> _entries;
    std::atomic<bool> _isChanged = false;
};

}  // namespace Qorva
