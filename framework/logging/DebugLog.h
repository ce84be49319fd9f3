// DebugLog: the log of the framework and the game. Only errors are printed. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/logging/LogColor.h"
#include "framework/utils/Tuples.h"

namespace VeskEngineCore {

/// The framework's channels, which are registered and enabled from the start.
namespace LogChannels {
inline constexpr std::string_view LOG_DISPLAY = "Log Display";
inline constexpr std::string_view UI_BETTER_SCROLL = "UI BetterScroll";
inline constexpr std::string_view START_UP = "Start Up";
inline constexpr std::string_view APP_STRINGS = "App Strings";
inline constexpr std::string_view DATA_MODELS = "Data Models";
inline constexpr std::string_view USER_DATA_MODELS = "User Data Models";
}  // namespace LogChannels

namespace DebugLog {

/// A channel's name, and whether it is enabled.
using Channel = Pair<std::string, bool>;
/// Accepted everywhere and shown nowhere: the console has no colours.
using Color = std::optional<LogColor>;

/// What stands in front of every line.
void SetGlobalPrefix(std::string globalPrefix);

// These two add a channel that is new.
void RegisterLogChannels(const std::vector<Channel>& logChannels);
void SetLogChannelEnabled(std::string_view logChannel, bool enabled);
/// In the order of registration.
std::vector<Channel> GetLogChannels();

void LogError(std::string_view message, Color color = {});
/// Prints nothing on a channel that is disabled or was never registered. An empty channel always prints.
void LogError(std::string_view logChannel, std::string_view message, Color color = {});

// The lower levels are compiled out.
inline void LogInfo(std::string_view /*message*/, Color = {}) {}
inline void LogInfo(std::string_view /*logChannel*/, std::string_view /*message*/, Color = {}) {}
inline void LogWarning(std::string_view /*message*/, Color = {}) {}
inline void LogWarning(std::string_view /*logChannel*/, std::string_view /*message*/, Color = {}) {}
void PrintObject(std::string_view /*objName*/, const auto& /*obj*/, Color = {}) {}
inline void PrintCodePosition(Color = {}) {}

}  // namespace DebugLog
}  // namespace VeskEngineCore
