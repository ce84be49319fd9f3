#include "kit/foundation/checks/MultiPreconditions.h"

namespace Qorva {
namespace {

std::string Shortened(const std::string& message) {
    constexpr std::string_view kEllipsis = "...";
    constexpr std::size_t kLimit = MultiPreconditions::kMaxErrorMessageLength;
    if (base::Utf16Length(message) <= kLimit) return message;
    return std::string(base::TruncateUtf16(message, kLimit - kEllipsis.size())).append(kEllipsis);
}

}  // namespace

PreconditionsResult MultiPreconditions::CheckForFailure(PreconditionsResult result) {
    if (!result && ++_failCount <= kMaxNumberMessages)
        _messages += (_failCount > 1 ? ";\n" : "") + Shortened(*result.ErrorMessage());
    return result;
}

std::string MultiPreconditions::ErrorMessage() const {
    if (_failCount <= kMaxNumberMessages) return _messages;
    return base::Format("{0}\n{1} additional error messages not included", _messages, _failCount - kMaxNumberMessages);
}

PreconditionsResult MultiPreconditions::AsPreconditionsResult() const {
    return IsSuccessful() ? PreconditionsResult() : PreconditionsResult(ErrorMessage());
}

}  // namespace Qorva
