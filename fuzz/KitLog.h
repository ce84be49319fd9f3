// Hands the kit's log lines to an appender that drops them. The console's appender keeps the lines of a thread that no
// frame serves, and no frame ever comes in a fuzz target, so it would hold every line of every run.
#pragma once

#include <memory>

#include "kit/logger/Config.h"
#include "kit/logger/appenders/IAppender.h"

namespace Fuzz {

inline void DropKitLog() {
    struct Drop final : Qorva::IAppender {
        void WriteMessage(const Qorva::LogMessage&) override {}
    };
    [[maybe_unused]] static const bool dropping = [] {
        (void)Qorva::Config::Current();  // Registers the console's appender, which this one then replaces.
        return Qorva::Config::RegisterAppender(Qorva::Config::kConsoleAppenderName, std::make_shared<Drop>());
    }();
}

}  // namespace Fuzz
