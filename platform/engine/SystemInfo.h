// What the engine knows of the device. None of it identifies the machine or its user.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SystemInfo {
    /// A snapshot. Any thread.
    static SystemInfo Get();
    /// For whoever knows better: the window, or a test. `change` runs under a lock.
    static void Modify(const std::function<void(SystemInfo&)>& change);
    /// The English name of the language of a locale such as "de", "de_DE" or "de-DE", if the engine knows it.
    static std::optional<std::string> LanguageOf(std::string_view locale);

    std::string engineVersion = "1.0.0";

    std::string deviceName = "Desktop";
    std::string deviceType = "Desktop";
    /// Such as "Linux PC (x86_64)".
    std::string deviceModel;
    std::string operatingSystemFamily = "Linux";
    /// Such as "Linux 6.1.0".
    std::string operatingSystem;
    int processorCount = 1;
    int systemMemoryMB = 0;

    std::string graphicsDeviceType = "Null";
    std::string graphicsDeviceName = "Null Device";
    int graphicsMemoryMB = 0;

    /// In pixels.
    int screenWidth = 450;
    int screenHeight = 800;
    float screenDpi = 96;

    /// Such as "de_DE", from LC_ALL, LC_MESSAGES or LANG; "en_US" when they name no language.
    std::string locale;
    /// The English name of the locale's language, such as "German", or "Unknown".
    std::string systemLanguage;

    /// Whether a development tool runs the app, and lets it change its own files. Never on a player's device.
    bool isEditor = false;
};

}  // namespace engine
