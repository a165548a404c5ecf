/*
 * Holds one shared flag; any nonzero argument is stored as 1.
 */
#include "core/KeyboardShift.h"

namespace {
int gShiftPressed = 0;
}

int IsKeyboardShiftPressed() {
    return gShiftPressed;
}

void SetKeyboardShiftPressed(int pressed) {
    gShiftPressed = pressed ? 1 : 0;
}
