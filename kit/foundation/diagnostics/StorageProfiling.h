// The storage profiler's recorder: bytes and transfers that the kit reads from and writes to storage, counted per file,
// per named place in the code (a scope) and in total, with a text report and a KPI summary of the counts.
//
//     {
//         const StorageScope scope("LoadBatches", "Qorva.Track.LoadBatches");
//         StorageScopeManager::StorageScopeManagerInstance()->RegisterStorageInputTransfer(path, bytes);
//     }
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <source_location>
#include <string>
#include <vector>

namespace Qorva {

struct StorageTransferInfo {
    bool IsTransferDetected() const { return InputBytes || OutputBytes || InputTransfers || OutputTransfers; }
    std::vector<std::string> TransferCallers() const { return {transferCallers.begin(), transferCallers.end()}; }
    void AddTransferCaller(std::string caller) { transferCallers.insert(std::move(caller)); }

    /// "output=... bytes (... transfers), input=..., output_average=... bytes, input_average=... bytes"
    std::string ToString() const;

    std::uint64_t InputBytes = 0;
    std::uint64_t OutputBytes = 0;
    std::uint64_t InputTransfers = 0;
    std::uint64_t OutputTransfers = 0;
    /// The ids of the methods that made the transfers.
    std::set<std::string> transferCallers;
};

struct StorageScopeInfo {
    std::string ScopeName;
    /// How often the scope was entered.
    std::uint64_t NumberOfCalls = 0;
    StorageTransferInfo TransferInfo;
};

struct FileTransferInfo {
    /// The full path, without trailing separators.
    std::string FileName;
    StorageTransferInfo TransferInfo;
};

struct ProfilerState {
    static constexpr std::size_t kInitialDictSizeForScopeInfos = 1024;
    static constexpr std::size_t kInitialDictSizeForTransferPerFileInfosInfos = 512;

    void Reset() { *this = {}; }

    /// By scope uid.
    std::map<std::string, StorageScopeInfo> UsedScopeInfos;
    /// By file id.
    std::map<std::string, StorageTransferInfo> FileTransferInfos;
    StorageTransferInfo TotalTransferInfo;
};

/// The counts at one moment: a copy, which later transfers leave as it is.
struct StorageProfilingResult {
    /// The report, in invariant number form.
    std::string ToString() const;
    /// Uploads the totals, and unless `concisePayload` the files too, as a KPI event; an empty token or path is taken
    /// from the environment. The uploader's messages are kept in SplunkUploadMessages.
    bool SendSummary(const std::string& splunkToken, const std::string& curlPath, bool concisePayload);
    /// The first with that name.
    const StorageScopeInfo* GetStorageScopeInfo(std::string_view scopeName) const;

    /// Those with a transfer.
    std::vector<StorageScopeInfo> StorageScopeInfos;
    std::vector<FileTransferInfo> FileTransferInfos;
    StorageTransferInfo TotalTransferInfo;
    std::string SplunkUploadMessages;
};

/// The recorder. Usable from any thread; scopes nest per thread.
class StorageScopeManager {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.Storage.Profiling.StorageScopeManager";

    /// Made on first use. Null once it has been disposed, for good.
    static std::shared_ptr<StorageScopeManager> StorageScopeManagerInstance();

    void OnScopeBegin(const std::string& scopeName, const std::string& scopeUid);
    void OnScopeEnd(const std::string& previousScopeUid);
    /// A file whose full path cannot be found is logged, and not counted.
    void RegisterStorageInputTransfer(const std::string& filePath, std::uint64_t bytes,
                                      std::source_location caller = std::source_location::current());
    void RegisterStorageOutputTransfer(const std::string& filePath, std::uint64_t bytes,
                                       std::source_location caller = std::source_location::current());

    StorageProfilingResult GetStorageProfilingResult() const;
    void Reset();
    ProfilerState SaveState() const;
    void SetState(const ProfilerState& state);
    /// Empties the instance slot for good.
    void Dispose();
    bool IsDisposed() const;

private:
    enum class Direction { Input, Output };
    void Register(Direction direction, const std::string& filePath, std::uint64_t bytes,
                  const std::source_location& caller);

    mutable std::mutex _storageScopeManagerAccessLock;
    ProfilerState _profilerState;
    bool _disposed = false;
};

/// A named place in the code, from construction to Dispose() or destruction. Scopes nest per thread.
class StorageScope {
public:
    StorageScope(const std::string& scopeName, std::string scopeUid);
    StorageScope(const StorageScope&) = delete;
    StorageScope& operator=(const StorageScope&) = delete;
    ~StorageScope() { Dispose(); }

    /// The uid of this thread's innermost open scope; empty when there is none.
    static const std::string& CurrentStorageScopeUid();
    static bool IsStorageScope() { return !CurrentStorageScopeUid().empty(); }

    /// Once: makes the enclosing scope the thread's current one again.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    std::optional<std::string> _parentStorageScopeUid;
    bool _disposed = false;
};

}  // namespace Qorva
