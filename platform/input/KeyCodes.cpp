/*
 * Turns a key's name into its key code, ignoring case. The name is upper-cased once, then tried in
 * turn as a letter, a digit and one of F1 to F10, and last against a table of the remaining names.
 * Nothing is stored between calls, and a name that fits nowhere gives an empty optional.
 */
#include "platform/input/KeyCodes.h"

#include <cctype>
#include <string>

namespace plat::input {
namespace {

struct NamedKey {
    const char* name;
    KeyCode code;
};

// Names are in upper case because the lookup compares them with the upper-cased input. CTRL, SHIFT
// and WIN are second names for the left-hand keys. F11 and F12 stand here since their codes do not
// follow on from F10.
constexpr NamedKey kNamedKeys[] = {
    {"ESC", key::Escape},
    {"MINUS", key::Minus},
    {"EQUALS", key::Equals},
    {"BACKSPACE", key::Backspace},
    {"TAB", key::Tab},
    {"ENTER", key::Enter},
    {"CTRL", key::LeftCtrl},
    {"LCTRL", key::LeftCtrl},
    {"RCTRL", key::RightCtrl},
    {"SHIFT", key::LeftShift},
    {"LSHIFT", key::LeftShift},
    {"RSHIFT", key::RightShift},
    {"WIN", key::LeftWindows},
    {"LWIN", key::LeftWindows},
    {"RWIN", key::RightWindows},
    {"SEMICOLON", key::Semicolon},
    {"APOSTROPHE", key::Apostrophe},
    {"COMMA", key::Comma},
    {"PERIOD", key::Period},
    {"SLASH", key::Slash},
    {"SPACE", key::Space},
    {"CAPSLOCK", key::CapsLock},
    {"NUMLOCK", key::NumLock},
    {"SCROLLLOCK", key::ScrollLock},
    {"NUMPAD0", key::Numpad0},
    {"NUMPAD1", key::Numpad1},
    {"NUMPAD2", key::Numpad2},
    {"NUMPAD3", key::Numpad3},
    {"NUMPAD4", key::Numpad4},
    {"NUMPAD5", key::Numpad5},
    {"NUMPAD6", key::Numpad6},
    {"NUMPAD7", key::Numpad7},
    {"NUMPAD8", key::Numpad8},
    {"NUMPAD9", key::Numpad9},
    {"NUMPADMINUS", key::NumpadMinus},
    {"NUMPADPLUS", key::NumpadPlus},
    {"NUMPADDECIMAL", key::NumpadDecimal},
    {"NUMPADDIVIDE", key::NumpadDivide},
    {"NUMPADENTER", key::NumpadEnter},
    {"F11", key::F11},
    {"F12", key::F12},
    {"HOME", key::Home},
    {"UP", key::Up},
    {"PAGEUP", key::PageUp},
    {"LEFT", key::Left},
    {"RIGHT", key::Right},
    {"END", key::End},
    {"DOWN", key::Down},
    {"PAGEDOWN", key::PageDown},
    {"INSERT", key::Insert},
    {"DELETE", key::Delete},
};

// The letter keys in alphabetical order.
constexpr KeyCode kLetters[26] = {key::A, key::B, key::C, key::D, key::E, key::F, key::G, key::H, key::I,
                                  key::J, key::K, key::L, key::M, key::N, key::O, key::P, key::Q, key::R,
                                  key::S, key::T, key::U, key::V, key::W, key::X, key::Y, key::Z};

} // namespace

std::optional<KeyCode> KeyCodeByName(std::string_view name) {
    std::string upper;
    for (char c : name)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.size() == 1 && upper[0] >= 'A' && upper[0] <= 'Z') return kLetters[upper[0] - 'A'];
    // The codes of 1 to 9 are consecutive: "5" gives 0x02 + 4 = 0x06. Zero has its own test, as
    // the same sum would give 0x01, the code of Escape.
    if (upper.size() == 1 && upper[0] >= '1' && upper[0] <= '9')
        return static_cast<KeyCode>(key::Digit1 + (upper[0] - '1'));
    if (upper == "0") return key::Digit0;
    // At most two characters after the F keep stoi within range. F7 gives 0x3B + 6 = 0x41, while
    // F11 fails the 1 to 10 test and goes on to the table.
    if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F') {
        const std::string digits = upper.substr(1);
        if (digits.find_first_not_of("0123456789") == std::string::npos) {
            const int n = std::stoi(digits);
            if (n >= 1 && n <= 10) return static_cast<KeyCode>(key::F1 + (n - 1));
        }
    }
    for (const NamedKey& named : kNamedKeys)
        if (upper == named.name) return named.code;
    return std::nullopt;
}

} // namespace plat::input
