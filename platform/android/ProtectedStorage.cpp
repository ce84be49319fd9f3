#include "platform/android/ProtectedStorage.h"

#include "base/crypto/Sealing.h"
#include "base/files/FileWriter.h"
#include "base/files/Files.h"
#include "base/process/Global.h"
#include "base/text/Strings.h"
#include "platform/engine/Application.h"
#include "platform/engine/storage/DamagedFile.h"

namespace android {
namespace {

std::optional<std::string> FromHex(std::string_view hex) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

struct CurrentStorage {
    ProtectedStorage storage{base::JoinPath(engine::Application::Folders().persistentData, "protected-storage.key")};
};

}  // namespace

ProtectedStorage& ProtectedStorage::Current() {
    return base::Global<CurrentStorage>().storage;
}

ProtectedStorage::ProtectedStorage(std::string keyPath) : _keyPath(std::move(keyPath)) {}

std::string ProtectedStorage::Seal(std::string_view plain) {
    const std::lock_guard lock(_mutex);
    return std::string(kSealedMark) + base::ToHex(base::Seal(Key(), plain));
}

std::string ProtectedStorage::Open(std::string_view stored) {
    if (!IsSealed(stored)) return std::string(stored);
    const auto sealed = FromHex(stored.substr(kSealedMark.size()));
    if (!sealed) throw ProtectedValueException("The protected value is damaged.");
    const std::lock_guard lock(_mutex);
    auto plain = base::Open(Key(), *sealed);
    if (!plain) throw ProtectedValueException("The protected value cannot be opened.");
    return std::move(*plain);
}

const std::string& ProtectedStorage::Key() {
    if (_key) return *_key;
    engine::ReadOrSetAside(_keyPath, "The key of the protected values", [&](const std::string& key) {
        if (key.size() != base::kSealKeySize) throw base::Exception("It is not a key of the right size.");
        _key = key;
    });
    if (_key) return *_key;
    std::string key = base::RandomBytes(base::kSealKeySize);
    base::CreateFolder(base::FolderOf(_keyPath));
    // Waited for, once for the device: one of the two files for which the main thread waits on the disk. A value
    // sealed under a key that never reached the disk is lost at the next start, so a key that cannot be kept seals
    // nothing, and no file of sealed values can land before it, not even one that is written at once.
    base::FileWriter::Shared().ReplaceNow(_keyPath, key, base::FilePrivacy::OwnerOnly);
    return _key.emplace(std::move(key));
}

}  // namespace android
