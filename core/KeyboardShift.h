// Whether Shift is held on the captured computer keyboard, as its last poll saw it. The MCDU
// keyboard capture keeps it; the FCU knobs take coarse steps while it is held.
#pragma once

int IsKeyboardShiftPressed();
void SetKeyboardShiftPressed(int pressed);
