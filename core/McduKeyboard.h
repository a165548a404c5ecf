// Capture of the computer keyboard for the MCDU. For now no keyboard device is set up: Initialize
// reports failure, so the frame chain never polls; the capture comes with the input layer.
#pragma once

class McduKeyboard {
public:
    // Nonzero when the keyboard is ready to be polled.
    static int Initialize() { return 0; }
    static void Poll() {}
    static void Release() {}
    // Held Shift turns the panel knobs by their coarse step; without a keyboard it is never held.
    static bool IsShiftPressed() { return false; }
};
