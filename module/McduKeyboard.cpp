/*
 * Turns buffered key events into commands, line-select presses and at most one typed character per
 * poll. Poll matches the lock light to the capture state, reads the events, updates the modifier
 * flags and lets the lock key toggle capture; a poll that holds a lock-key press goes no further.
 * The state is kept in gKeyboard, which Initialize fills and Release puts back to its defaults.
 * Without a device Poll returns at once, so a failed Initialize leaves the keyboard inert.
 */
#include "module/McduKeyboard.h"

#include "core/KeyboardShift.h"

#include "module/DataExports.h"
#include "module/KeyCommands.h"
#include "mcdu/McduDisplay.h"
#include "platform/input/Keyboard.h"
#include "platform/sys/Log.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace {

namespace input = plat::input;
namespace key = plat::input::key;

constexpr const char* kHostWindowClass = "FS98MAIN";
constexpr int kBufferedEvents = 8;
constexpr int kFrenchLayout = 1036;
// A device that keeps reporting lost input must not hold the gauge thread.
constexpr int kMaxAcquireAttempts = 16;

constexpr int kDefaultModifier = kModifierNone;
constexpr int kDefaultLocker = 1;
constexpr int kLockerCount = 4;

// The letters A to Z, then the keys that give '.' and '/'.
using LayoutTable = std::array<input::KeyCode, 28>;
constexpr int kPeriodSlot = 26;
constexpr int kSlashSlot = 27;
constexpr LayoutTable kQwerty{key::A, key::B, key::C, key::D, key::E, key::F,      key::G,
                              key::H, key::I, key::J, key::K, key::L, key::M,      key::N,
                              key::O, key::P, key::Q, key::R, key::S, key::T,      key::U,
                              key::V, key::W, key::X, key::Y, key::Z, key::Period, key::Slash};
// The index is the letter and the entry is the key that types it: entry 0 holds key::Q, so that
// key types A, and entry 12 holds key::Semicolon for M.
constexpr LayoutTable kAzerty{key::Q, key::B, key::C, key::D, key::E, key::F,         key::G,
                              key::H, key::I, key::J, key::K, key::L, key::Semicolon, key::N,
                              key::O, key::P, key::A, key::R, key::S, key::T,         key::U,
                              key::V, key::Z, key::X, key::Y, key::W, key::Comma,     key::Period};

// Two key codes per modifier state (Shift+Ctrl has none of its own: it is derived).
constexpr struct {
    int modifier;
    input::KeyCode codes[2];
} kModifierKeys[] = {
    {kModifierShift, {key::LeftShift, key::RightShift}},
    {kModifierCtrl, {key::LeftCtrl, key::RightCtrl}},
    {kModifierWindows, {key::LeftWindows, key::RightWindows}},
};

// Lock keys of the settings 1 to 3.
constexpr input::KeyCode kLockKeyCodes[kLockerCount] = {0, key::ScrollLock, key::CapsLock, key::NumLock};
constexpr input::LockKey kLockKeys[kLockerCount] = {input::LockKey::ScrollLock, input::LockKey::ScrollLock,
                                                    input::LockKey::CapsLock, input::LockKey::NumLock};

// Stands for CLR among the typed characters; Poll turns it into PressClr, so it never reaches
// TypeChar.
constexpr wchar_t kClrMark = 0x7F;

struct KeyboardState {
    std::unique_ptr<input::KeyboardDevice> device;
    const LayoutTable* layout = &kQwerty;
    int capturing = 0;
    bool flags[kModifierCount] = {true, false, false, false, false};
    std::vector<input::KeyEvent> events;
};
KeyboardState gKeyboard;

// The settings as the exports hold them; a value out of range (a hand-edited file) acts as the default.
int ModifierSetting() {
    const int modifier = GetMCDUKeyModifier();
    return modifier >= 0 && modifier < kModifierCount ? modifier : kDefaultModifier;
}

int LockerSetting() {
    const int locker = GetMCDUKeyLocker();
    return locker >= 0 && locker < kLockerCount ? locker : kDefaultLocker;
}

