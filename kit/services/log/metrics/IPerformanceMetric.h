// A performance metric: a named record that the log service posts.
#pragma once

#include <memory>
#include <string>

#include "base/values/Value.h"

namespace Qorva::RemoteLog {

class IPerformanceMetric {
public:
    virtual ~IPerformanceMetric() = default;

    virtual std::string Metric() const = 0;
    virtual base::Dictionary ToJson() const = 0;
};

/// A metric is read when it is sent, which may be much later and on another thread: it must not change meanwhile.
using MetricPtr = std::shared_ptr<const IPerformanceMetric>;

}  // namespace Qorva::RemoteLog
