/*
 * Keeps one running stopwatch per operation name; ending an operation removes its stopwatch, reads
 * it and announces the result through a process-wide event.
 */
#include "framework/diagnostics/OperationTimer.h"

#include "base/errors/Exception.h"
#include "base/process/Global.h"

namespace VeskEngineCore {

base::Event<const std::string&, double>& OperationTimer::OnTimedOperationComplete() {
    struct TimedOperationComplete : base::Event<const std::string&, double> {};
    return base::Global<TimedOperationComplete>();
}

void OperationTimer::StartOperation(const std::string& operationName) {
    // For a name already present, try_emplace changes nothing, so the first timing survives the
    // throw.
    if (!_timedOperations.try_emplace(operationName).second)
        throw base::ArgumentException("The operation '" + operationName + "' is already being timed.");
}

double OperationTimer::EndOperationAndGetMillisecs(const std::string& operationName) {
    // Taken out of the map before the event is raised, so a handler may start the same name again.
    const auto operation = _timedOperations.extract(operationName);
    if (!operation) return -1;

    const double milliseconds = operation.mapped().ElapsedMilliseconds();
    OnTimedOperationComplete().Raise(operationName, milliseconds);
    return milliseconds;
}

}  // namespace VeskEngineCore
