/*
 * Keeps the app's folders, lock, preferences and frame events in one process-wide state, and
 * drives the other systems from it. The constructor fills that state before it adopts the main
 * thread and starts the clock; RunFrame then turns one frame per call. Pausing and destruction
 * both end by saving the preferences and flushing the file writer, in that order, so that the
 * flush covers the save.
 */
#include "platform/engine/Application.h"

#include <map>
#include <optional>

#include "base/files/FileWriter.h"
#include "base/files/Files.h"
#include "base/process/Global.h"
#include "platform/engine/Console.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/World.h"

namespace engine {
namespace {

// The lock belongs to the returned file object and lasts as long as it does. The file itself stays
// in the folder; its mere existence blocks nobody.
base::File LockDataFolder(const std::string& folder) {
    base::CreateFolder(folder);
    base::File lock(base::JoinPath(folder, "lock"), base::FileMode::OpenOrCreate, base::FileAccess::ReadWrite);
    if (!lock.TryLock())
        throw base::IOException("Another copy of the app is already running on '" + folder + "'.",
                                std::errc::device_or_resource_busy);
    return lock;
}

// The order of the members matters: `folders` is filled first because the other two read it, and
// the lock is taken before the preferences are opened.
struct AppData {
    explicit AppData(AppFolders appFolders)
        : folders(std::move(appFolders)),
          instanceLock(LockDataFolder(folders.persistentData)),
          preferences(base::JoinPath(folders.persistentData, "preferences.json")) {}

    AppFolders folders;
    base::File instanceLock;  // Held until the last global that may write to the folder is gone.
    KeyValueStore preferences;
};

struct ApplicationState {
    std::optional<AppData> data;
    // A map does not move its elements, so a reference from On() stays valid when other phases are
    // added.
    std::map<FramePhase, base::Event<>> phases;
    base::Event<> lowMemory;
};

AppData& Data() {
    auto& data = base::Global<ApplicationState>().data;
    if (!data) throw base::InvalidOperationException("The application has not been started.");
    return *data;
}

void Run(FramePhase phase) {
    Application::On(phase).RaiseGuarded(Console::Exception);
}

}  // namespace

Application::Application(AppFolders folders) {
    base::SetUnobservedFaultFallback(Console::Exception);
    // Throws when the folder is taken, before this thread becomes the main thread.
    base::Global<ApplicationState>().data.emplace(std::move(folders));
    MainThread::Adopt();
    Time::Start();
}

Application::~Application() {
    SetPaused(true);
    // Components may still change preferences or post work while they are destroyed. Hence the
    // pending work is dropped after this, and the preferences are saved again although pausing has
    // saved them.
    World::Get().DestroyEverything();
    MainThread::DropPendingWork();
    Preferences().Save();
    base::FileWriter::Shared().Flush(KeyValueStore::kLongestSave);
}

void Application::RunFrame() {
    if (_paused) return Preferences().AutoSave();
    World& world = World::Get();

    Time::BeginFrame();
    MainThread::RunDueWork();
    Run(FramePhase::Input);
    world.Update();
    world.Routines().ResumeAfterUpdate();
    Run(FramePhase::Animation);
    Run(FramePhase::Tweens);
    world.LateUpdate();
    // Runs before Layout and Render, so that these no longer meet what this frame destroyed. The
    // second call does the same for what the end-of-frame routines destroyed.
    world.CollectDestroyed();
    Run(FramePhase::Layout);
    Run(FramePhase::Render);
    world.Routines().ResumeAtEndOfFrame();
    world.CollectDestroyed();
    Preferences().AutoSave();
}

void Application::SetPaused(bool paused) {
    // Stores the new value and compares the old one: a repeated call does nothing.
    if (std::exchange(_paused, paused) == paused) return;
    // Comes before the components are told, so that they resume with the clock already moved on.
    if (!paused) Time::SkipToPresent();
    World::Get().NotifyPause(paused);
    if (!paused) return;
    // The app may be killed while it is paused: what the scenes saved on the way there is awaited.
    Preferences().Save();
    base::FileWriter::Shared().Flush(KeyValueStore::kLongestSave);
}

const AppFolders& Application::Folders() {
    return Data().folders;
}

KeyValueStore& Application::Preferences() {
    return Data().preferences;
}

base::Event<>& Application::On(FramePhase phase) {
    return base::Global<ApplicationState>().phases[phase];
}

base::Event<>& Application::LowMemory() {
    return base::Global<ApplicationState>().lowMemory;
}

}  // namespace engine
