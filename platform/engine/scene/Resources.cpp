/*
 * Finds text and prefabs by a path without an extension. Text comes from an override in memory if
 * there is one and otherwise from a file in the data folder, while prefabs exist only as
 * registrations in memory. Both maps sit in one process-wide catalog, so an override or a
 * registration has to be made before the load that should see it.
 */
#include "platform/engine/scene/Resources.h"

#include <map>

#include "base/files/Files.h"
#include "base/process/Global.h"
#include "base/text/Strings.h"
#include "base/text/Unicode.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"

namespace engine {
namespace {

struct ResourceCatalog {
    // An entry without a value still counts as found: LoadText then returns nothing and does not
    // go on to the file.
    std::map<std::string, std::optional<std::string>> texts;
    std::map<std::string, Prefab> prefabs;
};

}  // namespace

std::optional<std::string> Resources::FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) {
    // Two dots are refused anywhere in the path, so a name such as "a..b" finds nothing either.
    if (path.starts_with('/') || base::Contains(path, "..")) return std::nullopt;
    for (const auto extension : extensions) {
        // The extension is appended as it is and must bring its own dot. For LoadText,
        // "AppStrings/English" tries "English.json" before "English.txt".
        std::string file = base::JoinPath(Application::Folders().data, path).append(extension);
        if (base::FileExists(file)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    const auto& texts = base::Global<ResourceCatalog>().texts;
    if (const auto text = texts.find(path); text != texts.end()) return text->second;

    const auto file = FindFile(path, {".json", ".txt"});
    if (!file) return std::nullopt;
    return std::string(base::WithoutByteOrderMark(base::ReadFile(*file)));
}

base::Task<std::optional<std::string>> Resources::LoadTextAsync(const std::string& path) {
    // The path is captured by value, since the caller's string may be gone by then. The lookup
    // itself also waits, so an override made in the meantime takes effect.
    return MainThread::NextFrame([path] { return LoadText(path); });
}

void Resources::OverrideText(std::string path, std::optional<std::string> text) {
    base::Global<ResourceCatalog>().texts[std::move(path)] = std::move(text);
}

void Resources::RegisterPrefab(const std::string& path, Prefab::Builder builder) {
    // A second registration at the same path replaces the first.
    base::Global<ResourceCatalog>().prefabs[path] = Prefab(base::FileNameOf(path), std::move(builder));
}

Prefab Resources::LoadPrefab(const std::string& path) {
    const auto& prefabs = base::Global<ResourceCatalog>().prefabs;
    const auto prefab = prefabs.find(path);
    return prefab == prefabs.end() ? Prefab() : prefab->second;
}

std::vector<std::string> Resources::PrefabPaths() {
    std::vector<std::string> paths;
    for (const auto& [path, prefab] : base::Global<ResourceCatalog>().prefabs) paths.push_back(path);
    return paths;
}

base::Task<Prefab> Resources::LoadPrefabAsync(const std::string& path) {
    return MainThread::NextFrame([path] { return LoadPrefab(path); });
}

}  // namespace engine
