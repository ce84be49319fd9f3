#include "kit/logger/appenders/EngineConsoleAppender.h"

#include <atomic>
#include <thread>

#include "platform/engine/Console.h"
#include "platform/engine/MainThread.h"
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

/// What the dispatcher object and the appender share: the lines that wait for a frame, and the engine thread.
class EngineConsoleAppender::Queue {
public:
    /// The thread of the frames, recorded by the dispatcher object as it is made; none before.
    std::thread::id EngineThread() const { return _engineThread.load(); }
    /// Until the dispatcher object has recorded it, as when the appender was made on another thread and the object
    /// waits for the next frame, the main thread stands for it: its lines are written at once, as later ones are.
    bool IsEngineThread() const {
        const std::thread::id engineThread = EngineThread();
        return engineThread == std::thread::id() ? engine::MainThread::IsCurrent()
                                                 : engineThread == std::this_thread::get_id();
    }
    /// True records the calling thread, false forgets it.
    void SetIsEngineThread(bool isEngineThread) {
        _engineThread = isEngineThread ? std::this_thread::get_id() : std::thread::id();
    }

    /// On the engine thread the line is written at once, elsewhere at the next frame. Once the dispatcher object is
    /// gone, the plain rule drops the line. The console may be written from any thread, and what is logged after the
    /// scene has ended, such as the failure of a last write as the app quits, would be lost without a trace: such a
    /// line is written at once, on the caller's thread.
    void AddLogMessage(const LogMessage& line) {
        if (IsEngineThread() || !TryAdd(line)) WriteToConsole(line);
    }

    void WriteAllMessages() {
        std::unique_lock lock(_mutex);
        const auto lines = std::exchange(_lines, {});
        lock.unlock();
        for (const LogMessage& line : lines) WriteToConsole(line);
    }

    /// Whether a dispatcher object is to be made: it is once the last one has gone, or before the first.
    bool Reopen() {
        const std::lock_guard lock(_mutex);
        return std::exchange(_closed, false);
    }

    void Close() {
        std::unique_lock lock(_mutex);
        _closed = true;
        lock.unlock();
        WriteAllMessages();
    }

private:
    /// False when nobody would take it out again.
    bool TryAdd(const LogMessage& line) {
        const std::lock_guard lock(_mutex);
        if (!_closed) _lines.push_back(line);
        return !_closed;
    }

    std::mutex _mutex;
    std::vector<LogMessage> _lines;
    bool _closed = true;
    std::atomic<std::thread::id> _engineThread;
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
    ValidateScriptObject();
}

void EngineConsoleAppender::ValidateScriptObject() {
    if (!_queue->Reopen()) return;  // The object is there, or on its way.
    engine::MainThread::Invoke([duty = std::make_shared<QLoggerDispatcherScript::Duty>(_queue)] {
        auto& object = engine::GameObject::Create("Engine QLogger Dispatcher");
        object.KeepAcrossLoads();
        object.AddComponent<QLoggerDispatcherScript>(duty);
        if (const auto queue = duty->queue.lock()) queue->SetIsEngineThread(true);
    });
}

EngineConsoleAppender::~EngineConsoleAppender() {
    _queue->Close();
}

void EngineConsoleAppender::WriteMessage(const LogMessage& line) {
    _queue->AddLogMessage(line);
}

void EngineConsoleAppender::ProcessLoggedMessages() {
    if (_queue->IsEngineThread()) _queue->WriteAllMessages();
}

void EngineConsoleAppender::WriteWaitingLines() {
    _queue->WriteAllMessages();
}

}  // namespace Qorva