// A failed read drops the events, so Poll stops early, and tries to get the device back. Only
// InputLost is retried; success or any other result ends the loop, and the next poll reads again.
void ReadBufferedKeys() {
    input::KeyboardDevice& device = *gKeyboard.device;
    if (device.Read(gKeyboard.events, kBufferedEvents) == input::ReadResult::Ok) return;
    gKeyboard.events.clear();
    for (int attempt = 0; attempt < kMaxAcquireAttempts; ++attempt)
        if (device.Acquire() != input::ReadResult::InputLost) break;
}

// The flags show the state after the whole poll, not at each single press. They persist between
// polls, so a Shift pressed earlier still counts until its release is read.
void TrackModifiers() {
    bool(&flags)[kModifierCount] = gKeyboard.flags;
    for (const auto& modifier : kModifierKeys) {
        for (input::KeyCode code : modifier.codes) {
            for (const input::KeyEvent& event : gKeyboard.events) {
                if (event.code != code) continue;
                flags[modifier.modifier] = event.pressed;
                if (!event.pressed && modifier.modifier != kModifierWindows)
                    flags[kModifierShiftCtrl] = false;
            }
        }
    }
    // Shift and Ctrl together become one state of their own. Both single flags are cleared here,
    // so commands bound to plain Shift or plain Ctrl no longer match; releasing either key ends
    // the state in the loop above.
    if (flags[kModifierShift] && flags[kModifierCtrl] && !flags[kModifierShiftCtrl]) {
        flags[kModifierShift] = flags[kModifierCtrl] = false;
        flags[kModifierShiftCtrl] = true;
    }
    // Derived last, after the merge, so it is set exactly when the other four are clear.
    flags[kModifierNone] = !flags[kModifierShift] && !flags[kModifierCtrl] && !flags[kModifierShiftCtrl] &&
                           !flags[kModifierWindows];
    SetKeyboardShiftPressed(flags[kModifierShift] ? 1 : 0);
}

// 1 when the poll's events hold a press of the lock key, which toggles the capture.
int HandleLockKey(int locker) {
    if (locker == 0) return 0;
    for (const input::KeyEvent& event : gKeyboard.events) {
        if (!event.pressed || event.code != kLockKeyCodes[locker]) continue;
        gKeyboard.capturing = !gKeyboard.capturing;
        // The device is let go before its cooperation changes and is not acquired again here; that
        // is left to ReadBufferedKeys after a failed read.
        gKeyboard.device->Unacquire();
        gKeyboard.device->SetCooperation(gKeyboard.capturing ? input::Cooperation::Exclusive
                                                             : input::Cooperation::NonExclusive);
        return 1;
    }
    return 0;
}

void SyncLockLed(int locker) {
    if (locker == 0) return;
    const input::LockKey lockKey = kLockKeys[locker];
    if (input::IsLockKeyToggled(lockKey) != (gKeyboard.capturing != 0)) input::ToggleLockKey(lockKey);
}

int LetterIndex(input::KeyCode code) {
    for (int i = 0; i < 26; ++i)
        if ((*gKeyboard.layout)[static_cast<size_t>(i)] == code) return i;
    return -1;
}

std::optional<wchar_t> DigitOf(input::KeyCode code) {
    // Counts on the codes of 1 to 9 being consecutive with 0 above them: key::Digit1 + 4 gives
    // '5'. The other digit keys are listed one by one.
    if (code >= key::Digit1 && code < key::Digit0) return static_cast<wchar_t>(L'1' + (code - key::Digit1));
    switch (code) {
    case key::Digit0:
    case key::Numpad0:
        return L'0';
    case key::Numpad1:
        return L'1';
    case key::Numpad2:
        return L'2';
    case key::Numpad3:
        return L'3';
    case key::Numpad4:
        return L'4';
    case key::Numpad5:
        return L'5';
    case key::Numpad6:
        return L'6';
    case key::Numpad7:
        return L'7';
    case key::Numpad8:
        return L'8';
    case key::Numpad9:
        return L'9';
    default:
        return std::nullopt;
    }
}

// Space, the signs and CLR, which replace a character found earlier in the poll as a letter does.
std::optional<wchar_t> SignOf(input::KeyCode code) {
    // The layout decides two of these keys: with kAzerty, key::Comma gives '.' and key::Period
    // gives '/'.
    const LayoutTable& layout = *gKeyboard.layout;
    if (code == key::Space) return L' ';
    if (code == key::NumpadDecimal || code == layout[kPeriodSlot]) return L'.';
    if (code == key::Minus || code == key::NumpadMinus) return L'-';
    if (code == key::NumpadPlus) return L'+';
    if (code == key::NumpadDivide || code == layout[kSlashSlot]) return L'/';
    if (code == key::Backspace) return kClrMark;
    return std::nullopt;
}

