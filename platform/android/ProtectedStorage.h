// ProtectedStorage: keeps small values, such as stored accounts and sign-on tokens, encrypted at rest.
//
// A value is sealed with AES-256-GCM under a random key that lives in a file of its own, readable by its owner alone
// (mode 0600). This keeps the secrets out of the settings file, its backups and whatever copies them elsewhere, and any
// change to a sealed value is found. It does not protect against someone who can read the key file: a process of the
// same user, or the machine's administrator.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors/Exception.h"

namespace android {

/// For a sealed value that cannot be opened: changed, cut off, or sealed under a key that is lost.
using ProtectedValueException = base::NamedException<"ProtectedValueException">;

/// Usable from any thread.
class ProtectedStorage {
public:
    /// That of the process, whose key file is "protected-storage.key" in the persistent-data folder.
    static ProtectedStorage& Current();

    /// The key file is read, or made, at the first Seal() or Open().
    explicit ProtectedStorage(std::string keyPath);

    /// A text that begins with kSealedMark. Throws base::IOException when the key cannot be kept.
    std::string Seal(std::string_view plain);
    /// The plain text of a sealed value. A value without the mark, as earlier versions kept in the clear, is returned
    /// as it stands. Throws ProtectedValueException for a sealed value that cannot be opened.
    std::string Open(std::string_view stored);

    static bool IsSealed(std::string_view stored) { return stored.starts_with(kSealedMark); }

    static constexpr std::string_view kSealedMark = "sealed1:";

private:
    /// A key file of the wrong size is set aside, and a new key made: what was sealed under the old one is lost.
    const std::string& Key();

    std::mutex _mutex;
    std::string _keyPath;
    std::optional<std::string> _key;
};

}  // namespace android
