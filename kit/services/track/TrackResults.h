// The results of the track service's operations. A typed call gives a plain Result<>: acceptance means queued, or
// answered "true" by the wire client.
#pragma once

#include <vector>

#include "kit/foundation/results/Result.h"
#include "kit/foundation/values/HashCode.h"
#include "kit/services/common/results/DataObject.h"
#include "kit/services/track/TrackEvents.h"

namespace Qorva::Track {

struct LogEventsError {
    bool isRetryable = false;
    bool operator==(const LogEventsError&) const = default;
};

/// One entry per event sent, in the order given.
struct LogEventsResult {
    std::vector<Result<TrackEventError>> eventResults;

    static LogEventsResult Success(std::vector<Result<TrackEventError>> results) { return {std::move(results)}; }
};

using LogEventsOutcome = Result<LogEventsResult, LogEventsError>;

struct LogBatchError {
    bool isRetryable = false;
    bool operator==(const LogBatchError&) const = default;
};

/// The error of one call of a batch: the server's numeric code as it comes, or one of these.
enum class LogBatchCallError : std::int32_t { Unknown = -1, InternalError = -2 };

/// One entry per call sent, in the order given.
struct LogBatchResult {
    std::vector<Result<LogBatchCallError>> callResults;

    static LogBatchResult Success(std::vector<Result<LogBatchCallError>> results) { return {std::move(results)}; }
};

using LogBatchOutcome = Result<LogBatchResult, LogBatchError>;

/// Of a multi-call and a multi-count.
class TrackMultiResult : public Result<> {
public:
    explicit TrackMultiResult(std::vector<bool> callResults = {}) : _callResults(std::move(callResults)) {}
    TrackMultiResult(ErrorInfoPtr<> errorInfo, bool isRetryable)
        : Result<>(std::move(errorInfo)), _isRetryable(isRetryable) {}

    const std::vector<bool>& CallResults() const { return _callResults; }
    bool IsRetryable() const { return _isRetryable; }

private:
    std::vector<bool> _callResults;
    bool _isRetryable = false;
};

class SendKeyResult : public Result<> {
public:
    /// A success; the server may answer without a key.
    explicit SendKeyResult(std::optional<std::string> sendKey = {}) : _sendKey(std::move(sendKey)) {}
    explicit SendKeyResult(ErrorInfoPtr<> errorInfo) : Result<>(std::move(errorInfo)) {}

    const std::optional<std::string>& SendKey() const { return _sendKey; }

private:
    std::optional<std::string> _sendKey;
};

class AnalyticsFlowResult : public Result<> {
public:
    AnalyticsFlowResult(std::optional<std::string> analyticsFlow, bool isSandbox)
        : _analyticsFlow(std::move(analyticsFlow)), _isSandbox(isSandbox) {}
    explicit AnalyticsFlowResult(ErrorInfoPtr<> errorInfo) : Result<>(std::move(errorInfo)) {}

    const std::optional<std::string>& AnalyticsFlow() const { return _analyticsFlow; }
    bool IsSandbox() const { return _isSandbox; }

private:
    std::optional<std::string> _analyticsFlow;
    bool _isSandbox = false;
};

/// An analytics flow as a plain value, apart from any request.
struct AnalyticsFlowResponse {
    std::optional<std::string> analyticsFlow;
    bool isSandbox = false;

    bool operator==(const AnalyticsFlowResponse&) const = default;
    /// "AnalyticsFlow = <flow>, IsSandbox = True" or "= False".
    std::string ToString() const {
        return "AnalyticsFlow = " + analyticsFlow.value_or("") + ", IsSandbox = " + (isSandbox ? "True" : "False");
    }

    /// To the left, in 32 bits.
    static std::int32_t RotateBits(std::int32_t value, int bits) { return DataObject::RotateBits(value, bits); }
};

}  // namespace Qorva::Track

/// The flow text's hash and the flag's, each turned two bits to the left; an absent flow counts 0.
template <>
struct std::hash<Qorva::Track::AnalyticsFlowResponse> {
    std::size_t operator()(const Qorva::Track::AnalyticsFlowResponse& response) const {
        using Response = Qorva::Track::AnalyticsFlowResponse;
        const auto turned = [](const auto& field) {
            return Response::RotateBits(static_cast<std::int32_t>(Qorva::HashOf(field)), 2);
        };
        return static_cast<std::uint32_t>(turned(response.analyticsFlow) ^ turned(response.isSandbox));
    }
};
