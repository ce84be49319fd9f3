// Finding the kit's optional parts by the dotted names of their types, so that a build may lack them.
// Names are case-sensitive. Usable from any thread.
#pragma once

#include "kit/logger/QLoggerReflectionHelper.h"

namespace Qorva::ReflectionHelper {

/// The registry of the process, with the foundation's own types in it. The other parts add theirs:
/// `ReflectionHelper::Types().Register<QdkDependencyPost, Qdk::Module>();`
base::TypeRegistry& Types();

// The logger's helper does the looking up, in the same registry; these make sure that the foundation's types are in.

inline bool TryResolveType(std::string_view typeName) {
    Types();
    return QLoggerReflectionHelper::TryResolveTypeInternal(typeName);
}

/// Empty when the type has no such function.
template <typename TSignature>
std::function<TSignature> TryResolveStaticMethod(std::string_view typeName, std::string_view methodName) {
    Types();
    return QLoggerReflectionHelper::TryResolveStaticMethod<TSignature>(typeName, methodName);
}

/// A new instance. Null when the type is not registered as a `T` with these arguments, or its constructor throws.
template <typename T, typename... Args>
std::shared_ptr<T> TryResolve(std::string_view typeName, Args... arguments) {
    Types();
    return QLoggerReflectionHelper::TryResolve<T>(typeName, std::move(arguments)...);
}

}  // namespace Qorva::ReflectionHelper
