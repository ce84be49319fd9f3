#include "kit/foundation/checks/Assert.h"

#include "base/process/Global.h"

namespace Qorva::Assert {
namespace {

struct AssertState {
    std::recursive_mutex mutex;
    std::function<void(const AssertionException&)> callback;
};

}  // namespace

void detail::Report(std::string_view message) {
    const AssertionException failure(base::Format("Assertion Failed! {0}", message));
    auto& state = base::Global<AssertState>();
    const std::lock_guard lock(state.mutex);
    const auto callback = state.callback;  // It may replace itself.
    if (!callback) throw failure;
    callback(failure);
}

void EnableAssertCallback(std::function<void(const AssertionException&)> callback) {
    auto& state = base::Global<AssertState>();
    const std::lock_guard lock(state.mutex);
    state.callback = std::move(callback);
}

void DisableAssertCallback() {
    EnableAssertCallback(nullptr);
}

}  // namespace Qorva::Assert
