#include "platform/backend/RecordFile.h"

#include "base/files/Files.h"

namespace backend {

void RecordFile::Append(std::string_view lines) {
    if (lines.empty()) return;
    base::CreateFolder(base::FolderOf(_path));
    base::File file(_path, base::FileMode::Append, base::FileAccess::ReadWrite, base::FilePrivacy::OwnerOnly);

    if (const std::int64_t size = file.Size(); size > 0) {
        if (size + std::ssize(lines) >= _maxSize) {
            base::MovePath(_path, _path + ".old");
            return Append(lines);
        }
        file.Seek(size - 1);
        if (file.Read(1) != "\n") file.Write("\n");  // A line that was cut short must not spoil the next one.
    }
    file.Write(lines);
}

}  // namespace backend
