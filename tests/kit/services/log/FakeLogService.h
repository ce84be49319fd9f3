// A log service that records its batches, and leaves them pending until the test answers.
#pragma once

#include "kit/services/log/LogServiceBase.h"

namespace Qorva::RemoteLog {

class FakeLogService final : public LogServiceBase {
public:
    // One batch as it arrived. Either entries with their modifiers or metrics are filled,
    // depending on the overload, and the rest stays empty.
    struct Call {
        std::vector<LogEntry> entries;
        LogFields modifiers;
        std::vector<MetricPtr> metrics;
        // Completing this settles the task that the sender is holding.
        base::TaskCompletionSource<LogBatchResult> reply;
    };

    // Throws, so a sender that bypasses batching is noticed at once.
    base::Task<Result<>> Log(const std::string&, LogFields) override {
        throw base::NotSupportedException("Batches only.");
    }
    base::Task<Result<>> LogPerformance(MetricPtr) override { throw base::NotSupportedException("Batches only."); }

    base::Task<LogBatchResult> Log(std::vector<LogEntry> entries, const LogFields& batchModifiers) override {
        return calls.emplace_back(Call{.entries = std::move(entries), .modifiers = batchModifiers}).reply.GetTask();
    }

    base::Task<LogBatchResult> LogPerformance(std::vector<MetricPtr> metrics) override {
        return calls.emplace_back(Call{.metrics = std::move(metrics)}).reply.GetTask();
    }

    // In order of arrival, so back() is the newest batch.
    std::vector<Call> calls;
};

}  // namespace Qorva::RemoteLog
