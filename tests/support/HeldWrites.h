// HeldWrites: holds the file writer's writes, so that a test can act while a content is on its way to the disk.
#pragma once

#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "base/files/FileWriter.h"
#include "base/files/Files.h"

namespace test {

/// Holds every write of a FileWriter at its first step until Release(), and records what each one moved into place.
/// With a `failure`, every write fails with it once released, as on a full disk, and nothing lands.
class HeldWrites {
public:
    explicit HeldWrites(std::errc failure = std::errc()) {
        base::InjectFileFaults([this, failure](base::FileOperation operation, const std::string& path) {
            if (operation == base::FileOperation::Open && path.ends_with(".tmp")) {
                if (!_isHeld.exchange(true)) _held.set_value();
                _released.wait();
            }
            if (operation == base::FileOperation::Move && failure != std::errc()) return failure;
            if (operation == base::FileOperation::Move) {
                const std::lock_guard lock(_mutex);
                _landed.push_back(base::FileNameOf(path.substr(0, path.size() - 4)) + "=" + base::ReadFile(path));
            }
            return std::errc();
        });
    }
    ~HeldWrites() {
        Release();
        base::FileWriter::Shared().Flush(base::kLongestWait);
        base::InjectFileFaults({});
    }

    /// Until the first write has begun.
    void WaitUntilHeld() { _held.get_future().wait(); }
    void Release() {
        if (!std::exchange(_isReleased, true)) _release.set_value();
    }
    std::vector<std::string> Landed() {
        const std::lock_guard lock(_mutex);
        return _landed;
    }

private:
    std::promise<void> _held;
    std::atomic<bool> _isHeld = false;
    std::promise<void> _release;
    std::shared_future<void> _released = _release.get_future().share();
    bool _isReleased = false;
    std::mutex _mutex;
    std::vector<std::string> _landed;
};

}  // namespace test
