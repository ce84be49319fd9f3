#include "kit/logger/appenders/EngineConsoleAppender.h"

#include "platform/engine/Console.h"
#include "platform/engine/scene/GameObject.h"

namespace Qorva {
namespace {

engine::LogType ConsoleTypeOf(LogLevel level) {
    if (level == LogLevel::Error) return engine::LogType::Error;
    return level == LogLevel::Warn ? engine::LogType::Warning : engine::LogType::Log;
}

void WriteToConsole(const LogMessage& line) {
    const std::string origin(EngineConsoleAppender::kTypeName);
    const std::string text = line.Headline(line.timeOccurred.ToLocalTime().ToString("yyyy-MM-dd HH:mm:ss.fffffffzzz"));
    engine::Console::Write({ConsoleTypeOf(line.level), line.exception ? text + " - with exception:" : text, origin});
    if (line.exception) engine::Console::Write({engine::LogType::Exception, line.ExceptionText(), origin});
}

}  // namespace

class EngineConsoleAppender::Queue {
public:
    /// False when nobody would take it out again.
    bool TryAdd(const LogMessage& line) {
        const std::lock_guard lock(_mutex);
        if (!_closed) _lines.push_back(line);
        return !_closed;
    }

    void WriteAllMessages() {
        std::unique_lock lock(_mutex);
        const auto lines = std::exchange(_lines, {});
        lock.unlock();
        for (const LogMessage& line : lines) WriteToConsole(line);
    }

    void Close() {
        std::unique_lock lock(_mutex);
        _closed = true;
        lock.unlock();
        WriteAllMessages();
    }

private:
    std::mutex _mutex;
    std::vector<LogMessage> _lines;
    bool _closed = false;
};

class EngineConsoleAppender::QLoggerDispatcherScript final : public engine::Component {
public:
    /// Closes the queue when its last holder dies: the script, or the action that never got to create one.
    struct Duty {
        explicit Duty(std::weak_ptr<Queue> served) : queue(std::move(served)) {}
        ~Duty() {
            if (const auto held = queue.lock()) held->Close();
        }

        const std::weak_ptr<Queue> queue;
    };

    explicit QLoggerDispatcherScript(std::shared_ptr<Duty> duty) : _duty(std::move(duty)) {}

private:
    void Update() override {
        if (const auto queue = _duty->queue.lock())
            queue->WriteAllMessages();
        else
            engine::Destroy(GetGameObject());
    }

    void OnApplicationPause(bool) override { Update(); }
    void OnDestroy() override { _duty.reset(); }

    std::shared_ptr<Duty> _duty;
};

EngineConsoleAppender::EngineConsoleAppender() : _queue(std::make_shared<Queue>()) {
    engine::MainThread::Invoke([duty = std::make_shared<QLoggerDispatcherScript::Duty>(_queue)] {
        auto& object = engine::GameObject::Create("Engine QLogger Dispatcher");
        object.KeepAcrossLoads();
        object.AddComponent<QLoggerDispatcherScript>(duty);
    });
}

EngineConsoleAppender::~EngineConsoleAppender() {
    _queue->Close();
}

void EngineConsoleAppender::WriteMessage(const LogMessage& line) {
    // Once the dispatcher object is gone, the plain rule drops the line. The console may be written from any thread,
    // and what is logged after the scene has ended, such as the failure of a last write as the app quits, would be
    // lost without a trace: such a line is written at once, on the caller's thread.
    if (engine::MainThread::IsCurrent() || !_queue->TryAdd(line)) WriteToConsole(line);
}

void EngineConsoleAppender::ProcessLoggedMessages() {
    if (engine::MainThread::IsCurrent()) _queue->WriteAllMessages();
}

void EngineConsoleAppender::WriteWaitingLines() {
    _queue->WriteAllMessages();
}

}  // namespace Qorva
