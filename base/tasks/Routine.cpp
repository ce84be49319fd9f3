#include "base/tasks/Routine.h"

namespace base {

std::shared_ptr<CustomWait> WaitUntil(std::function<bool()> condition) {
    struct Until final : CustomWait {
        bool KeepWaiting() override { return !condition(); }
        std::function<bool()> condition;
    };
    auto wait = std::make_shared<Until>();
    wait->condition = std::move(condition);
    return wait;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    const Routine replaced(std::exchange(_handle, std::exchange(other._handle, nullptr)));
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::MoveNext() {
    if (!_handle || _handle.done()) return false;
    _handle.resume();
    if (auto error = std::exchange(_handle.promise().error, nullptr)) std::rethrow_exception(error);
    return !_handle.done();
}

Wait& Routine::Current() {
    return _handle.promise().current;
}

}  // namespace base
