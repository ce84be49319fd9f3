// The kinds of answer that device information gives. NoValue is a source's way of having no answer.
#pragma once

#include <optional>
#include <string>

#include "base/types/EnumNames.h"

namespace Qorva {

enum class Platform { iOS, Android, Amazon, Windows, Web, Editor, Unknown, NoValue };

constexpr auto EnumNames(Platform) {
    using enum Platform;
    return base::NameTable<Platform>({{iOS, "iOS"},
                                      {Android, "Android"},
                                      {Amazon, "Amazon"},
                                      {Windows, "Windows"},
                                      {Web, "Web"},
                                      {Editor, "Editor"},
                                      {Unknown, "Unknown"},
                                      {NoValue, "NoValue"}});
}

enum class FormFactor { Unknown, Tablet, Phone, Desktop, NoValue };

constexpr auto EnumNames(FormFactor) {
    using enum FormFactor;
    return base::NameTable<FormFactor>(
        {{Unknown, "Unknown"}, {Tablet, "Tablet"}, {Phone, "Phone"}, {Desktop, "Desktop"}, {NoValue, "NoValue"}});
}

enum class TriState { False, True, Unknown };

constexpr auto EnumNames(TriState) {
    using enum TriState;
    return base::NameTable<TriState>({{False, "False"}, {True, "True"}, {Unknown, "Unknown"}});
}

/// The kind of client, as the services number it.
enum class ClientId {
    Unknown = -1,
    Web = 1,
    iPhone = 2,
    AndroidPhone = 3,
    AndroidTablet = 13,
    Kindle = 24,
    iPad = 25,
    WP8 = 26,
    Metro = 27,
    PC = 273,
    MAC = 274,
    ArmMAC = 275,
    DotNetCore = 348,
    WebGLFacebook = 438,
    NoValue = 464,
};

constexpr auto EnumNames(ClientId) {
    using enum ClientId;
    return base::NameTable<ClientId>({{Unknown, "Unknown"},
                                      {Web, "Web"},
                                      {iPhone, "iPhone"},
                                      {AndroidPhone, "AndroidPhone"},
                                      {AndroidTablet, "AndroidTablet"},
                                      {Kindle, "Kindle"},
                                      {iPad, "iPad"},
                                      {WP8, "WP8"},
                                      {Metro, "Metro"},
                                      {PC, "PC"},
                                      {MAC, "MAC"},
                                      {ArmMAC, "ArmMAC"},
                                      {DotNetCore, "DotNetCore"},
                                      {WebGLFacebook, "WebGLFacebook"},
                                      {NoValue, "NoValue"}});
}

struct Version {
    /// The numbers that are there, with dots between them.
    std::string ToString() const;
    auto operator<=>(const Version&) const = default;

    int Major = 0;
    int Minor = 0;
    std::optional<int> Build;
    std::optional<int> Revision;
};

namespace DeviceInfoConstants {
inline constexpr const char* UnknownValue = "Unknown";
inline constexpr const char* ZeroedIDFA = "00000000-0000-0000-0000-000000000000";
}  // namespace DeviceInfoConstants

}  // namespace Qorva
