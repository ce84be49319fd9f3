// QLoggerReflectionHelper: finds the logger's optional parts by the dotted names of their types, so that a build may
// lack them.
#pragma once

#include "base/types/TypeRegistry.h"

namespace Qorva::QLoggerReflectionHelper {

/// The registry of the process, with the logger's engine half in it. Names are case-sensitive. Usable from any thread.
base::TypeRegistry& Types();

inline bool TryResolveTypeInternal(std::string_view typeName) {
    return !typeName.empty() && Types().Contains(typeName);
}

/// Empty when the type has no such function.
template <typename TSignature>
std::function<TSignature> TryResolveStaticMethod(std::string_view typeName, std::string_view methodName) {
    return Types().FindFunction<TSignature>(typeName, methodName);
}

/// A new instance. Null when the type is not registered as a `T` with these arguments, or its constructor throws.
template <typename T, typename... Args>
std::shared_ptr<T> TryResolve(std::string_view typeName, Args... arguments) {
    try {
        return Types().Create<T, Args...>(typeName, std::move(arguments)...);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace Qorva::QLoggerReflectionHelper
