// Where the kit reports how much it reads from and writes to files. Profiling is switched off in this build: the
// facade reports itself disabled, ignores every registration and has no results. StorageScopeManager is the recorder
// that it would feed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/diagnostics/StorageProfiling.h"

namespace Qorva {

class StorageProfiler {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.Storage.Profiling.StorageProfiler";

    static bool IsEnabled() { return false; }
    static bool TryActivate() { return false; }
    static void RegisterStorageInputTransfer(const std::string& /*filePath*/, std::uint64_t /*bytes*/) {}
    static void RegisterStorageOutputTransfer(const std::string& /*filePath*/, std::uint64_t /*bytes*/) {}
    static std::optional<StorageProfilingResult> GetStorageProfilingResult() { return std::nullopt; }
    static std::optional<ProfilerState> SaveState() { return std::nullopt; }
    static void SetState(const ProfilerState& /*state*/) {}

    // These reach the recorder, making it on first use, unless it has been disposed.
    static void Reset();
    static void Dispose();
};

/// Another front of the switched-off profiler, which nothing uses.
class StorageRegistrationExecutor {
public:
    static bool Activated() { return false; }
    static void Activate() {}
    static void Input(const std::string& /*filePath*/, std::uint64_t /*bytes*/) {}
    static void Output(const std::string& /*filePath*/, std::uint64_t /*bytes*/) {}
};

}  // namespace Qorva
