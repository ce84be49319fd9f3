// Reading a file that the app can do without, should it be damaged, and writing one without waiting for the disk.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/files/File.h"

namespace engine {

/// Hands the file's content to `read`, if there is such a file. When it cannot be read, or `read` throws, it is set
/// aside, with an error line that begins with `description`.
void ReadOrSetAside(const std::string& path, std::string_view description,
                    const std::function<void(const std::string& content)>& read);

/// Hands the content to base::FileWriter::Shared(), and returns at once. A failure to write it, which leaves the old
/// file, is logged with an error line that begins with `description`.
void SaveInBackground(const std::string& path, std::string content, std::string_view description,
                      base::FilePrivacy privacy = base::FilePrivacy::Normal);

}  // namespace engine
