// Asking the app to quit. Any thread, and also a signal handler.
#pragma once

namespace engine {

/// Ends the frame loop after the current frame.
void RequestQuit();

/// Whether that was asked for since the last call.
bool TakeQuitRequest();

}  // namespace engine
