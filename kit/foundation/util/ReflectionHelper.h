// Finding the kit's optional parts by the dotted names of their types, so that a build may lack them.
// Names are case-sensitive. Usable from any thread.
#pragma once

#include "base/types/TypeRegistry.h"

namespace Qorva::ReflectionHelper {

/// The registry of the process, with the foundation's own types in it. The other parts add theirs:
/// `ReflectionHelper::Types().Register<QdkDependencyPost, Qdk::Module>();`
base::TypeRegistry& Types();

inline bool TryResolveType(std::string_view typeName) {
    return Types().Contains(typeName);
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

}  // namespace Qorva::ReflectionHelper
