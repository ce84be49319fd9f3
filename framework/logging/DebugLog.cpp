/*
 * Keeps one shared LogState, with the line prefix and the channel switches, and prints errors to
 * the engine console. Setters and LogError reach it through State(), so a change applies from the
 * next message on.
 */
#include "framework/logging/DebugLog.h"

#include "base/process/Global.h"
#include "base/values/OrderedMap.h"
#include "platform/engine/Console.h"

namespace VeskEngineCore::DebugLog {
namespace {

struct LogState {
    // The built-in channels are set first and therefore lead the list that GetLogChannels returns.
    LogState() {
        using namespace LogChannels;
        for (const auto name : {LOG_DISPLAY, UI_BETTER_SCROLL, START_UP, APP_STRINGS, DATA_MODELS, USER_DATA_MODELS})
            channels.Set(std::string(name), true);
    }

    bool Prints(std::string_view channel) const {
        // Find gives null for a name that was never set, so the pointer is tested before it is
        // read.
        const bool* enabled = channels.Find(channel);
        return channel.empty() || (enabled && *enabled);
    }

    std::string prefix;
    base::OrderedMap<std::string, bool> channels;
};

LogState& State() {
    return base::Global<LogState>();
}

}  // namespace

void SetGlobalPrefix(std::string globalPrefix) {
    State().prefix = std::move(globalPrefix);
}

void RegisterLogChannels(const std::vector<Channel>& logChannels) {
    for (const auto& [name, enabled] : logChannels) SetLogChannelEnabled(name, enabled);
}

void SetLogChannelEnabled(std::string_view logChannel, bool enabled) {
    State().channels.Set(std::string(logChannel), enabled);
}

std::vector<Channel> GetLogChannels() {
    std::vector<Channel> channels;
    for (const auto& [name, enabled] : State().channels) channels.push_back({name, enabled});
    return channels;
}

void LogError(std::string_view message, Color color) {
    // The empty channel makes this overload print whatever the switches say.
    LogError("", message, color);
}

void LogError(std::string_view logChannel, std::string_view message, Color) {
    if (State().Prints(logChannel)) engine::Console::Error(State().prefix + std::string(message));
}

}  // namespace VeskEngineCore::DebugLog
