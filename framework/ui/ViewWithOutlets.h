// ViewWithOutlets: gives access by name to some of the objects of a view.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/scene/GameObject.h"

namespace VeskEngineCore {

class ViewWithOutlets final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "VeskEngineCore.Common.ViewWithOutlets";

    struct NamedOutlet {
        std::string Name;
        engine::Handle<engine::GameObject> Outlet;
    };

    /// Throws base::ArgumentException for a name that is used twice.
    explicit ViewWithOutlets(const std::vector<NamedOutlet>& namedOutlets);

    /// Null when there is none.
    engine::GameObject* GetNamedOutlet(const std::string& outletName) const;

private:
    std::map<std::string, engine::Handle<engine::GameObject>> _namedOutletsByName;
};

}  // namespace VeskEngineCore
