// The trace line of a typed track call, as the queue and the wire client write it.
#pragma once

#include "kit/services/track/TrackCallArgs.h"

namespace Qorva::Track {

/// "<operation> called.", or for the calls that an argument tells apart, a line naming it. The two services differ in
/// two lines: the queue also names the number of friends, and writes the preinstall send key with a small k.
/// `TLog` is the caller's logger; the texts are built only when the line is written.
template <typename TLog, typename TArgs>
void TraceTypedCall(const TArgs& call, bool isQueue) {
    if constexpr (std::is_same_v<TArgs, CountArgs>)
        TLog::Trace("LogCount called for counter {0}.", call.counter);
    else if constexpr (std::is_same_v<TArgs, PerfArgs>)
        TLog::Trace("LogPerf called with metric: {0}, value: {1}.", call.metric, call.value);
    else if constexpr (std::is_same_v<TArgs, LanguageArgs>)
        TLog::Trace("LogLanguage called with language {0}.", call.language);
    else if constexpr (std::is_same_v<TArgs, NumFriendsArgs>) {
        if (isQueue)
            TLog::Trace("LogNumFriends called with metric {0}, numFriends {1}.", call.metric, call.numFriends);
        else
            TLog::Trace("LogNumFriends called with metric {0}.", call.metric);
    } else if constexpr (std::is_same_v<TArgs, AppFriendArgs>)
        TLog::Trace("LogAppFriend called with action {0}.", call.action);
    else if constexpr (std::is_same_v<TArgs, MilestoneArgs>)
        TLog::Trace("LogMilestone called with milestone: {0}, value: {1}", call.milestone, call.value);
    else if constexpr (std::is_same_v<TArgs, LevelArgs>)
        TLog::Trace("LogLevel called with level: {0}", call.level);
    else if constexpr (std::is_same_v<TArgs, PreinstallSendkeyArgs>)
        TLog::Trace(isQueue ? "LogPreInstallSendkey called." : "LogPreInstallSendKey called.");
    else
        TLog::Trace("{0} called.", [] { return TArgs::kApi.OperationName(); });
}

}  // namespace Qorva::Track
