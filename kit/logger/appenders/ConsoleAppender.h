// ConsoleAppender: writes log lines to standard output.
#pragma once

#include "kit/logger/appenders/IAppender.h"

namespace Qorva {

class ConsoleAppender final : public AppenderBase {
public:
    void WriteMessage(const LogMessage& line) override;
};

}  // namespace Qorva
