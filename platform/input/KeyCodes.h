// Key codes: one per key position of a standard 102-key keyboard. The values are the positions'
// scan codes with the extended keys above 0x80, the same codes the preferences file stores for the
// keyboard commands, so a saved assignment means the same key on every back end.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat::input {

using KeyCode = uint8_t;

namespace key {
constexpr KeyCode Escape = 0x01;
constexpr KeyCode Digit1 = 0x02; // the number row runs 1 to 9, then 0 at 0x0B
constexpr KeyCode Digit0 = 0x0B;
constexpr KeyCode Minus = 0x0C;
constexpr KeyCode Equals = 0x0D;
constexpr KeyCode Backspace = 0x0E;
constexpr KeyCode Tab = 0x0F;
constexpr KeyCode Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16, I = 0x17, O = 0x18,
                  P = 0x19;
constexpr KeyCode Enter = 0x1C;
constexpr KeyCode LeftCtrl = 0x1D;
constexpr KeyCode A = 0x1E, S = 0x1F, D = 0x20, F = 0x21, G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26;
constexpr KeyCode Semicolon = 0x27;
constexpr KeyCode Apostrophe = 0x28;
constexpr KeyCode LeftShift = 0x2A;
constexpr KeyCode Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32;
constexpr KeyCode Comma = 0x33;
constexpr KeyCode Period = 0x34;
constexpr KeyCode Slash = 0x35;
constexpr KeyCode RightShift = 0x36;
constexpr KeyCode Space = 0x39;
constexpr KeyCode CapsLock = 0x3A;
constexpr KeyCode F1 = 0x3B; // F1 to F10 are consecutive
constexpr KeyCode F10 = 0x44;
constexpr KeyCode NumLock = 0x45;
constexpr KeyCode ScrollLock = 0x46;
constexpr KeyCode Numpad7 = 0x47, Numpad8 = 0x48, Numpad9 = 0x49;
constexpr KeyCode NumpadMinus = 0x4A;
constexpr KeyCode Numpad4 = 0x4B, Numpad5 = 0x4C, Numpad6 = 0x4D;
constexpr KeyCode NumpadPlus = 0x4E;
constexpr KeyCode Numpad1 = 0x4F, Numpad2 = 0x50, Numpad3 = 0x51;
constexpr KeyCode Numpad0 = 0x52;
constexpr KeyCode NumpadDecimal = 0x53;
constexpr KeyCode F11 = 0x57;
constexpr KeyCode F12 = 0x58;
constexpr KeyCode NumpadEnter = 0x9C;
constexpr KeyCode RightCtrl = 0x9D;
constexpr KeyCode NumpadDivide = 0xB5;
constexpr KeyCode Home = 0xC7;
constexpr KeyCode Up = 0xC8;
constexpr KeyCode PageUp = 0xC9;
constexpr KeyCode Left = 0xCB;
constexpr KeyCode Right = 0xCD;
constexpr KeyCode End = 0xCF;
constexpr KeyCode Down = 0xD0;
constexpr KeyCode PageDown = 0xD1;
constexpr KeyCode Insert = 0xD2;
constexpr KeyCode Delete = 0xD3;
constexpr KeyCode LeftWindows = 0xDB;
constexpr KeyCode RightWindows = 0xDC;
} // namespace key

// The code of a key by its name ("F1", "BACKSPACE", "NUMPAD5", "CTRL"; case-insensitive), or nothing.
std::optional<KeyCode> KeyCodeByName(std::string_view name);

} // namespace plat::input
