// The loop that runs an application's frames in a window, until it is asked to quit.
#pragma once

namespace engine {

class Application;
class Window;

/// Makes SIGINT and SIGTERM ask the loop to quit. Call it first of all, so that an early signal also exits cleanly.
void CatchQuitSignals();

/// Runs frames at the target frame rate, and sleeps between them. While the window is minimised, the app is paused.
void RunFrameLoop(Application& application, Window& window);

}  // namespace engine
