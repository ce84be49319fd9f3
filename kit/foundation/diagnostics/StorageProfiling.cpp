#include "kit/foundation/diagnostics/StorageProfiling.h"

#include <filesystem>

#include "base/process/Global.h"
#include "base/text/Format.h"
#include "base/text/Numbers.h"
#include "kit/foundation/diagnostics/SplunkKpiDataUploader.h"
#include "kit/foundation/diagnostics/StorageProfiler.h"
#include "kit/logger/Log.h"

namespace Qorva {
namespace {

struct InstanceSlot {
    std::mutex storageScopeManagerLock;
    std::shared_ptr<StorageScopeManager> storageScopeManager;
    bool wasInstanceCreated = false;
};

std::string& ThreadScopeUid() {
    thread_local std::string uid;
    return uid;
}

std::string Average(std::uint64_t bytes, std::uint64_t transfers) {
    return base::FormatNumber(transfers == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(transfers));
}

/// The full path, without separators at its end. None for a path that has none.
std::optional<std::string> GetFileId(const std::string& filePath) {
    std::error_code error;
    const auto full = filePath.empty() ? std::filesystem::path() : std::filesystem::absolute(filePath, error);
    std::string id = full.lexically_normal().string();
    while (!id.empty() && (id.back() == '/' || id.back() == '\\')) id.pop_back();
    if (error || id.empty()) {
        Log<StorageScopeManager>::Error("Cannot get full path for {0}", filePath);
        return std::nullopt;
    }
    return id;
}

/// The source file's name stands for the class, as a file is named after its main type.
std::string GetMethodId(const std::source_location& caller) {
    return base::Format("{0}/{1}", std::filesystem::path(caller.file_name()).stem().string(), caller.function_name());
}

void Add(StorageTransferInfo& info, bool input, std::uint64_t bytes) {
    (input ? info.InputBytes : info.OutputBytes) += bytes;
    ++(input ? info.InputTransfers : info.OutputTransfers);
}

}  // namespace

std::string StorageTransferInfo::ToString() const {
    return base::Format(
        "output={0} bytes ({1} transfers), input={2} bytes ({3} transfers), output_average={4} bytes, "
        "input_average={5} bytes",
        OutputBytes, OutputTransfers, InputBytes, InputTransfers, Average(OutputBytes, OutputTransfers),
        Average(InputBytes, InputTransfers));
}

std::string StorageProfilingResult::ToString() const {
    std::string text =
        base::Format("\nStorage Profiling Results:\nTotal: {0}\n------------\nStorage transfer per places in code:\n",
                     TotalTransferInfo.ToString());
    for (const auto& scope : StorageScopeInfos)
        text += base::Format("Place: \"{0}\" {1}, calls={2}\n", scope.ScopeName, scope.TransferInfo.ToString(),
                             scope.NumberOfCalls);
    text += "\n------------\nStorage transfer per files:\n";
    for (const auto& file : FileTransferInfos)
        if (file.TransferInfo.IsTransferDetected())
            text += base::Format("File: \"{0}\" {1}\n", file.FileName, file.TransferInfo.ToString());
    return text + "\n";
}

const StorageScopeInfo* StorageProfilingResult::GetStorageScopeInfo(std::string_view scopeName) const {
    const auto found = std::ranges::find(StorageScopeInfos, scopeName, &StorageScopeInfo::ScopeName);
    return found == StorageScopeInfos.end() ? nullptr : &*found;
}

bool StorageProfilingResult::SendSummary(const std::string& splunkToken, const std::string& curlPath,
                                         bool concisePayload) {
    base::Dictionary summary{
        {"totalInputBytes", TotalTransferInfo.InputBytes},
        {"totalOutputBytes", TotalTransferInfo.OutputBytes},
        {"totalInputTransfers", TotalTransferInfo.InputTransfers},
        {"totalOutputTransfers", TotalTransferInfo.OutputTransfers},
    };
    if (!concisePayload) {
        base::List files;
        for (const auto& [name, info] : FileTransferInfos) {
            if (!info.IsTransferDetected()) continue;
            base::Dictionary file{{"file", name},
                                  {"inputBytes", info.InputBytes},
                                  {"outputBytes", info.OutputBytes},
                                  {"inputTransfers", info.InputTransfers},
                                  {"outputTransfers", info.OutputTransfers}};
            if (!info.transferCallers.empty())
                file["fileCallers"] = base::List(info.transferCallers.begin(), info.transferCallers.end());
            files.emplace_back(std::move(file));
        }
        summary["files"] = std::move(files);
    }
    SplunkKpiDataUploader uploader(splunkToken.empty() ? SplunkKpiDataUploader::DefaultSplunkToken() : splunkToken,
                                   curlPath.empty() ? SplunkKpiDataUploader::DefaultCurlPath() : curlPath);
    const bool uploaded = uploader.Upload(base::Dictionary{{"storageProfiling", std::move(summary)}});
    SplunkUploadMessages = uploader.SplunkUploadMessages();
    return uploaded;
}

std::shared_ptr<StorageScopeManager> StorageScopeManager::StorageScopeManagerInstance() {
    auto& slot = base::Global<InstanceSlot>();
    const std::lock_guard lock(slot.storageScopeManagerLock);
    if (!slot.storageScopeManager && !slot.wasInstanceCreated) {
        slot.storageScopeManager = std::make_shared<StorageScopeManager>();
        slot.wasInstanceCreated = true;
    }
    return slot.storageScopeManager;
}

void StorageScopeManager::OnScopeBegin(const std::string& scopeName, const std::string& scopeUid) {
    {
        const std::lock_guard lock(_storageScopeManagerAccessLock);
        auto [entry, added] = _profilerState.UsedScopeInfos.try_emplace(scopeUid, StorageScopeInfo{scopeName});
        ++entry->second.NumberOfCalls;
    }
    ThreadScopeUid() = scopeUid;
}

void StorageScopeManager::OnScopeEnd(const std::string& previousScopeUid) {
    ThreadScopeUid() = previousScopeUid;
}

void StorageScopeManager::RegisterStorageInputTransfer(const std::string& filePath, std::uint64_t bytes,
                                                       std::source_location caller) {
    Register(Direction::Input, filePath, bytes, caller);
}

void StorageScopeManager::RegisterStorageOutputTransfer(const std::string& filePath, std::uint64_t bytes,
                                                        std::source_location caller) {
    Register(Direction::Output, filePath, bytes, caller);
}

void StorageScopeManager::Register(Direction direction, const std::string& filePath, std::uint64_t bytes,
                                   const std::source_location& caller) {
    const auto fileId = GetFileId(filePath);
    if (!fileId) return;
    const bool input = direction == Direction::Input;
    const std::string method = GetMethodId(caller);
    const std::string& scopeUid = ThreadScopeUid();

    const std::lock_guard lock(_storageScopeManagerAccessLock);
    Add(_profilerState.TotalTransferInfo, input, bytes);
    if (const auto scope = _profilerState.UsedScopeInfos.find(scopeUid);
        !scopeUid.empty() && scope != _profilerState.UsedScopeInfos.end()) {
        Add(scope->second.TransferInfo, input, bytes);
        scope->second.TransferInfo.AddTransferCaller(method);
    }
    StorageTransferInfo& file = _profilerState.FileTransferInfos[*fileId];
    Add(file, input, bytes);
    file.AddTransferCaller(method);
}

StorageProfilingResult StorageScopeManager::GetStorageProfilingResult() const {
    const std::lock_guard lock(_storageScopeManagerAccessLock);
    StorageProfilingResult result{.TotalTransferInfo = _profilerState.TotalTransferInfo};
    for (const auto& [uid, scope] : _profilerState.UsedScopeInfos)
        if (scope.TransferInfo.IsTransferDetected()) result.StorageScopeInfos.push_back(scope);
    for (const auto& [name, info] : _profilerState.FileTransferInfos) result.FileTransferInfos.push_back({name, info});
    return result;
}

void StorageScopeManager::Reset() {
    const std::lock_guard lock(_storageScopeManagerAccessLock);
    _profilerState.Reset();
}

ProfilerState StorageScopeManager::SaveState() const {
    const std::lock_guard lock(_storageScopeManagerAccessLock);
    return _profilerState;
}

void StorageScopeManager::SetState(const ProfilerState& state) {
    const std::lock_guard lock(_storageScopeManagerAccessLock);
    _profilerState = state;
}

void StorageScopeManager::Dispose() {
    {
        const std::lock_guard lock(_storageScopeManagerAccessLock);
        _disposed = true;
    }
    auto& slot = base::Global<InstanceSlot>();
    const std::lock_guard lock(slot.storageScopeManagerLock);
    if (slot.storageScopeManager.get() == this) slot.storageScopeManager.reset();
}

bool StorageScopeManager::IsDisposed() const {
    const std::lock_guard lock(_storageScopeManagerAccessLock);
    return _disposed;
}

StorageScope::StorageScope(const std::string& scopeName, std::string scopeUid) {
    const auto manager = StorageScopeManager::StorageScopeManagerInstance();
    if (!manager) return;
    _parentStorageScopeUid = ThreadScopeUid();
    manager->OnScopeBegin(scopeName, scopeUid);
}

const std::string& StorageScope::CurrentStorageScopeUid() {
    return ThreadScopeUid();
}

void StorageScope::Dispose() {
    if (std::exchange(_disposed, true) || !_parentStorageScopeUid) return;
    ThreadScopeUid() = *_parentStorageScopeUid;
}

void StorageProfiler::Reset() {
    if (const auto manager = StorageScopeManager::StorageScopeManagerInstance()) manager->Reset();
}

void StorageProfiler::Dispose() {
    if (const auto manager = StorageScopeManager::StorageScopeManagerInstance()) manager->Dispose();
}

}  // namespace Qorva
