#include "kit/net/profiling/NetworkProfiling.h"

#include "base/process/Global.h"
#include "base/text/Format.h"
#include "kit/foundation/diagnostics/SplunkKpiDataUploader.h"

namespace Qorva::Profiling {
namespace {

struct ManagerHolder {
    std::mutex networkScopeManagerLock;
    std::shared_ptr<NetworkScopeManager> instance;
    bool createdOnce = false;
};

thread_local std::string currentNetworkScopeUid;

double Average(std::uint64_t bytes, std::uint64_t transfers) {
    return transfers == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(transfers);
}

/// The part before the first "?", unless the address begins with one.
std::string UrlKey(const std::optional<std::string>& url) {
    if (!url) return "null";
    const std::size_t question = url->find('?');
    return question != std::string::npos && question > 0 ? url->substr(0, question) : *url;
}

/// "Class/function" of a location's function name, such as "void Qorva::Poster::Send(int)".
std::string CallerOf(const std::source_location& caller) {
    std::string_view name = caller.function_name();
    const std::size_t arguments = name.find('(');
    const std::string_view qualified = name.substr(0, arguments);
    const std::size_t lastScope = qualified.rfind("::");
    if (lastScope == std::string_view::npos) return std::string(name);
    const std::string_view owner = qualified.substr(0, lastScope);
    const std::size_t ownerStart = owner.rfind("::");
    const std::size_t blank = owner.rfind(' ');
    const std::size_t start =
        ownerStart == std::string_view::npos ? (blank == std::string_view::npos ? 0 : blank + 1) : ownerStart + 2;
    return base::Format("{0}/{1}", owner.substr(start), name);
}

void Count(NetworkTrafficInfo& traffic, std::uint64_t dataSize, bool incoming) {
    (incoming ? traffic.IncomingTransferredBytes : traffic.OutgoingTransferredBytes) += dataSize;
    ++(incoming ? traffic.IncomingTransfers : traffic.OutgoingTransfers);
}

}  // namespace

std::string NetworkTrafficInfo::ToString() const {
    return base::Format(
        "outgoing={0} bytes ({1} transfers), incoming={2} bytes ({3} transfers), outgoing_average={4} bytes, "
        "incoming_average={5} bytes",
        OutgoingTransferredBytes, OutgoingTransfers, IncomingTransferredBytes, IncomingTransfers,
        Average(OutgoingTransferredBytes, OutgoingTransfers), Average(IncomingTransferredBytes, IncomingTransfers));
}

const NetworkScopeInfo* NetworkProfilingResult::GetNetworkScopeInfo(std::string_view scopeName) const {
    const auto found = std::ranges::find(NetworkScopeInfos, scopeName, &NetworkScopeInfo::ScopeName);
    return found == NetworkScopeInfos.end() ? nullptr : &*found;
}

std::string NetworkProfilingResult::ToString() const {
    std::string text = "\nNetwork Profiling Results:\nTotal: " + TotalTrafficInfo.ToString() +
                       "\n------------\nNetwork traffic per places in code:\n";
    for (const auto& scope : NetworkScopeInfos)
        text += base::Format("Place: \"{0}\" {1}, calls={2}\n", scope.ScopeName, scope.TrafficInfo.ToString(),
                             scope.NumberOfCalls);
    text += "\n------------\nNetwork traffic per URLs:\n";
    for (const auto& url : UrlTrafficInfos)
        if (url.TrafficInfo.IsTrafficDetected())
            text += base::Format("URL: \"{0}\" {1}\n", url.Url, url.TrafficInfo.ToString());
    return text + "\n";
}

base::Dictionary NetworkProfilingResult::SummaryPayload(bool concisePayload) const {
    base::Dictionary summary{{"totalIncomingBytes", TotalTrafficInfo.IncomingTransferredBytes},
                             {"totalOutgoingBytes", TotalTrafficInfo.OutgoingTransferredBytes},
                             {"totalIncomingTransfers", TotalTrafficInfo.IncomingTransfers},
                             {"totalOutgoingTransfers", TotalTrafficInfo.OutgoingTransfers}};
    if (!concisePayload) {
        base::List urls;
        for (const auto& [url, traffic] : UrlTrafficInfos) {
            if (!traffic.IsTrafficDetected()) continue;
            base::Dictionary entry{{"url", url},
                                   {"incomingBytes", traffic.IncomingTransferredBytes},
                                   {"outgoingBytes", traffic.OutgoingTransferredBytes},
                                   {"incomingTransfers", traffic.IncomingTransfers},
                                   {"outgoingTransfers", traffic.OutgoingTransfers}};
            if (!traffic.transferCallers.empty()) {
                base::List callers;
                for (const auto& caller : traffic.transferCallers) callers.emplace_back(caller);
                entry.Set("urlCallers", std::move(callers));
            }
            urls.emplace_back(std::move(entry));
        }
        summary.Set("urls", std::move(urls));
    }
    return {{"networkProfiling", std::move(summary)}};
}

bool NetworkProfilingResult::SendSummary(const std::string& splunkToken, const std::string& curlPath,
                                         bool concisePayload) {
    SplunkKpiDataUploader uploader(splunkToken.empty() ? SplunkKpiDataUploader::DefaultSplunkToken() : splunkToken,
                                   curlPath.empty() ? SplunkKpiDataUploader::DefaultCurlPath() : curlPath);
    const bool uploaded = uploader.Upload(SummaryPayload(concisePayload));
    SplunkUploadMessages = uploader.SplunkUploadMessages();
    return uploaded;
}

std::shared_ptr<NetworkScopeManager> NetworkScopeManager::NetworkScopeManagerInstance() {
    auto& holder = base::Global<ManagerHolder>();
    const std::lock_guard lock(holder.networkScopeManagerLock);
    if (!holder.createdOnce) {
        holder.instance = std::make_shared<NetworkScopeManager>();
        holder.createdOnce = true;
    }
    return holder.instance;
}

void NetworkScopeManager::OnScopeBegin(const std::string& networkScopeName, const std::string& networkScopeUid) {
    {
        const std::lock_guard lock(_accessLock);
        if (!_profilerState.UsedScopeInfos.Find(networkScopeUid))
            _profilerState.UsedScopeInfos.Set(networkScopeUid, NetworkScopeInfo(networkScopeName));
        ++_profilerState.UsedScopeInfos.Find(networkScopeUid)->NumberOfCalls;
    }
    currentNetworkScopeUid = networkScopeUid;
}

void NetworkScopeManager::OnScopeEnd(std::string previousNetworkScopeUid) {
    currentNetworkScopeUid = std::move(previousNetworkScopeUid);
}

void NetworkScopeManager::RegisterNetworkIncomingTransfer(const std::optional<std::string>& url, std::uint64_t dataSize,
                                                          std::source_location caller) {
    Register(url, dataSize, caller, true);
}

void NetworkScopeManager::RegisterNetworkOutgoingTransfer(const std::optional<std::string>& url, std::uint64_t dataSize,
                                                          std::source_location caller) {
    Register(url, dataSize, caller, false);
}

void NetworkScopeManager::Register(const std::optional<std::string>& url, std::uint64_t dataSize,
                                   const std::source_location& caller, bool incoming) {
    const std::string callerId = CallerOf(caller);
    const std::string key = UrlKey(url);
    const std::lock_guard lock(_accessLock);
    Count(_profilerState.TotalTrafficInfo, dataSize, incoming);
    if (!currentNetworkScopeUid.empty())
        if (NetworkScopeInfo* scope = _profilerState.UsedScopeInfos.Find(currentNetworkScopeUid)) {
            Count(scope->TrafficInfo, dataSize, incoming);
            scope->TrafficInfo.AddTransferCaller(callerId);
        }
    if (!_profilerState.UrlTrafficInfos.Find(key)) _profilerState.UrlTrafficInfos.Set(key, NetworkTrafficInfo());
    NetworkTrafficInfo* traffic = _profilerState.UrlTrafficInfos.Find(key);
    Count(*traffic, dataSize, incoming);
    traffic->AddTransferCaller(callerId);
}

NetworkProfilingResult NetworkScopeManager::GetNetworkProfilingResult() const {
    const std::lock_guard lock(_accessLock);
    NetworkProfilingResult result{.TotalTrafficInfo = _profilerState.TotalTrafficInfo};
    for (const auto& [uid, scope] : _profilerState.UsedScopeInfos) result.NetworkScopeInfos.push_back(scope);
    for (const auto& [url, traffic] : _profilerState.UrlTrafficInfos) result.UrlTrafficInfos.push_back({url, traffic});
    return result;
}

ProfilerState NetworkScopeManager::SaveState() const {
    const std::lock_guard lock(_accessLock);
    return _profilerState;
}

void NetworkScopeManager::SetState(const ProfilerState& state) {
    const std::lock_guard lock(_accessLock);
    _profilerState = state;
}

void NetworkScopeManager::Reset() {
    const std::lock_guard lock(_accessLock);
    _profilerState.Reset();
}

void NetworkScopeManager::Dispose() {
    if (_isReleased.exchange(true)) return;
    auto& holder = base::Global<ManagerHolder>();
    const std::lock_guard lock(holder.networkScopeManagerLock);
    if (holder.instance.get() == this) holder.instance.reset();
}

NetworkScope::NetworkScope(const std::string& networkScopeName, const std::string& networkScopeUid) {
    if (const auto manager = NetworkScopeManager::NetworkScopeManagerInstance()) {
        _parentNetworkScopeUid = currentNetworkScopeUid;
        manager->OnScopeBegin(networkScopeName, networkScopeUid);
    }
}

void NetworkScope::Dispose() {
    if (_parentNetworkScopeUid) NetworkScopeManager::OnScopeEnd(*std::exchange(_parentNetworkScopeUid, std::nullopt));
}

bool NetworkScope::IsNetworkScope() {
    return !currentNetworkScopeUid.empty();
}

const std::string& NetworkScope::CurrentNetworkScopeUid() {
    return currentNetworkScopeUid;
}

void NetworkProfiler::Reset() {
    if (const auto manager = NetworkScopeManager::NetworkScopeManagerInstance()) manager->Reset();
}

void NetworkProfiler::Dispose() {
    if (const auto manager = NetworkScopeManager::NetworkScopeManagerInstance()) manager->Dispose();
}

}  // namespace Qorva::Profiling
