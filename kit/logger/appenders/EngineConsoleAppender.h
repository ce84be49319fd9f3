// EngineConsoleAppender: writes log lines to the engine's console, on the main thread.
#pragma once

#include <memory>

#include "kit/logger/appenders/IAppender.h"

namespace Qorva {

/// A line from the main thread is written at once; one from another thread waits for the next frame, in which a
/// scene object of the appender's own writes it. Once that object is gone, as when the app quits, nothing waits.
class EngineConsoleAppender final : public AppenderBase {
public:
    /// Also the origin of its console lines.
    static constexpr std::string_view kTypeName = "Qorva.Core.QLogger.EngineConsoleAppender";

    /// On any thread. Makes the dispatcher object, on the main thread.
    EngineConsoleAppender();
    /// Writes what is still waiting.
    ~EngineConsoleAppender() override;

    void WriteMessage(const LogMessage& line) override;
    /// Does nothing off the engine thread that the dispatcher object recorded, or the main thread until it has.
    void ProcessLoggedMessages() override;
    /// Writes what waits, on the calling thread: for a process that ends before the next frame.
    void WriteWaitingLines();
    /// Makes the dispatcher object again when it has been destroyed. Until then a line from another thread is written
    /// at once, on that thread.
    void ValidateScriptObject();

private:
    class Queue;
    class QLoggerDispatcherScript;

    std::shared_ptr<Queue> _queue;
};

}  // namespace Qorva
