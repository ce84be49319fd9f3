// VeskURI: where a file or folder is, as a kind of base folder and a path below it.
#pragma once

#include <string>
#include <string_view>

#include "base/types/EnumNames.h"

namespace VeskEngineCore {

struct VeskURI {
    enum class PathType_t {
        LocalDataPath = 1,
        LocalStreamingAssetsPath = 2,
        /// The only one that can be written on a player's device.
        LocalPersistentDataPath = 3,
        /// There is no base folder: the path is a web address.
        RemoteWebURL = 10
    };

    /// The last part of the path.
    std::string FileName() const;
    /// A rooted path stands alone.
    std::string GetFullPath() const;
    std::string ToString() const { return GetFullPath(); }

    /// The entry of that name in this folder.
    VeskURI operator/(std::string_view name) const;
    bool operator==(const VeskURI&) const = default;

    PathType_t PathType;
    std::string Path;
};

constexpr auto EnumNames(VeskURI::PathType_t) {
    using enum VeskURI::PathType_t;
    return base::NameTable<VeskURI::PathType_t>({{LocalDataPath, "LocalDataPath"},
                                                 {LocalStreamingAssetsPath, "LocalStreamingAssetsPath"},
                                                 {LocalPersistentDataPath, "LocalPersistentDataPath"},
                                                 {RemoteWebURL, "RemoteWebURL"}});
}

}  // namespace VeskEngineCore
