// Reading a file that the app can do without, should it be damaged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Hands the file's content to `read`, if there is such a file. When it cannot be read, or `read` throws, it is set
/// aside, with an error line that begins with `description`.
void ReadOrSetAside(const std::string& path, std::string_view description,
                    const std::function<void(const std::string& content)>& read);

}  // namespace engine
