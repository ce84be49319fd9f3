#include "kit/foundation/results/Result.h"

#include "base/process/Global.h"

namespace Qorva {

bool Result<>::IsSuccessful() const {
    PreventUncheckedError();
    return _isSuccessful;
}

const ErrorInfoPtr<>& Result<>::GetErrorInfo() const {
    PreventUncheckedError();
    return _errorInfo;
}

std::any Result<>::ErrorValue() const {
    const ErrorInfo<>* errorInfo = ExpectErrorInfo();
    return errorInfo ? errorInfo->AnyError() : std::any();
}

const ErrorInfo<>* Result<>::ExpectErrorInfo() const {
    return Preconditions::False(_isSuccessful) ? GetErrorInfo().get() : nullptr;
}

std::string Result<>::ToString() const {
    return _isSuccessful ? "Success" : "Error: " + base::ToText(_errorInfo);
}

const base::Event<const Result<>&>& Result<>::AnyError() {
    struct AnyErrorEvent : base::Event<const Result<>&> {};
    return base::Global<AnyErrorEvent>();
}

}  // namespace Qorva
