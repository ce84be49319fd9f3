// What the app asks of the device besides pictures and sound: haptics, the clipboard and opening addresses.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class Haptic { Selection, Failure, SoftImpact, MediumImpact, HeavyImpact };

/// As it stands, a device that has none of them, with a clipboard of the app's own. Main thread only.
class Device {
public:
    virtual ~Device() = default;

    static Device& Current();
    /// For the window, or a test. Null brings the plain device back.
    static void Replace(std::shared_ptr<Device> device);

    virtual void Vibrate(Haptic /*kind*/) {}
    /// Hands a web or mail address to the program that the user has chosen for it.
    virtual void OpenUrl(const std::string& /*address*/) {}
    virtual std::string Clipboard() const { return _clipboard; }
    virtual void SetClipboard(const std::string& text) { _clipboard = text; }

private:
    std::string _clipboard;
};

/// For a value in a query: a blank becomes "+"; letters, digits and "-_." stay; any other byte becomes "%" and two
/// lower-case hexadecimal digits.
std::string EscapeUrl(std::string_view text);

}  // namespace engine
