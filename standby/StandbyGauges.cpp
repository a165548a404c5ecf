/*
 * Builds the four gauge records handed to the host and ties them to two display holders. A service
 * call for a display gauge reaches ServeDisplayGauge, which passes it to the holder, refreshes the
 * simulator state where needed and starts the one configuration load. The rockers have no service
 * callback; their mouse rows call functions that step the brightness of the matching display. The
 * records point at one another, so the file-scope objects are defined before those that use them.
 */
#include "standby/StandbyGauges.h"

#include "core/GaugeBitmap.h"
#include "core/SimData.h"
#include "display/DisplayGauge.h"
#include "standby/StandbyConfiguration.h"

namespace {

// Every gauge is 100 x 100 design units; a display's surface takes the size the gauge is placed at.
constexpr int kGaugeSize = 100;

DisplayGauge<StandbyMainDisplay> gMainGauge;
DisplayGauge<NavigationDisplayBase> gNdGauge;
bool gConfigurationTried = false;

// The display gauges' shared service handling, besides what DisplayGauge routes to the display.
template <typename Display>
void ServeDisplayGauge(DisplayGauge<Display>& displayGauge, GaugeHeader* gauge, int32_t service) {
    // The host serves no service between pre-update and pre-draw, so the simulator state that the
    // main module would otherwise keep current is read at pre-update too.
    if (service == SERVICE_PRE_UPDATE) ReadSimulatorState();
    // The holder gets the service first, so at pre-install its own handling is finished before the
    // configuration load below starts.
    displayGauge.Service(gauge, service);
    switch (service) {
    case SERVICE_PRE_INSTALL:
        if (!gConfigurationTried) {
            // Set before the attempt, so a failed load is not repeated when the other display
            // gauge is pre-installed.
            gConfigurationTried = true;
            LoadStandbyConfiguration();
        }
        break;
    case SERVICE_PRE_UPDATE:
    case SERVICE_PRE_DRAW:
    case SERVICE_PRE_KILL:
    case SERVICE_CONNECT:
    case SERVICE_DISCONNECT:
    case SERVICE_PANEL_OPEN:
    case SERVICE_PANEL_CLOSE:
        break;
    default:
        // A service not listed above refreshes the state after the display has handled it, so the
        // display worked with the previous reading.
        ReadSimulatorState();
        break;
    }
}

template <typename Display> void StepBrightness(DisplayGauge<Display>& displayGauge, bool up) {
    Display* display = displayGauge.Instance();
    // The rockers are gauges of their own and can be clicked while the display does not exist; the
    // click then changes nothing.
    if (!display) return;
    if (up)
        display->BrightnessUp();
    else
        display->BrightnessDown();
    // Comes after the step so that the palette is built with the new brightness.
    display->RebuildPalette();
}

// ---- Pictures ---------------------------------------------------------------------------------------

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kBezel = 0xFF2A2A2Eu;
constexpr uint32_t kBezelEdge = 0xFF5A5A60u;
constexpr uint32_t kMarking = 0xFFD8D8D8u;

// A rocker: two halves with an arrow each, the upper pointing up.
GaugeBitmap MakeRocker() {
    GaugeBitmap b(kGaugeSize, kGaugeSize, kBezel);
    b.Frame(0, 0, kGaugeSize, kGaugeSize, 3, kBezelEdge);
    // The divider fills rows 49 and 50, the two middle rows of the 100.
    b.FillRect(8, 49, kGaugeSize - 16, 2, kBezelEdge);
    // Each pass adds one line to both arrows. Row 0 is 2 units wide from x 49, at y 14 and y 85;
    // row 17 is 36 wide from x 32, at y 31 and y 68. The y values of a pair add up to 99, so the
    // arrows mirror each other about the middle.
    for (int row = 0; row < 18; ++row) {
        const int half = row + 1;
        b.FillRect(50 - half, 14 + row, 2 * half, 1, kMarking); // up, apex at the top
        b.FillRect(50 - half, 85 - row, 2 * half, 1, kMarking); // down, apex at the bottom
    }
    return b;
}

// Objects in one file are initialised in the order written, so the bitmaps must stand above the
// image tables that ask them for their pointers.
const GaugeBitmap gDisplayBitmap(kGaugeSize, kGaugeSize, kBlack);
const GaugeBitmap gRockerBitmap = MakeRocker();
const GaugeImage* const gDisplayImages[] = {gDisplayBitmap.Image()};
const GaugeImage* const gRockerImages[] = {gRockerBitmap.Image()};

// The image count is fixed at 1, so the table passed in needs one entry. A null child list makes a
// plain picture, as for the rockers.
ElementHeader MakeImage(const GaugeImage* const* images, ElementHeader* const* children) {
    ElementHeader e;
    e.kind = ELEMENT_STATIC_IMAGE;
    e.images = images;
    e.image_count = 1;
    e.children = children;
    return e;
}

ElementHeader MakeSurface() {
    ElementHeader e;
    e.kind = ELEMENT_DRAWABLE;
    e.width = kGaugeSize;
    e.height = kGaugeSize;
    return e;
}

// Both displays share the black background picture, but each has its own surface and root, since
// the two draw different contents. The child lists end with null.
ElementHeader gMainSurface = MakeSurface();
ElementHeader gNdSurface = MakeSurface();
ElementHeader* const gMainChildren[] = {&gMainSurface, nullptr};
ElementHeader* const gNdChildren[] = {&gNdSurface, nullptr};
ElementHeader gMainRoot = MakeImage(gDisplayImages, gMainChildren);
ElementHeader gNdRoot = MakeImage(gDisplayImages, gNdChildren);
ElementHeader gBrightnessRoot = MakeImage(gRockerImages, nullptr);
ElementHeader gNdBrightnessRoot = MakeImage(gRockerImages, nullptr);

// ---- Mouse ------------------------------------------------------------------------------------------

constexpr MouseRow kEnd{MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};
constexpr MouseRow kAreaEnd{MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};

constexpr MouseRow Area() {
    return {MOUSE_AREA, 0, 0, kGaugeSize, kGaugeSize, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};
}
constexpr MouseRow Tooltip(const char* text) {
    return {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, text};
}
// The upper half covers y 0 to 49 and the lower y 50 to 99, so the click areas meet at the painted
// divider without gap or overlap.
constexpr MouseRow Half(bool upper, MouseCallback callback) {
    return {MOUSE_CHILD,
            0,
            upper ? 0 : kGaugeSize / 2,
            kGaugeSize,
            kGaugeSize / 2,
            upper ? CURSOR_UP_ARROW : CURSOR_DOWN_ARROW,
            0,
            MOUSE_LEFT_PRESS,
            0,
            callback,
            nullptr};
}

// In each table the tooltip and click rows stand between Area() and kAreaEnd, and kEnd closes the
// table; a new row belongs before kAreaEnd.
MouseRow gMainMouse[] = {Area(), Tooltip("Nodu"), kAreaEnd, kEnd};
MouseRow gNdMouse[] = {Area(), Tooltip("Nodu Nav"), kAreaEnd, kEnd};
MouseRow gBrightnessMouse[] = {Area(),
                               Tooltip("Nodu Brightness"),
                               Half(true, StandbyBrightnessUp),
                               Half(false, StandbyBrightnessDown),
                               kAreaEnd,
                               kEnd};
MouseRow gNdBrightnessMouse[] = {Area(),
                                 Tooltip("Nodu ND Brightness"),
                                 Half(true, StandbyNdBrightnessUp),
                                 Half(false, StandbyNdBrightnessDown),
                                 kAreaEnd,
                                 kEnd};

// ---- Gauges -----------------------------------------------------------------------------------------

GaugeHeader MakeGauge(const char* name, ElementHeader* root, MouseRow* mouse, GaugeCallback callback) {
    GaugeHeader g;
    g.name = name;
    g.elements = root;
    g.size_mm = kGaugeSize;
    g.mouse_rows = mouse;
    g.callback = callback;
    return g;
}

GaugeHeader gMain = MakeGauge("Main", &gMainRoot, gMainMouse, StandbyMainGaugeCallback);
GaugeHeader gNd = MakeGauge("ND", &gNdRoot, gNdMouse, StandbyNdGaugeCallback);
GaugeHeader gBrightness = MakeGauge("Brightness", &gBrightnessRoot, gBrightnessMouse, nullptr);
GaugeHeader gNdBrightness = MakeGauge("BrightnessND", &gNdBrightnessRoot, gNdBrightnessMouse, nullptr);
// The null ends the list, so a further gauge goes before it.
GaugeHeader* const gGauges[] = {&gMain, &gNd, &gBrightness, &gNdBrightness, nullptr};

} // namespace

