// TemporaryFolder: a new, empty folder that is deleted with everything in it when this object dies.
#pragma once

#include <string>
#include <string_view>

namespace test {

class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    /// The folder itself, or something in it.
    std::string Path(std::string_view relative = {}) const;

private:
    std::string _path;
};

}  // namespace test
