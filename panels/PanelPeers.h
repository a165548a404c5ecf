// What the cockpit panels ask of the ECAM displays, the navigation display and the MCDU. Each
// operation skips its work while the display it reaches does not exist (its gauge is not placed).
#pragma once

namespace panels {

// The page the system display shows now; 0 without a system display.
int SystemDisplayPage();
// The page chosen on the ECAM control panel: held, or handed back to the automatic selection.
void SelectManualSdPage(int page);
void ReleaseManualSdPage();
bool IsManualSdSelection();

// One brightness step (+1 brighter, -1 darker) of the engine/warning display and the system display.
void StepEngineWarningDisplayBrightness(int step);
void StepSystemDisplayBrightness(int step);

// The traffic band (relative altitudes in feet) and the traffic state of the navigation display.
void SetNdTrafficBand(int lowerFeet, int upperFeet);
void SetNdTrafficState(bool trafficOff, bool threatOnly);
// The navigation display's instance, to tell a display made anew; null without one.
const void* NavigationDisplayInstance();

// The MCDU's marks of the radios a radio management panel has tuned.
void MarkVor1TunedByPanel();
void MarkIlsTunedByPanel();
void MarkAdfTunedByPanel();

} // namespace panels
