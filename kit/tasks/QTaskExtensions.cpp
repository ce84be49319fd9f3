#include "kit/tasks/QTaskExtensions.h"

namespace Qorva::QTaskExtensions::detail {

bool FailureLog::CheckSucceeded(const base::Task<>& ended) const {
    if (ended.IsCanceled()) logger.Warn("Task '{0}' has been canceled.", name);
    if (ended.IsFaulted()) logger.Error(ended.Error(), "Task '{0}' has faulted.", name);
    return ended.IsSucceeded();
}

bool FailureLog::CheckSuccessful(const Result<>& result) const {
    if (result.IsSuccessful()) return true;
    logger.Error("Task '{0}' has completed, but with unsuccessful result. {1}", name, result.GetErrorInfo());
    return false;
}

void FailureLog::ReportCallback(const std::exception_ptr& error) const {
    logger.Error(error, "Callback for task '{0}' has faulted.", name);
}

}  // namespace Qorva::QTaskExtensions::detail
