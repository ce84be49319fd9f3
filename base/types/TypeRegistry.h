// TypeRegistry: creating objects and finding static functions by the name of their type.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/types/TypeName.h"

namespace base {

/// Types get in by an explicit call: a static that registered itself would vanish from a static library. Names are
/// case-sensitive, and a later registration replaces an earlier one. Usable from any thread.
class TypeRegistry {
public:
    /// The registry of the process.
    static TypeRegistry& Shared();

    /// Lets Create<TAs, Args...>() make a `T`.
    template <NamedType T, typename TAs = T, typename... Args>
    void Register() {
        RegisterFunction<std::shared_ptr<TAs>(Args...)>(
            T::kTypeName, kConstructor, [](Args... args) { return std::make_shared<T>(std::move(args)...); });
    }

    template <typename TSignature>
    void RegisterFunction(std::string_view typeName, std::string_view name, std::function<TSignature> function) {
        Store(typeName, name, std::move(function));
    }

    bool Contains(std::string_view typeName) const;
    /// Sorted.
    std::vector<std::string> Names() const;

    /// Null unless the type was registered as a `TAs` with these arguments. The constructor's exception passes.
    template <typename TAs, typename... Args>
    std::shared_ptr<TAs> Create(std::string_view typeName, Args... args) const {
        const auto construct = FindFunction<std::shared_ptr<TAs>(Args...)>(typeName, kConstructor);
        return construct ? construct(std::move(args)...) : nullptr;
    }

    /// Empty unless a function of this name and signature was registered.
    template <typename TSignature>
    std::function<TSignature> FindFunction(std::string_view typeName, std::string_view name) const {
        const std::any found = Find(typeName, name);
        const auto* function = std::any_cast<std::function<TSignature>>(&found);
        return function ? *function : nullptr;
    }

private:
    static constexpr std::string_view kConstructor = "(constructor)";
    using Members = std::map<std::string, std::any, std::less<>>;

    void Store(std::string_view typeName, std::string_view name, std::any function);
    std::any Find(std::string_view typeName, std::string_view name) const;

    mutable std::mutex _mutex;
    std::map<std::string, Members, std::less<>> _types;
};

}  // namespace base
