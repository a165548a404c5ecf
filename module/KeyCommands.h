// The keyboard commands: a fixed table binding each command to a key and a modifier, which the
// captured keyboard matches in table order, and the dispatcher that performs a command by its id.
// The dispatcher also serves the host key events that the key-event hook maps to commands.
//
// Gauge thread only.
#pragma once

#include <cstdint>
#include <string>

// Modifier states as the captured keyboard tracks them.
enum KeyModifier : int32_t {
    kModifierNone = 0,
    kModifierShift = 1,
    kModifierCtrl = 2,
    kModifierShiftCtrl = 3,
    kModifierWindows = 4,
    kModifierCount = 5,
};

struct KeyCommand {
    int32_t id = 0;
    const char* name = "";
    int32_t modifier = kModifierNone; // a value outside 0 to 4 never matches
    int32_t key = 0;                  // key code (platform/input/KeyCodes.h); 0 unassigned
};

int GetKeyCommandCount();
// The row, or null outside 0 to count - 1.
const KeyCommand* GetKeyCommand(int row);

// Reads "Command.NN-Modifier" and "Command.NN-Key" of the section "Keys" for each row; a row changes
// only when both are present.
void LoadKeyAssignments(const std::string& iniPath);
// Back to the built-in assignments (the process starts with them).
void ResetKeyAssignments();

// The first row, in table order, whose modifier flag is set and whose key is `key`; null when none.
// `modifierFlags` holds one flag per modifier state 0 to 4.
const KeyCommand* FindKeyCommand(const bool (&modifierFlags)[kModifierCount], int32_t key);

// Performs the command; ids outside 0 to 67 do nothing. The second value is not used by any command.
void DispatchKeyCommand(int32_t id, int32_t unused);
