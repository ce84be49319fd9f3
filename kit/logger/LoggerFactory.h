// Where loggers come from.
#pragma once

#include <memory>

#include "kit/logger/LoggerBase.h"

namespace Qorva {

class LoggerFactoryBase {
public:
    virtual ~LoggerFactoryBase() = default;

    virtual std::shared_ptr<LoggerBase> ForName(std::string_view name) = 0;
    virtual void Dispose() {}

    template <base::NamedType T>
    std::shared_ptr<LoggerBase> ForType() {
        return ForName(T::kTypeName);
    }
};

/// Makes a new Logger on every call.
class LoggerFactoryQLogger final : public LoggerFactoryBase {
public:
    std::shared_ptr<LoggerBase> ForName(std::string_view name) override;
};

/// Holds the one factory of the process. Usable from any thread.
class LoggerFactory {
public:
    static constexpr std::string_view kTypeName = "Qorva.Core.QLogger.LoggerFactory";

    /// A LoggerFactoryQLogger, unless another was set.
    static std::shared_ptr<LoggerFactoryBase> Instance();
    /// Replacing a factory works, and is logged as an error: the loggers it has made stay in use.
    static void SetInstance(std::shared_ptr<LoggerFactoryBase> factory);
    /// Disposes and forgets the factory.
    static void Dispose();
};

}  // namespace Qorva
