// Reads the environment, chooses the platform's parts and runs the frame loop.

#include <cstdio>
#include <cstdlib>

#include "base/files/Files.h"
#include "base/process/Environment.h"
#include "base/process/Global.h"
#include "game/content/Game.h"
#include "platform/engine/Application.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/window/FrameLoop.h"
#include "platform/engine/window/Window.h"

namespace {

std::string DataHome() {
    if (const auto dataHome = base::EnvironmentVariable("XDG_DATA_HOME"); dataHome && dataHome->starts_with('/'))
        return *dataHome;
    if (const auto home = base::EnvironmentVariable("HOME")) return base::JoinPath(*home, ".local/share");
    throw base::Exception("There is no folder to keep the data in: set XDG_DATA_HOME or HOME.");
}

engine::AppFolders ChooseFolders() {
    const std::string resources = base::JoinPath(base::ExecutableFolder(), "resources");
    return {.data = resources,
            .streamingAssets = base::JoinPath(resources, "StreamingAssets"),
            .persistentData = base::JoinPath(DataHome(), "tumbak")};
}

}  // namespace

int main() {
    engine::CatchQuitSignals();
    const base::GlobalsScope globals;
    try {
        engine::Window window("Tumbak");
        engine::Application application(ChooseFolders());
        engine::AudioOutput::Replace(engine::OpenSpeakers());
        Brindlewick::StartGame();
        engine::RunFrameLoop(application, window);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Tumbak cannot run. %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
