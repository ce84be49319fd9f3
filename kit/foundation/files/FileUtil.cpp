#include "kit/foundation/files/FileUtil.h"

#include "base/files/Files.h"

namespace Qorva::FileUtil {

Result<std::string> RecurseFiles(const std::string& folderPath, const std::optional<base::Regex>& pattern,
                                 const std::function<void(const std::string&)>& action) {
    try {
        for (const auto& file : base::ListFiles(folderPath))
            if (!pattern || pattern->Search(file)) action(base::ReplaceAll(file, "\\", "/"));
        for (const auto& folder : base::ListFolders(folderPath))
            if (auto below = RecurseFiles(folder, pattern, action); !below.IsSuccessful()) return below;
        return {};
    } catch (...) {
        return Failure("Could not recurse files.", {}, {}, std::current_exception());
    }
}

std::string ReadAllBytes(const std::string& path) {
    return base::ReadFile(path);
}

void WriteAllBytes(const std::string& path, std::string_view bytes) {
    base::ReplaceFile(path, bytes);
}

}  // namespace Qorva::FileUtil
