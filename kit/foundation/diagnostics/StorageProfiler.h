// Where the kit reports how much it reads from and writes to files. Profiling is switched off in this build.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Qorva {

class StorageProfiler {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.Util.Storage.Profiling.StorageProfiler";

    static bool IsEnabled() { return false; }
    static void RegisterStorageInputTransfer(const std::string& /*filePath*/, std::uint64_t /*bytes*/) {}
    static void RegisterStorageOutputTransfer(const std::string& /*filePath*/, std::uint64_t /*bytes*/) {}
};

}  // namespace Qorva
