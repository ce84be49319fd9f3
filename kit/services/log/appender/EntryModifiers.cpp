/*
 * Finds the package a logger belongs to and writes it into the entry. The modifier reads the
 * logger's name from the entry and asks a process-wide cache, which runs the namespace search for
 * names it does not hold.
 */
#include "kit/services/log/appender/EntryModifiers.h"

#include "base/process/Global.h"
#include "kit/foundation/collections/AutoCache.h"

namespace Qorva::RemoteLog {
namespace {

PackageInfo FindPackage(std::string_view name) {
    // For "A.B.C" this tries "A.B" and then "A". The full name itself is not tried, and a name
    // without a dot gives an empty package.
    for (auto dot = name.rfind('.'); dot != std::string_view::npos; dot = name.rfind('.')) {
        name = name.substr(0, dot);
        if (const PackageInfo* package = PackageInfo::Find(name)) return *package;
    }
    return {};
}

struct PackageCache : AutoCache<std::string, PackageInfo> {
    static constexpr int kCapacity = 1000;

    PackageCache() : AutoCache(FindPackage, kCapacity) {}
};

}  // namespace

void EntryModifierPackageInfo::Modify(LogFields& entry) {
    const auto* logName = entry.Find("logName");
    if (IsNullOrEmpty(logName)) return;
    const PackageInfo package = LogNameToPackageInfoCache::GetInfo(**logName);
    if (package.packageName.empty()) return;
    entry.Set(kPackageNameKey, std::string(package.packageName));
    if (!package.packageVersion.empty()) entry.Set(kPackageVersionKey, std::string(package.packageVersion));
}

PackageInfo LogNameToPackageInfoCache::GetInfo(const std::string& logName) {
    return base::Global<PackageCache>().GetOrCache(logName);
}

void LogNameToPackageInfoCache::Flush() {
    base::Global<PackageCache>().Flush();
}

}  // namespace Qorva::RemoteLog
