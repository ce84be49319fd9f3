#include "kit/foundation/results/ErrorInfo.h"

namespace Qorva {

ErrorInfo<>::ErrorInfo(std::optional<std::string> message, ErrorInfoPtr<> innerError, std::exception_ptr exception)
    : _innerError(std::move(innerError)), _exception(std::move(exception)) {
    if (message)
        _message = std::move(*message);
    else
        _message = _innerError ? _innerError->Message() : base::MessageOf(_exception);
}

std::string ErrorInfo<>::ToString() const {
    if (_exception) {  // An exception carries no stack trace here.
        return base::Format("Error={0}, Message={1}, Exception Type={2}, Exception Message={3}, Stack Trace: ",
                            ErrorText(), _message, base::TypeNameOf(_exception), base::MessageOf(_exception));
    }
    return base::Format("Error={0}, Message={1}.{2}", ErrorText(), _message,
                        _innerError ? "  Inner Error: \n" + _innerError->ToString() : "");
}

}  // namespace Qorva
