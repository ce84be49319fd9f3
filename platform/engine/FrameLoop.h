// The loop that runs an application's frames until it is asked to quit.
#pragma once

namespace engine {

class Application;

/// Makes SIGINT and SIGTERM ask the loop to quit. Call it first of all, so that an early signal also exits cleanly.
void CatchQuitSignals();

/// Ends the loop after the current frame. Any thread.
void RequestQuit();

/// Runs frames at the target frame rate, and sleeps between them.
void RunFrameLoop(Application& application);

}  // namespace engine
