// The computer keyboard as a device with buffered events, the keyboard layout's language and the
// lock keys' toggle state. Events come from the back end the host feeds (KeyboardBackEnd.h); a
// device receives them only while it is acquired, and no more than its buffer holds between reads.
#pragma once

#include "platform/input/KeyCodes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace plat::input {

struct KeyEvent {
    KeyCode code = 0;
    bool pressed = false;
};

enum class Cooperation { NonExclusive, Exclusive };

enum class ReadResult {
    Ok,
    NotAcquired, // acquire the device and read again
    InputLost,   // the events since the last read are gone; acquire the device again
};

class KeyboardDevice {
public:
    // The keyboard of the window of that class, with a buffer of `bufferSize` events; null when no
    // keyboard serves such a window or the size is not positive.
    static std::unique_ptr<KeyboardDevice> Create(const std::string& windowClass, int bufferSize);
    ~KeyboardDevice();
    KeyboardDevice(const KeyboardDevice&) = delete;
    KeyboardDevice& operator=(const KeyboardDevice&) = delete;

    // Only while not acquired; false otherwise.
    bool SetCooperation(Cooperation cooperation);
    Cooperation GetCooperation() const;
    // InputLost while the back end's input is lost; Ok once the device receives events.
    ReadResult Acquire();
    // Drops the buffered events.
    void Unacquire();
    bool IsAcquired() const;
    // Moves up to `max` buffered events, oldest first, into `events` (which it clears).
    ReadResult Read(std::vector<KeyEvent>& events, std::size_t max);

    struct State;

private:
    explicit KeyboardDevice(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

// The language of the keyboard layout (1033 English, 1036 French, ...).
int KeyboardLayoutLanguage();

enum class LockKey { ScrollLock, CapsLock, NumLock };

// The lock key's toggle state: its light.
bool IsLockKeyToggled(LockKey key);
// A press and a release of the key synthesized by a program: the light changes, and no device sees
// an event.
void ToggleLockKey(LockKey key);

} // namespace plat::input
