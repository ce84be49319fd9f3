// Network profiling: counts the bytes and transfers of requests, in total, per address and per place in the code.
//
//     {
//         NetworkScope scope("LoadLeaderboards", "leaderboards-1");
//         ...  // Requests made on this thread now count for the scope as well.
//     }
//     std::cout << NetworkScopeManager::NetworkScopeManagerInstance()->GetNetworkProfilingResult().ToString();
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <source_location>
#include <string>
#include <vector>

#include "base/values/OrderedMap.h"
#include "base/values/Value.h"

namespace Qorva::Profiling {

struct NetworkTrafficInfo {
    bool IsTrafficDetected() const {
        return IncomingTransferredBytes || OutgoingTransferredBytes || IncomingTransfers || OutgoingTransfers;
    }
    std::vector<std::string> TransferCallers() const { return {transferCallers.begin(), transferCallers.end()}; }
    void AddTransferCaller(std::string caller) { transferCallers.insert(std::move(caller)); }
    /// "outgoing=... bytes (... transfers), incoming=..., outgoing_average=... bytes, incoming_average=... bytes"
    std::string ToString() const;

    std::uint64_t IncomingTransferredBytes = 0;
    std::uint64_t OutgoingTransferredBytes = 0;
    std::uint64_t IncomingTransfers = 0;
    std::uint64_t OutgoingTransfers = 0;
    std::set<std::string> transferCallers;
};

struct NetworkScopeInfo {
    explicit NetworkScopeInfo(std::string scopeName) : ScopeName(std::move(scopeName)) {}

    std::string ScopeName;
    std::uint64_t NumberOfCalls = 0;
    NetworkTrafficInfo TrafficInfo;
};

struct UrlTrafficInfo {
    std::string Url;
    NetworkTrafficInfo TrafficInfo;
};

/// Copies are deep.
struct ProfilerState {
    void Reset() { *this = {}; }

    /// By the scope's identity.
    base::OrderedMap<std::string, NetworkScopeInfo> UsedScopeInfos;
    base::OrderedMap<std::string, NetworkTrafficInfo> UrlTrafficInfos;
    NetworkTrafficInfo TotalTrafficInfo;
};

struct NetworkProfilingResult {
    /// Null when there is none of that name.
    const NetworkScopeInfo* GetNetworkScopeInfo(std::string_view scopeName) const;
    /// A report of several lines.
    std::string ToString() const;
    /// What SendSummary() uploads: the totals and, unless concise, the addresses that had traffic.
    base::Dictionary SummaryPayload(bool concisePayload) const;
    /// Uploads the summary as a KPI event, and blocks until that has ended; an empty token or program path is taken
    /// from the environment. The uploader's messages are kept in SplunkUploadMessages.
    bool SendSummary(const std::string& splunkToken, const std::string& curlPath, bool concisePayload);

    std::vector<NetworkScopeInfo> NetworkScopeInfos;
    std::vector<UrlTrafficInfo> UrlTrafficInfos;
    NetworkTrafficInfo TotalTrafficInfo;
    std::string SplunkUploadMessages;
};

/// Counts the transfers of the process. Usable from any thread; the scope that is open is per thread.
class NetworkScopeManager {
public:
    static constexpr std::size_t InitialDictSizeForScopeInfos = 65536;
    static constexpr std::size_t InitialDictSizeForTrafficPerUrlInfosInfos = 8192;

    /// Made the first time it is asked for. Null once it has been disposed: it is never made again.
    static std::shared_ptr<NetworkScopeManager> NetworkScopeManagerInstance();

    void OnScopeBegin(const std::string& networkScopeName, const std::string& networkScopeUid);
    static void OnScopeEnd(std::string previousNetworkScopeUid);

    /// The caller's identity is the class and function that the location names.
    void RegisterNetworkIncomingTransfer(const std::optional<std::string>& url, std::uint64_t dataSize,
                                         std::source_location caller = std::source_location::current());
    void RegisterNetworkOutgoingTransfer(const std::optional<std::string>& url, std::uint64_t dataSize,
                                         std::source_location caller = std::source_location::current());

    NetworkProfilingResult GetNetworkProfilingResult() const;
    ProfilerState SaveState() const;
    void SetState(const ProfilerState& state);
    void Reset();
    bool IsReleased() const { return _isReleased; }
    /// Once.
    void Dispose();

private:
    void Register(const std::optional<std::string>& url, std::uint64_t dataSize, const std::source_location& caller,
                  bool incoming);

    mutable std::mutex _accessLock;
    ProfilerState _profilerState;
    std::atomic<bool> _isReleased = false;
};

/// Opens a named place for the current thread until it is destroyed. Scopes nest.
class NetworkScope {
public:
    NetworkScope(const std::string& networkScopeName, const std::string& networkScopeUid);
    NetworkScope(const NetworkScope&) = delete;
    NetworkScope& operator=(const NetworkScope&) = delete;
    ~NetworkScope() { Dispose(); }

    void Dispose();
    static bool IsNetworkScope();
    /// Empty when none is open.
    static const std::string& CurrentNetworkScopeUid();

private:
    std::optional<std::string> _parentNetworkScopeUid;
};

/// The profiler as this system has it: switched off, so that nothing is counted.
class NetworkProfiler {
public:
    static bool IsEnabled() { return false; }
    static bool TryActivate() { return false; }
    static void RegisterNetworkIncomingTransfer(const std::optional<std::string>&, std::uint64_t) {}
    static void RegisterNetworkOutgoingTransfer(const std::optional<std::string>&, std::uint64_t) {}
    static NetworkProfilingResult GetNetworkProfilingResult() { return {}; }
    static ProfilerState SaveState() { return {}; }
    static void SetState(const ProfilerState&) {}
    static void Reset();
    static void Dispose();
};

/// The switched-off back end of registration.
class NetworkRegistrationExecutor {
public:
    static bool Activated() { return false; }
    static void Activate() {}
    static void Input(const std::optional<std::string>&, std::uint64_t) {}
    static void Output(const std::optional<std::string>&, std::uint64_t) {}
};

}  // namespace Qorva::Profiling
