// Reads the environment, chooses the platform's parts and runs the frame loop.

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "base/files/Files.h"
#include "base/process/Environment.h"
#include "base/process/Global.h"
#include "game/content/Game.h"
#include "platform/backend/LocalBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/window/FrameLoop.h"
#include "platform/engine/window/Window.h"

namespace {

constexpr int kOwnMappingFrom = 1 << 20;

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

/// The address that TUMBAK_SERVICE_URL gives, ending in "/". Throws for anything but an http or https address with a
/// host.
std::optional<std::string> GivenServiceUrl() {
    auto url = base::EnvironmentVariable("TUMBAK_SERVICE_URL");
    if (!url) return std::nullopt;
    const auto hasHostAfter = [&](std::string_view scheme) {
        return url->starts_with(scheme) && url->size() > scheme.size() && (*url)[scheme.size()] != '/';
    };
    if (!hasHostAfter("http://") && !hasHostAfter("https://"))
        throw base::Exception(
            "TUMBAK_SERVICE_URL must be an http or https address, such as https://example.com/, not \"" + *url + "\".");
    if (!url->ends_with('/')) *url += '/';
    return url;
}

}  // namespace

int main() {
    // The art is rasterised through buffers of megabytes, on several threads. Above a fixed threshold, such blocks
    // are mapped apart and go back to the system when freed; the default threshold rises to the largest block freed,
    // after which they stay behind in the threads' heaps.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    // Each thread that allocates would otherwise get a heap of its own, and the graphics driver alone starts a thread
    // for each processor. Those threads allocate little, but the free pages of their heaps stay resident.
    mallopt(M_ARENA_MAX, 1);
    engine::CatchQuitSignals();
    const base::GlobalsScope globals;
    try {
        const engine::AppFolders folders = ChooseFolders();
        const std::optional<std::string> givenServiceUrl = GivenServiceUrl();
        // Without an address, the app answers for the services itself: once the data folder is its own, and until
        // the scenes, whose kit may still be sending, are gone.
        std::optional<backend::LocalBackend> localBackend;
        engine::Application application(folders);
        // The menu's widest pictures take longer to rasterise than the window to open.
        Brindlewick::PrepareGame();
        engine::Window window("Tumbak");
        engine::AudioOutput::Replace(engine::OpenSpeakers());
        Brindlewick::StartGame(givenServiceUrl
                                   ? *givenServiceUrl
                                   : localBackend.emplace(base::JoinPath(folders.persistentData, "backend")).BaseUrl());
        engine::RunFrameLoop(application, window);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Tumbak cannot run. %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
