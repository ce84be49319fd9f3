// PackageInfo: the names and versions of the kit's packages, as they are reported to the services.
#pragma once

#include <span>
#include <string_view>

namespace Qorva {

struct PackageInfo {
    /// In the order in which they are reported.
    static std::span<const PackageInfo> All();
    /// Null when there is no package of exactly that name.
    static const PackageInfo* Find(std::string_view packageName);

    /// Also the dotted namespace of the package's types.
    std::string_view packageName;
    std::string_view packageVersion;
};

}  // namespace Qorva
