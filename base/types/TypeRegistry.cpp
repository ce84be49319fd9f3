/*
 * Keeps functions of differing signatures in one two-level map, by type name and then function
 * name, each wrapped in std::any. One mutex guards every access.
 */
#include "base/types/TypeRegistry.h"

#include "base/process/Global.h"

namespace base {

TypeRegistry& TypeRegistry::Shared() {
    return Global<TypeRegistry>();
}

bool TypeRegistry::Contains(std::string_view typeName) const {
    const std::lock_guard lock(_mutex);
    return _types.contains(typeName);
}

std::vector<std::string> TypeRegistry::Names() const {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    for (const auto& [name, members] : _types) names.push_back(name);
    return names;
}

void TypeRegistry::Store(std::string_view typeName, std::string_view name, std::any function) {
    const std::lock_guard lock(_mutex);
    _types[std::string(typeName)][std::string(name)] = std::move(function);
}

// Returns a copy made under the lock, so the caller runs the function after the lock is released,
// and that function may use the registry itself.
std::any TypeRegistry::Find(std::string_view typeName, std::string_view name) const {
    const std::lock_guard lock(_mutex);
    const auto type = _types.find(typeName);
    if (type == _types.end()) return {};
    const auto member = type->second.find(name);
    return member == type->second.end() ? std::any() : member->second;
}

}  // namespace base
