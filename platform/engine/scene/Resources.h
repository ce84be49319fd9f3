// Resources: what ships with the app, by a path without an extension, such as "AppStrings/English".
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/tasks/Task.h"
#include "platform/engine/scene/Prefab.h"

namespace engine {

/// Main thread only. The asynchronous forms deliver at the beginning of the next frame, in the order of the requests.
class Resources {
public:
    /// The file in the app's data folder with the first of these extensions that exists. A path that would lead out of
    /// that folder finds nothing.
    static std::optional<std::string> FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions);

    /// The content of a ".json" or ".txt" file, if there is one.
    static std::optional<std::string> LoadText(const std::string& path);
    static base::Task<std::optional<std::string>> LoadTextAsync(const std::string& path);
    /// Takes the place of the file at that path; no text hides it.
    static void OverrideText(std::string path, std::optional<std::string> text);

    /// The instances are named after the last part of the path.
    static void RegisterPrefab(const std::string& path, Prefab::Builder builder);
    /// Empty when nothing is registered there.
    static Prefab LoadPrefab(const std::string& path);
    static base::Task<Prefab> LoadPrefabAsync(const std::string& path);
    /// Of all that are registered, sorted.
    static std::vector<std::string> PrefabPaths();
};

}  // namespace engine
