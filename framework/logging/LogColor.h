// LogColor: a named text colour, as a rich-text colour value.
#pragma once

#include <string>
#include <string_view>

namespace VeskEngineCore {

// Wraps the text that a rich-text colour tag takes as its value, with ready-made constants for the
// common colours. It stores a view and owns no characters, so the text passed in must outlive the
// object; ToString makes an owning copy.
class LogColor {
public:
    // Only declared here, because the class is still incomplete inside its own body; the constexpr
    // definitions follow it.
    static const LogColor red, blue, lightblue, cyan, black, brown, green, grey, lime, maroon, navy, orange, purple,
        silver, white, yellow, magenta, teal;

    /// Takes a literal: a colour's name, or "#rrggbbaa".
    explicit constexpr LogColor(std::string_view colorName) : _colorName(colorName) {}

    std::string ToString() const { return std::string(_colorName); }

private:
    std::string_view _colorName;
};

// Being inline, these definitions can be included in many source files without clashing at link
// time.
inline constexpr LogColor LogColor::red{"red"};
inline constexpr LogColor LogColor::blue{"blue"};
// Holds a hex value instead of a name, so StripRichTextColor leaves an opening tag made with it in
// place.
inline constexpr LogColor LogColor::lightblue{"#add8e6ff"};
inline constexpr LogColor LogColor::cyan{"cyan"};
inline constexpr LogColor LogColor::black{"black"};
inline constexpr LogColor LogColor::brown{"brown"};
inline constexpr LogColor LogColor::green{"green"};
inline constexpr LogColor LogColor::grey{"#808080ff"};
inline constexpr LogColor LogColor::lime{"lime"};
inline constexpr LogColor LogColor::maroon{"maroon"};
inline constexpr LogColor LogColor::navy{"navy"};
inline constexpr LogColor LogColor::orange{"orange"};
inline constexpr LogColor LogColor::purple{"purple"};
inline constexpr LogColor LogColor::silver{"silver"};
inline constexpr LogColor LogColor::white{"white"};
inline constexpr LogColor LogColor::yellow{"yellow"};
inline constexpr LogColor LogColor::magenta{"magenta"};
inline constexpr LogColor LogColor::teal{"teal"};

}  // namespace VeskEngineCore
