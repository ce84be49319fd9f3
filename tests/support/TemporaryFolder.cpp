/*
 * Creates a uniquely named folder in the system's temporary directory, and deletes it afterwards.
 */
#include "tests/support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>

#include "base/files/Files.h"

namespace test {

TemporaryFolder::TemporaryFolder() : _path(std::filesystem::temp_directory_path() / "tumbak-test-XXXXXX") {
    // mkdtemp() replaces the X's in place, so `_path` then names the real folder.
    if (!mkdtemp(_path.data())) throw base::IOException("Could not create " + _path);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string TemporaryFolder::Path(std::string_view relative) const {
    return base::JoinPath(_path, relative);
}

}  // namespace test
