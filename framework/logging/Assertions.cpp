/*
 * Reports a failed check in the log and then throws, so the log has the message even if a caller
 * swallows the exception.
 */
#include "framework/logging/Assertions.h"

#include "base/text/Format.h"
#include "framework/logging/DebugLog.h"

namespace VeskEngineCore::Assertions {

void Fail(std::string_view message) {
    DebugLog::LogError(base::Format("Failed asserting that: {0}", message));
    throw base::Exception(base::Format("Assertion failed: {0}", message));
}

void VerifyNotNullOrEmpty(std::string_view text, std::string_view varName) {
    if (text.empty()) detail::FailUninitialized("string", varName);
}

void detail::FailUninitialized(std::string_view kind, std::string_view varName) {
    // Leaves out the colon when there is no name: "Uninitialized string: userId" against
    // "Uninitialized string".
    const std::string_view separator = varName.empty() ? "" : ": ";
    DebugLog::LogError(base::Format("Uninitialized {0}{1}{2}", kind, separator, varName), LogColor::red);
    throw UninitializedVariableException(std::string(varName));
}

}  // namespace VeskEngineCore::Assertions
