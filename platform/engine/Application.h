// Application: the running app. It holds the data folder, and turns the frames.
#pragma once

#include <string>

#include "base/events/Event.h"
#include "base/files/File.h"
#include "platform/engine/storage/KeyValueStore.h"

namespace engine {

struct AppFolders {
    /// The app's own read-only files: the resources.
    std::string data;
    /// Read-only files that are read by their file names.
    std::string streamingAssets;
    /// Everything that the app keeps between runs.
    std::string persistentData;
};

/// Where the engine's other systems hook into a frame. A frame runs, in this order:
///   posted actions and due delays, Input, Start() of new components, Update(), routines, Animation, Tweens,
///   LateUpdate(), deferred destruction, Layout, Render, end-of-frame routines, and the saving of the key-value store.
enum class FramePhase { Input, Animation, Tweens, Layout, Render };

/// One per process, made on the thread that becomes the main thread.
class Application {
public:
    /// Throws base::IOException when the persistent-data folder cannot be made, or another copy of the app uses it.
    explicit Application(AppFolders folders);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    /// Pauses the app, destroys its scenes, saves the key-value store and waits, as long as
    /// KeyValueStore::kLongestSave, until base::FileWriter::Shared() has written what was handed to it.
    ~Application();

    /// An exception from a callback or a routine is logged, and the frame goes on. While paused, this only saves
    /// what other threads have put into the key-value store.
    void RunFrame();
    /// On a change, tells the components. Pausing then saves the key-value store and waits, as the destructor does, for
    /// every file handed to the writer: the app may never come back.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    // These two may be used from any thread, and stay valid until the globals are reset. Before there was an
    // application they throw base::InvalidOperationException.
    static const AppFolders& Folders();
    static KeyValueStore& Preferences();

    static base::Event<>& On(FramePhase phase);
    /// Raised on the main thread when the system warns that memory is short.
    static base::Event<>& LowMemory();

private:
    bool _paused = false;
};

}  // namespace engine
