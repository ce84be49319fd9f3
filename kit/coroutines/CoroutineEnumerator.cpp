#include "kit/coroutines/CoroutineEnumerator.h"

#include "kit/coroutines/CustomCoroutine.h"

namespace Qorva {

CoroutineEnumerator& CoroutineEnumerator::operator=(CoroutineEnumerator&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

CoroutineEnumerator::~CoroutineEnumerator() {
    if (_handle) _handle.destroy();
}

const std::string& CoroutineEnumerator::Name() const {
    static const std::string kNone;
    return _handle ? _handle.promise().name : kNone;
}

bool CoroutineEnumerator::MoveNext() {
    if (!_handle || _handle.done()) return false;
    _handle.resume();
    if (const auto error = std::exchange(_handle.promise().error, nullptr)) std::rethrow_exception(error);
    return !_handle.done();
}

std::shared_ptr<CustomCoroutine> CoroutineEnumerator::SetTimeout(float seconds) && {
    return CoroutineExtensions::SetTimeout(std::move(*this), seconds);
}

std::string TextOf(const CoroutineYield& value) {
    struct Namer {
        std::string operator()(std::nullptr_t) const { return ""; }
        std::string operator()(const CoroutineEnumerator& enumerator) const { return enumerator.Name(); }
        std::string operator()(const std::shared_ptr<CustomCoroutine>& routine) const {
            return routine ? routine->ToString() : "";
        }
        std::string operator()(const std::exception_ptr& error) const { return base::MessageOf(error); }
        std::string operator()(const base::Task<>&) const { return "Task"; }
        std::string operator()(const std::shared_ptr<ICoroutineWait>&) const { return "ICoroutineWait"; }
        std::string operator()(const base::Wait& wait) const { return TextOf(wait); }
    };
    return std::visit(Namer(), value);
}

std::string TextOf(const base::Wait& wait) {
    constexpr const char* kNames[] = {"NextFrame", "WaitForEndOfFrame", "WaitForSeconds", "CustomWait", "Routine"};
    return kNames[wait.index()];
}

}  // namespace Qorva
