// FileLoader: opens streams, by the rules on which locations may be read and written.
//
// On a player's device only the persistent-data folder may be written, or opened synchronously; anything else fails
// through Assertions::Verify(). An empty path is logged, and gives null or false.
#pragma once

#include <memory>

#include "framework/data/files/FileLoadRequest.h"
#include "framework/data/files/VeskURI.h"

namespace VeskEngineCore::FileLoader {

/// Whether the location may be opened synchronously with that access.
bool CheckSyncAccess(const VeskURI& uri, base::FileAccess access);

/// Throws base::IOException when the file cannot be opened.
std::unique_ptr<Stream> GetFileStreamSync(const VeskURI& uri, base::FileMode mode, base::FileAccess access);

/// A request that has not been started yet.
std::shared_ptr<FileLoadRequest> GetFileStreamAsync(const VeskURI& uri, base::FileMode mode, base::FileAccess access);

}  // namespace VeskEngineCore::FileLoader
