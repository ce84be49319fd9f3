/*
 * Checks a location against the access rules before opening a stream for it. The synchronous and
 * the asynchronous way share CheckParameters(), for writes and empty paths; the synchronous one
 * adds a check that holds for reads as well.
 */
#include "framework/data/files/FileLoader.h"

#include "framework/logging/Assertions.h"
#include "framework/logging/DebugLog.h"
#include "platform/engine/SystemInfo.h"

namespace VeskEngineCore::FileLoader {
namespace {

// The persistent-data folder passes everywhere, other locations only in the editor.
void VerifyPersistentOrInEditor(const VeskURI& uri, const char* message) {
    if (uri.PathType != VeskURI::PathType_t::LocalPersistentDataPath)
        Assertions::Verify(engine::SystemInfo::Get().isEditor, message + uri.GetFullPath());
}

bool CheckParameters(const VeskURI& uri, base::FileAccess access) {
    if (access != base::FileAccess::Read)
        VerifyPersistentOrInEditor(uri, "Writes disallowed on this uri-type if not runnign in engine-editor. Uri: ");

    if (!uri.GetFullPath().empty()) return true;
    DebugLog::LogError("File path empty");
    return false;
}

}  // namespace

// False stands for an empty path; a forbidden location fails in Assertions::Verify() instead.
bool CheckSyncAccess(const VeskURI& uri, base::FileAccess access) {
    if (!CheckParameters(uri, access)) return false;
    // A read from LocalStreamingAssetsPath passes CheckParameters() but fails here on a device,
    // where it has to go through GetFileStreamAsync().
    VerifyPersistentOrInEditor(
        uri, "Synchronous loads on this uri-type are only supported in the engine-editor at this point, uri: ");
    return true;
}

std::unique_ptr<Stream> GetFileStreamSync(const VeskURI& uri, base::FileMode mode, base::FileAccess access) {
    if (!CheckSyncAccess(uri, access)) return nullptr;
    return std::make_unique<FileStream>(uri.GetFullPath(), mode, access);
}

std::shared_ptr<FileLoadRequest> GetFileStreamAsync(const VeskURI& uri, base::FileMode mode, base::FileAccess access) {
    if (!CheckParameters(uri, access)) return nullptr;
    return std::make_shared<FileLoadRequest>(uri.GetFullPath(), mode, access);
}

}  // namespace VeskEngineCore::FileLoader
