#include "platform/engine/storage/DamagedFile.h"

#include "base/files/Files.h"
#include "base/text/Format.h"
#include "platform/engine/Console.h"

namespace engine {

void ReadOrSetAside(const std::string& path, std::string_view description,
                    const std::function<void(const std::string& content)>& read) {
    if (!base::FileExists(path)) return;
    try {
        read(base::ReadFile(path));
    } catch (const base::Exception& error) {
        RunLogged([&] {
            Console::Error(base::Format("{0} could not be read. The file was set aside as '{1}'. {2}", description,
                                        base::SetFileAside(path), error.Message()));
        });
    }
}

}  // namespace engine
