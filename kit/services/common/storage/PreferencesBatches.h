// The part of a PreferencesJobStorage that deals in lines of text. With P the prefix and n a batch id, it keeps:
//
//     Pn            the lines of that batch
//     Pn-cnt        how many were stored into it
//     PMaxBatchId   the highest id that received one
#pragma once

#include "kit/foundation/jobs/BatcherSettings.h"
#include "kit/foundation/preferences/PreferencesBase.h"
#include "kit/foundation/util/Disposable.h"
#include "kit/logger/Log.h"

namespace Qorva {

class PreferencesBatches : public Disposable {
public:
    /// Beyond it, a batch loses its oldest job.
    int maxCallsPerBatch = 100;
    /// Whether each change is followed by a Save().
    bool savePreferences = true;

protected:
    using StorageLog = Log<LogName<"Qorva.Qdk.Services.Common.PreferencesJobStorage">>;

    PreferencesBatches(std::shared_ptr<PreferencesBase> prefs, std::shared_ptr<const BatcherSettings> batcherSettings,
                       std::string prefsPrefix, bool hasSerializer);

    /// Starts the storage: gives the lines of earlier runs, and clears them so that they can be stored anew.
    std::vector<std::string> TakeStoredLines(bool hasHandler);
    bool CheckRunning(std::string_view operation) const;
    void Append(const std::string& line);
    /// Returns the id of the batch that was current.
    int SwitchBatch();
    void DeleteBatch(int batchId);

private:
    std::string TextKey(int batchId) const { return _prefsPrefix + std::to_string(batchId); }
    std::string CountKey(int batchId) const { return TextKey(batchId) + "-cnt"; }
    std::string MaxBatchIdKey() const { return _prefsPrefix + "MaxBatchId"; }
    void SaveIfWanted();
    void OnDispose() override { SaveIfWanted(); }

    const std::shared_ptr<PreferencesBase> _prefs;
    const std::shared_ptr<const BatcherSettings> _batcherSettings;
    const std::string _prefsPrefix;
    bool _initialized = false;
    int _currentBatchId = 0;
};

}  // namespace Qorva
