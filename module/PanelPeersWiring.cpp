/*
 * Passes requests from the cockpit panels on to the displays, the page selector and the MCDU, so
 * that panel code need not touch those objects itself. Every target is looked up again on each
 * call, and a request whose target does not exist is dropped, not queued for later.
 */
#include "panels/PanelPeers.h"

#include "core/GlobalObjects.h"
#include "display/nd/NavigationDisplayGauge.h"
#include "ecam/EcamPageSelector.h"
#include "ecam/EngineWarningDisplay.h"
#include "ecam/EngineWarningDisplayGauge.h"
#include "ecam/SystemDisplayGauge.h"
#include "mcdu/McduDisplay.h"

namespace panels {
namespace {

// Only the sign of the step counts: 1 and 5 both give a single BrightnessUp, while 0 and negative
// values give a single BrightnessDown.
void Step(EicasDisplay* display, int step) {
    if (!display) return;
    if (step > 0)
        display->BrightnessUp();
    else
        display->BrightnessDown();
}

} // namespace

int SystemDisplayPage() {
    return GetSdPage();
}

void SelectManualSdPage(int page) {
    if (EcamPageSelector* selector = gEcamPageSelector) selector->SelectManualPage(page);
}

void ReleaseManualSdPage() {
    if (EcamPageSelector* selector = gEcamPageSelector) selector->ReleaseManualPage();
}

// Without a selector the answer is false, the same as for automatic page selection.
bool IsManualSdSelection() {
    return gEcamPageSelector && gEcamPageSelector->IsManualSelection() != 0;
}

void StepEngineWarningDisplayBrightness(int step) {
    Step(GetEngineWarningDisplay(), step);
}

void StepSystemDisplayBrightness(int step) {
    Step(GetSystemDisplay(), step);
}

// Both limits go to the same instance; with no display the band is lost and must be sent again.
void SetNdTrafficBand(int lowerFeet, int upperFeet) {
    if (NavigationDisplay* nd = gNavigationDisplayGauge.Instance()) {
        nd->SetTcasLowerLimit(lowerFeet);
        nd->SetTcasUpperLimit(upperFeet);
    }
}

void SetNdTrafficState(bool trafficOff, bool threatOnly) {
    if (NavigationDisplay* nd = gNavigationDisplayGauge.Instance()) nd->SetTcasState(trafficOff, threatOnly);
}

// The untyped pointer lets a caller compare or null-test the instance without knowing its class.
const void* NavigationDisplayInstance() {
    return gNavigationDisplayGauge.Instance();
}

void MarkVor1TunedByPanel() {
    if (gMcduDisplay) gMcduDisplay->SetVor1RmpBackup();
}
void MarkIlsTunedByPanel() {
    if (gMcduDisplay) gMcduDisplay->SetIlsRmpBackup();
}
void MarkAdfTunedByPanel() {
    if (gMcduDisplay) gMcduDisplay->SetAdfRmpBackup();
}

} // namespace panels
