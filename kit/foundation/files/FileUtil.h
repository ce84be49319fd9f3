// The device's files, without going through an IFileSystem.
#pragma once

#include <functional>

#include "base/text/Regex.h"
#include "kit/foundation/results/Result.h"

namespace Qorva::FileUtil {

/// Calls `action` with the path of each file in which `pattern`, if given, is found: first the files of a folder, then
/// those below it. Backslashes in the path become slashes. Any exception ends the walk, and becomes its failure.
Result<std::string> RecurseFiles(const std::string& folderPath, const std::optional<base::Regex>& pattern,
                                 const std::function<void(const std::string&)>& action);

// Failures throw base::IOException.
std::string ReadAllBytes(const std::string& path);
void WriteAllBytes(const std::string& path, std::string_view bytes);

}  // namespace Qorva::FileUtil
