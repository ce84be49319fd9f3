/*
 * Turns a kind of base folder and a path into a full path, and derives names and entries from the
 * path part.
 */
#include "framework/data/files/VeskURI.h"

#include "base/files/Files.h"
#include "platform/engine/Application.h"

namespace VeskEngineCore {

std::string VeskURI::FileName() const {
    return base::FileNameOf(Path);
}

std::string VeskURI::GetFullPath() const {
    const engine::AppFolders& folders = engine::Application::Folders();
    switch (PathType) {
        case PathType_t::LocalDataPath: return base::JoinPath(folders.data, Path);
        case PathType_t::LocalStreamingAssetsPath: return base::JoinPath(folders.streamingAssets, Path);
        case PathType_t::LocalPersistentDataPath: return base::JoinPath(folders.persistentData, Path);
        case PathType_t::RemoteWebURL: break;
    }
    // A web address gets no folder in front.
    return Path;
}

VeskURI VeskURI::operator/(std::string_view name) const {
    // The kind stays the same, so an entry remains below its directory's base folder.
    return {PathType, base::JoinPath(Path, name)};
}

}  // namespace VeskEngineCore