// The line-select key index 0 to 11 of F1 to F12, or -1.
int LineSelectIndex(input::KeyCode code) {
    // F1 to F10 are taken as consecutive codes, so F3 gives 2; F11 and F12 are not assumed to
    // follow.
    if (code >= key::F1 && code <= key::F10) return code - key::F1;
    if (code == key::F11) return 10;
    if (code == key::F12) return 11;
    return -1;
}

} // namespace

int McduKeyboard::Initialize() {
    Release();
    gKeyboard.device = input::KeyboardDevice::Create(kHostWindowClass, kBufferedEvents);
    // The device is dropped on either failure, because Poll takes a non-null device to mean ready.
    if (!gKeyboard.device || !gKeyboard.device->SetCooperation(input::Cooperation::NonExclusive)) {
        gKeyboard.device.reset();
        plat::sys::LogInfo("McduKeyboard: no keyboard for the host window; the MCDU takes mouse input only");
        return 0;
    }
    gKeyboard.device->Acquire();
    gKeyboard.layout = input::KeyboardLayoutLanguage() == kFrenchLayout ? &kAzerty : &kQwerty;
    gKeyboard.capturing = 0;
    if (ModifierSetting() != GetMCDUKeyModifier() || LockerSetting() != GetMCDUKeyLocker())
        plat::sys::LogWarning("McduKeyboard: \"Modifier\" or \"Locker\" out of range; the default applies");
    return 1;
}

void McduKeyboard::Release() {
    // Must precede the assignment below, which destroys the device.
    if (gKeyboard.device) gKeyboard.device->Unacquire();
    gKeyboard = KeyboardState{};
    SetKeyboardShiftPressed(0);
}

int McduKeyboard::IsShiftPressed() {
    return gKeyboard.flags[kModifierShift] ? 1 : 0;
}
int McduKeyboard::IsCapturing() {
    return gKeyboard.capturing;
}

void McduKeyboard::Poll() {
    if (!gKeyboard.device) return;
    const int locker = LockerSetting();
    const int modifier = ModifierSetting();
    SyncLockLed(locker);
    ReadBufferedKeys();
    if (gKeyboard.events.empty()) return;
    TrackModifiers();
    if (HandleLockKey(locker)) return;

    // Locker 0 needs no capture. With modifier setting 1 and capture on, for example, a press of A
    // is typed only if the plain Shift flag is set.
    const bool typingAllowed = (locker == 0 || gKeyboard.capturing) && gKeyboard.flags[modifier];
    std::optional<wchar_t> typed;
    for (const input::KeyEvent& event : gKeyboard.events) {
        if (!event.pressed) {
            // Not tied to typingAllowed, so a CLR pressed earlier is let go even if the modifier
            // was released in between.
            if (event.code == key::Backspace)
                if (McduDisplay* mcdu = gMcduDisplay) mcdu->ReleaseClr();
            continue;
        }
        if (const int letter = LetterIndex(event.code); letter >= 0) {
            typed = static_cast<wchar_t>(L'A' + letter);
        } else if (const auto digit = DigitOf(event.code)) {
            // A digit only fills an empty slot, while letters and signs overwrite: '5' then 'A'
            // leaves A, 'A' then '5' also leaves A, and '1' then '2' leaves 1.
            if (!typed) typed = digit;
        } else if (const auto sign = SignOf(event.code)) {
            typed = sign;
        } else if (const int line = LineSelectIndex(event.code); line >= 0 && typingAllowed) {
            if (McduDisplay* mcdu = gMcduDisplay) mcdu->PressLineSelectKey(line);
        }
        // Matched for each press, whatever typingAllowed says, so one key can both type and run a
        // command.
        if (const KeyCommand* command = FindKeyCommand(gKeyboard.flags, event.code))
            DispatchKeyCommand(command->id, 0);
    }
    McduDisplay* mcdu = gMcduDisplay;
    if (!typingAllowed || !typed || !mcdu) return;
    if (*typed == kClrMark)
        mcdu->PressClr();
    else
        mcdu->TypeChar(*typed);
}
