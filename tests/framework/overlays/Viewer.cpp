/*
 * Opens a window with one of the diagnostic overlays, filled with sample content, to be looked at
 * by eye. The first argument picks it: "monitor" shows the performance monitor and other values
 * the log console, where "channels" and "details" open a further panel. The program registers a
 * scene that builds the overlay, loads it and runs the frame loop; the content is added some
 * frames later by a small component, when the overlay's own parts are running.
 */
#include <string>

#include "base/process/Global.h"
#include "framework/diagnostics/DiagnosticsTemplates.h"
#include "framework/diagnostics/UILogDisplayDialogView.h"
#include "framework/diagnostics/UIPerformanceMonitorDialogView.h"
#include "framework/logging/DebugLog.h"
#include "platform/engine/Application.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Resources.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/window/FrameLoop.h"
#include "platform/engine/window/Window.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace VeskEngineCore;
using namespace engine;

/// Opens its overlay once the monitor has some frames to show.
class Opener final : public Component {
public:
    explicit Opener(std::function<void()> open, int frames = 90) : _open(std::move(open)), _frames(frames) {}

private:
    void Update() override {
        // Compares with zero exactly, so the function runs once and the count then goes on below
        // zero. A start value of 0 would skip it.
        if (--_frames == 0) _open();
    }

    std::function<void()> _open;
    int _frames;
};

// Mixes types, channels, tags and lengths. The order matters: the details panel is opened for the
// fifth line, the long error.
void WriteSampleLines() {
    Console::Log("[ Start Up ] Initialising the app");
    Console::Log("[ Data Models ] Loaded 14 models from <b>DataModels</b>");
    Console::Warning("[ App Strings ] No text for the key \"shop.title\" in German");
    Console::Log("Round 3 began at a height of 0");
    Console::Error(
        "[ User Data Models ] Cannot write UserDataModels/UserWalletDataModel.json: the disk is full. The "
        "old file stays, and the write is tried again on the next change.");
    Console::Write({LogType::Exception, "base::Exception: the rock template \"Crystal\" has no collider"});
    Console::Log("Score 1200, streak 4, coins 35");
    Console::Warning("Frame took 48 ms");
    for (int i = 0; i < 5; ++i) Console::Log("Tick " + std::to_string(i));
}

void OpenConsole(Scene& scene, const std::string& what) {
    GameObject& dialog = Resources::LoadPrefab(DiagnosticsTemplates::kLogDisplayDialogPath)
                             .Instantiate(&scene.AddObject("Canvas").AddComponent<Canvas>().GetGameObject());
    auto& view = *dialog.GetComponent<UILogDisplayDialogView>();
    auto& console = scene.AddObject("Console").AddComponent<LogDisplay>(
        LogDisplay::Settings{.dialogView = view, .connected = true});
    // The function runs long after OpenConsole() has returned, so it copies what. The two
    // references are to components that belong to the scene's objects.
    scene.AddObject("Opener").AddComponent<Opener>([&console, &view, what] {
        // Written here and not earlier, since the console has to exist before it can collect
        // lines.
        WriteSampleLines();
        console.ToggleLogDisplayView();
        if (what == "channels") {
            // Switched off before the menu opens, so that the menu shows a channel in its off
            // state too.
            DebugLog::SetLogChannelEnabled(LogChannels::APP_STRINGS, false);
            view.OnChannelsButtonClicked();
        }
    });
    // Waits 100 frames instead of 90: the lines are written at frame 90, and their views need time
    // to be built before one can be pressed.
    if (what == "details")
        scene.AddObject("DetailsOpener")
            .AddComponent<Opener>(
                [&view] {
                    // Index 4 is the fifth sample line, the error about the full disk. at() throws
                    // if fewer views exist.
                    view.GetGameObject()
                        .GetComponentsInChildren<UILogDisplayItemView>()
                        .at(4)
                        ->OnDetailsButtonClicked();
                },
                100);
}

void OpenMonitor(Scene& scene) {
    GameObject& dialog = Resources::LoadPrefab(DiagnosticsTemplates::kPerformanceMonitorDialogPath)
                             .Instantiate(&scene.AddObject("Canvas").AddComponent<Canvas>().GetGameObject());
    GameObject& object = scene.AddObject("Monitor");
    PerformanceMonitor::Settings settings = PerformanceMonitor::AddParts(object);
    // Has to be set before AddComponent() receives the settings.
    settings.dialogView = dialog.GetComponent<UIPerformanceMonitorDialogView>();
    auto& monitor = object.AddComponent<PerformanceMonitor>(settings);
    scene.AddObject("Opener").AddComponent<Opener>([&monitor] {
        auto& events = monitor.GetPerformanceEventsMonitor();
        // Added before the dialog is opened, so it shows a list with entries of three kinds from
        // the start.
        events.AddPerformanceEvent(std::make_shared<PerformanceEventTimedOperation>("StartUp Init", 412.5));
        events.AddPerformanceEvent(std::make_shared<PerformanceEventStall>(0.0704f));
        events.AddPerformanceEvent(std::make_shared<PerformanceEventTimedOperation>("load-game", 0.5));
        events.AddPerformanceEvent(std::make_shared<PerformanceEventMemoryWarning>());
        monitor.TogglePerformanceMonitorView();
    });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "console";
    CatchQuitSignals();
    // Declared first and so destroyed last: the folder is still there while the application shuts
    // down.
    const test::TemporaryFolder dataFolder;
    const base::GlobalsScope globals;
    Window window("Overlays");
    // Persistent data goes to the temporary folder, so a run leaves no preferences or player files
    // behind.
    Application application({.data = TUMBAK_RESOURCES, .persistentData = dataFolder.Path()});
    // Comes before the scene is loaded, because building the scene loads the overlays by their
    // template paths.
    DiagnosticsTemplates::Register();
    Scenes::Register("Overlays", [what](Scene& scene) {
        scene.AddObject("Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0x62C4F5);
        // Without the event system and its input module, the buttons in the overlays would not
        // react to clicks.
        scene.AddObject("Events").AddComponent<EventSystem>().GetGameObject().AddComponent<StandaloneInputModule>();
        if (what == "monitor")
            OpenMonitor(scene);
        else
            OpenConsole(scene, what);
    });
    Scenes::Load("Overlays");
    RunFrameLoop(application, window);
}
