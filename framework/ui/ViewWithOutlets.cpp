/*
 * Builds a map from names to objects once, at construction, so that a lookup is a map search and
 * an unknown name costs a warning and a null.
 */
#include "framework/ui/ViewWithOutlets.h"

#include "framework/logging/DebugLog.h"

namespace VeskEngineCore {

ViewWithOutlets::ViewWithOutlets(const std::vector<NamedOutlet>& namedOutlets) {
    for (const auto& [name, outlet] : namedOutlets)
        if (!_namedOutletsByName.emplace(name, outlet).second)
            throw base::ArgumentException("There are two outlets named '" + name + "'.");
}

engine::GameObject* ViewWithOutlets::GetNamedOutlet(const std::string& outletName) const {
    // A known name gives what its handle holds, without a warning even when that is null.
    if (const auto entry = _namedOutletsByName.find(outletName); entry != _namedOutletsByName.end())
        return entry->second.Get();
    DebugLog::LogWarning("No named outlet for name: " + outletName);
    return nullptr;
}

}  // namespace VeskEngineCore