GaugeHeader* const* StandbyGauges() {
    return gGauges;
}

void StandbyMainGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    ServeDisplayGauge(gMainGauge, gauge, service);
}

void StandbyNdGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    ServeDisplayGauge(gNdGauge, gauge, service);
}

// The point and flags are not needed: the mouse row that was hit has already chosen the half, and
// with it the direction.
int32_t StandbyBrightnessUp(PixPoint*, uint32_t) {
    StepBrightness(gMainGauge, true);
    return 1;
}

int32_t StandbyBrightnessDown(PixPoint*, uint32_t) {
    StepBrightness(gMainGauge, false);
    return 1;
}

int32_t StandbyNdBrightnessUp(PixPoint*, uint32_t) {
    StepBrightness(gNdGauge, true);
    return 1;
}

int32_t StandbyNdBrightnessDown(PixPoint*, uint32_t) {
    StepBrightness(gNdGauge, false);
    return 1;
}

StandbyMainDisplay* GetStandbyMainDisplay() {
    return gMainGauge.Instance();
}
NavigationDisplayBase* GetStandbyNavigationDisplay() {
    return gNdGauge.Instance();
}

// Clears the flag alone; the display holders and whatever configuration is loaded stay as they
// are.
void ResetStandbyGaugesForTesting() {
    gConfigurationTried = false;
}
