// Capture of the computer keyboard for the MCDU: typing into the scratchpad, F1 to F12 as the
// line-select keys, and every key press matched against the keyboard commands. A lock key (Scroll
// Lock by default) switches capture on and off, and its light shows the state; a modifier may be
// required for typing. Both settings are the module's ("Modifier", "Locker"), which the data exports
// read and change.
//
// Gauge thread only.
#pragma once

class McduKeyboard {
public:
    // 1 when the keyboard is ready to be polled, else 0 (no keyboard serves the host window).
    static int Initialize();
    static void Release();
    // Once per frame while ready.
    static void Poll();

    // The Shift modifier flag; coarse steps of the FCU knobs.
    static int IsShiftPressed();
    static int IsCapturing();
};
