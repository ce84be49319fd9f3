#include "kit/services/common/storage/PreferencesBatches.h"

namespace Qorva {

PreferencesBatches::PreferencesBatches(std::shared_ptr<PreferencesBase> prefs,
                                       std::shared_ptr<const BatcherSettings> batcherSettings, std::string prefsPrefix,
                                       bool hasSerializer)
    : _prefs(std::move(prefs)), _batcherSettings(std::move(batcherSettings)), _prefsPrefix(std::move(prefsPrefix)) {
    if (!Preconditions::NotNull(_prefs, "prefs") || !Preconditions::NotNull(_batcherSettings, "batcherSettings") ||
        !Preconditions::True(hasSerializer, "serializer"))
        Dispose();
}

std::vector<std::string> PreferencesBatches::TakeStoredLines(bool hasHandler) {
    if (!Preconditions::True(!_initialized && !IsDisposed(), "!initialized && !disposed") ||
        !Preconditions::True(hasHandler, "OnJobLoaded"))
        return {};
    _initialized = true;

    std::vector<std::string> lines;
    const int maxBatchId = _prefs->GetInt(MaxBatchIdKey(), _batcherSettings->maxConcurrentBatches);
    for (int batchId = 0; batchId <= maxBatchId; ++batchId) {
        for (auto& line : base::Split(_prefs->GetString(TextKey(batchId)), '\n'))
            if (!line.empty()) lines.push_back(std::move(line));
        _prefs->DeleteKey(TextKey(batchId));
        _prefs->DeleteKey(CountKey(batchId));  // An old count would make the empty batch look full.
    }
    return lines;
}

bool PreferencesBatches::CheckRunning(std::string_view operation) const {
    return Preconditions::True(_initialized && !IsDisposed(), "{0}: initialized && !disposed", operation);
}

void PreferencesBatches::Append(const std::string& line) {
    const int count = _prefs->GetInt(CountKey(_currentBatchId));
    std::string text = count == 0 ? "" : _prefs->GetString(TextKey(_currentBatchId)) + "\n";
    if (count > 0 && count >= maxCallsPerBatch) text.erase(0, text.find('\n') + 1);

    _prefs->SetString(TextKey(_currentBatchId), text + line);
    _prefs->SetInt(CountKey(_currentBatchId), count + 1);
    if (_prefs->GetInt(MaxBatchIdKey()) < _currentBatchId) _prefs->SetInt(MaxBatchIdKey(), _currentBatchId);
    SaveIfWanted();
}

int PreferencesBatches::SwitchBatch() {
    const int next = _currentBatchId < _batcherSettings->maxConcurrentBatches ? _currentBatchId + 1 : 0;
    _prefs->DeleteKey(CountKey(next));
    return std::exchange(_currentBatchId, next);
}

void PreferencesBatches::DeleteBatch(int batchId) {
    try {
        _prefs->DeleteKey(TextKey(batchId));
        _prefs->DeleteKey(CountKey(batchId));
        SaveIfWanted();
    } catch (...) {
        StorageLog::Error(std::current_exception(), "Error deleting batch ID {0}.", batchId);
    }
}

void PreferencesBatches::SaveIfWanted() {
    if (savePreferences && _prefs) _prefs->Save();
}

}  // namespace Qorva
