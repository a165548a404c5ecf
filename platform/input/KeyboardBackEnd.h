// The side of the keyboard that the host drives: whether a keyboard serves its window, the keys
// pressed and released, the layout and the lock keys. Every device that is acquired at that moment
// receives a fed event. One back end for the process; the calls are thread-safe.
#pragma once

#include "platform/input/Keyboard.h"

#include <string>

namespace plat::input::backend {

// A keyboard serves the window of that class from now on; an empty name withdraws it (devices
// created earlier then read nothing). Also resets the layout (1033) and the lock keys (off).
void Attach(const std::string& windowClass);
void Detach();

// A key changes state. A press of a lock key toggles its light as a real keyboard does.
void Feed(KeyCode code, bool pressed);

void SetLayoutLanguage(int language);
void SetLockKeyToggled(LockKey key, bool toggled);

// The input is lost (another program took the keyboard): every device drops its events and answers
// InputLost to reads and to `times` acquire attempts after that.
void LoseInput(int times = 1);

// The cooperation of the devices acquired now that set it to exclusive, for the host's checks.
int ExclusiveDeviceCount();
int AcquiredDeviceCount();

} // namespace plat::input::backend
