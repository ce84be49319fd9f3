// OperationTimer: times operations by name.
#pragma once

#include <map>
#include <string>

#include "base/events/Event.h"
#include "framework/diagnostics/Stopwatch.h"
#include "platform/engine/scene/Component.h"

namespace VeskEngineCore {

class OperationTimer final : public engine::Component {
public:
    /// Raised with the operation's name and its milliseconds.
    static base::Event<const std::string&, double>& OnTimedOperationComplete();

    /// Throws base::ArgumentException for a name that is running, which then runs on.
    void StartOperation(const std::string& operationName);
    /// -1 for a name that is not running.
    double EndOperationAndGetMillisecs(const std::string& operationName);

private:
    std::map<std::string, Stopwatch> _timedOperations;
};

}  // namespace VeskEngineCore
