/*
 * Shows the gallery in a window until the frame loop ends, with its data in a temporary folder
 * declared first, so that it outlives the application.
 */
#include "base/process/Global.h"
#include "platform/engine/Application.h"
#include "platform/engine/window/FrameLoop.h"
#include "platform/engine/window/Window.h"
#include "tests/platform/engine/gallery/Gallery.h"
#include "tests/support/TemporaryFolder.h"

int main() {
    engine::CatchQuitSignals();
    const test::TemporaryFolder dataFolder;
    const base::GlobalsScope globals;
    engine::Window window("Gallery");
    engine::Application application({.data = TUMBAK_RESOURCES, .persistentData = dataFolder.Path()});
    test::OpenGallery();
    engine::RunFrameLoop(application, window);
}
