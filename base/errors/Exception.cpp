/*
 * Reads a type name, message and inner error out of any exception pointer, using ErrorAs() to find
 * what the error is. Describe() joins these along the chain of inner errors.
 */
#include "base/errors/Exception.h"

namespace base {

std::string TypeNameOf(const std::exception_ptr& error) {
    if (const auto* ours = ErrorAs<Exception>(error)) return std::string(ours->TypeName());
    return error ? "Exception" : "";
}

std::string MessageOf(const std::exception_ptr& error) {
    if (const auto* ours = ErrorAs<Exception>(error)) return ours->Message();
    if (const auto* standard = ErrorAs<std::exception>(error)) return standard->what();
    return error ? "Unknown error" : "";
}

std::exception_ptr InnerOf(const std::exception_ptr& error) {
    const auto* ours = ErrorAs<Exception>(error);
    return ours ? ours->Inner() : nullptr;
}

std::string Describe(const std::exception_ptr& error) {
    std::string text;
    // The chain ends at an error from outside the family, which has no inner one. An aggregate
    // contributes only its first error.
    for (auto link = error; link; link = InnerOf(link)) {
        if (!text.empty()) text += " ---> ";
        text += TypeNameOf(link) + ": " + MessageOf(link);
    }
    return text;
}

}  // namespace base
