// What adds fields to a log entry before it is sent.
#pragma once

#include "kit/foundation/values/PackageInfo.h"
#include "kit/services/log/LogEntry.h"

namespace Qorva::RemoteLog {

/// Called on the logging threads, also on several at once.
class IEntryModifier {
public:
    virtual ~IEntryModifier() = default;

    virtual void Modify(LogFields& entry) = 0;
};

/// Adds the name and the version of the package that the entry's logger belongs to.
class EntryModifierPackageInfo final : public IEntryModifier {
public:
    static constexpr const char* kPackageNameKey = "PackageName";
    static constexpr const char* kPackageVersionKey = "PackageVersion";

    void Modify(LogFields& entry) override;
};

namespace LogNameToPackageInfoCache {

/// The package of the nearest namespace around the logger that has one; else two empty texts.
PackageInfo GetInfo(const std::string& logName);
void Flush();

}  // namespace LogNameToPackageInfoCache
}  // namespace Qorva::RemoteLog
