// EnginePreferences: preferences in the engine's key-value store, which lasts between runs.
#pragma once

#include <atomic>

#include "kit/foundation/preferences/PreferencesBase.h"

namespace Qorva {

/// Longs and doubles are stored as text, truth values as integers. An empty key fails a precondition. A stored number
/// too large for GetLong() throws base::OverflowException. Usable from any thread.
class EnginePreferences final : public PreferencesBase {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.EngineUtil.EnginePreferences";

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    double GetDouble(std::string_view key, double defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const override;
    bool GetBool(std::string_view key, bool defaultValue = false) const override;
    void SetInt(std::string_view key, int value) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetString(std::string_view key, std::string value) override;
    void SetBool(std::string_view key, bool value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;
    bool IsChanged() const override { return _isChanged; }

private:
    /// Checks the key, and marks the store as changed if it is good.
    bool BeginChange(std::string_view key);

    std::atomic<bool> _isChanged = false;
};

}  // namespace Qorva
