/*
 * Reads and saves files so that a failure becomes a console error instead of an exception for the
 * caller, and moves an unreadable file out of the way.
 */
#include "platform/engine/storage/DamagedFile.h"

#include "base/files/FileWriter.h"
#include "base/files/Files.h"
#include "base/text/Format.h"
#include "platform/engine/Console.h"

namespace engine {

void ReadOrSetAside(const std::string& path, std::string_view description,
                    const std::function<void(const std::string& content)>& read) {
    // A missing file is no error; `read` is simply not called.
    if (!base::FileExists(path)) return;
    try {
        // Parsing happens inside the try as well, so content that `read` rejects with a
        // base::Exception counts as damage like a failed read.
        read(base::ReadFile(path));
    } catch (const base::Exception& error) {
        // Setting the file aside may fail too, and that exception must not reach the caller.
        RunLogged([&] {
            Console::Error(base::Format("{0} could not be read. The file was set aside as '{1}'. {2}", description,
                                        base::SetFileAside(path), error.Message()));
        });
    }
}

void SaveInBackground(const std::string& path, std::string content, std::string_view description,
                      base::FilePrivacy privacy) {
    // The description is copied into the callback, since the text behind the view may be gone when
    // the save finishes.
    base::FileWriter::Shared()
        .Replace(path, std::move(content), privacy)
        .OnDone([description = std::string(description)](const base::Task<void>& saved) {
            if (const auto failure = saved.Error())
                Console::Error(base::Format("{0} could not be saved. {1}", description, failure));
        });
}

}  // namespace engine
