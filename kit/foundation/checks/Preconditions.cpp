#include "kit/foundation/checks/Preconditions.h"

#include "kit/foundation/util/Guarded.h"
#include "kit/logger/Log.h"

namespace Qorva::Preconditions {
namespace {

using PreconditionsFail = LogName<"Qorva.Core.ErrorHandling.PreconditionsFail">;

struct FailCallback : Guarded<std::function<void(const std::string&)>> {};

std::string CustomText(std::string_view message, std::span<const base::FormatArgument> arguments) {
    try {
        if (!arguments.empty()) return base::FormatList(message, arguments);
    } catch (const base::FormatException&) {  // A check never throws.
    }
    return std::string(message);
}

}  // namespace

PreconditionsResult detail::Fail(std::string_view defaultMessage, std::string_view message,
                                 std::span<const base::FormatArgument> arguments) {
    std::string text = base::Format("Precondition Failed! {0} {1}", defaultMessage, CustomText(message, arguments));
    Log<PreconditionsFail>::Error(text);
    if (const auto callback = base::Global<FailCallback>().Get()) callback(text);
    return PreconditionsResult(std::move(text));
}

void EnablePreconditionFailCallback(std::function<void(const std::string&)> callback) {
    base::Global<FailCallback>().Set(std::move(callback));
}

void DisablePreconditionFailCallback() {
    EnablePreconditionFailCallback(nullptr);
}

}  // namespace Qorva::Preconditions
