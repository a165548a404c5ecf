// Test gauges for the host: "System" (clock, named block, key handler), "Display" (image, icon,
// string, drawable, mouse rows) and "Panel" (a popup that closes itself). They report what the host
// does to them through the log, which the host keeps in its event log.
#include "platform/gauge/Gauge.h"
#include "platform/sys/Log.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Declared ahead because ImportTable, which it reads, is defined at the end. The pointer is
// fetched on each call, since the table starts zeroed and is filled in from outside the module.
PanelServices* Host();

constexpr int32_t EVENT_PING = 0x11000;  // the handler answers with EVENT_ECHO from inside itself
constexpr int32_t EVENT_ECHO = 0x11001;
constexpr int32_t EVENT_BUTTON = 0x11002; // sent by the host for the Display's key-event row

// The host is given the address of such an object, so readers of HostTest_BLOCK depend on the
// order and types of the fields.
struct TestBlock {
    double time = 0.0;
    int32_t frames = 0;
    int32_t connects = 0;
};
TestBlock g_block;
bool g_inHandler = false;

// Looks the variable up without registering it, so asking whether to trace does not create
// HostTest_Trace.
bool Tracing() {
    int32_t id = Host()->check_named_variable("HostTest_Trace");
    return id > 0 && Host()->get_named_variable(id) != 0.0;
}

void Trace(GaugeHeader* gauge, int32_t service) {
    if (!Tracing()) return;
    char line[160];
    std::snprintf(line, sizeof line, "HostTest %s service %d placed %p", gauge->name, service, gauge->host);
    plat::sys::LogInfo(line);
}

// A counter comes into being with its first count; until then a scenario that expects it finds it
// not registered.
void Increment(const char* name) {
    int32_t id = Host()->check_named_variable(name);
    if (id <= 0) id = Host()->register_named_variable(name);
    Host()->set_named_variable(id, Host()->get_named_variable(id) + 1.0);
}

// Takes 0x11000 to 0x110FF and ignores the rest. For EVENT_PING with value 5 the log reads: got
// 0x11000, re-entered, got 0x11001 value 7, returns 0x11001, returns 0x11000, and HostTest_Events
// grows by 2. EVENT_ECHO is not answered, which ends the recursion after one level.
int32_t OnKeyEvent(int32_t event, uint32_t value, void*) {
    if (event < EVENT_PING || event >= EVENT_PING + 0x100) return 0;
    if (g_inHandler) plat::sys::LogInfo("HostTest handler re-entered");
    g_inHandler = true;
    char line[96];
    std::snprintf(line, sizeof line, "HostTest handler got 0x%X value %u", event, value);
    plat::sys::LogInfo(line);
    Increment("HostTest_Events");
    if (event == EVENT_PING) Host()->send_key_event(EVENT_ECHO, 7);
    std::snprintf(line, sizeof line, "HostTest handler returns 0x%X", event);
    plat::sys::LogInfo(line);
    g_inHandler = false;
    return 0;
}

void SystemCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    Trace(gauge, service);
    static TokenRecord clock{604};
    switch (service) {
    case SERVICE_CONNECT:
        // Several System gauges share one block and one handler. With two, the first connect
        // registers (0 to 1), the second only counts, and unregistering waits for the last
        // disconnect (1 to 0).
        if (g_block.connects++ == 0) {
            Host()->register_block(&g_block, BLOCK_TYPE_SHARED, "HostTest_BLOCK");
            Host()->register_key_event_handler(&OnKeyEvent, nullptr);
        }
        break;
    case SERVICE_PRE_UPDATE:
        Host()->refresh_token(&clock);
        g_block.time = clock.value.d;
        ++g_block.frames;
        break;
    case SERVICE_DISCONNECT:
        if (--g_block.connects == 0) {
            Host()->unregister_block("HostTest_BLOCK");
            Host()->unregister_key_event_handler(&OnKeyEvent, nullptr);
        }
        break;
    default: break;
    }
}

// Images: solid colours, premultiplied ARGB.
constexpr int kWidth = 200, kHeight = 100, kLamp = 20;
uint32_t g_background[kWidth * kHeight];
uint32_t g_lampOff[kLamp * kLamp];
uint32_t g_lampOn[kLamp * kLamp];
// The images point into the buffers, so ModuleInit can fill the pixels in place later. The stride
// is in bytes: 200 x 4 = 800.
const GaugeImage kBackground{kWidth, kHeight, kWidth * 4, g_background};
const GaugeImage kLampOff{kLamp, kLamp, kLamp * 4, g_lampOff};
const GaugeImage kLampOn{kLamp, kLamp, kLamp * 4, g_lampOn};
const GaugeImage* const kBackgroundImages[] = {&kBackground};
const GaugeImage* const kLampImages[] = {&kLampOff, &kLampOn};

// Until this runs the buffers are zero, which is fully transparent, so it must come before the
// first draw.
void ModuleInit() {
    for (uint32_t& p : g_background) p = 0xFF404040u;
    for (uint32_t& p : g_lampOff) p = 0xFFFF0000u;
    for (uint32_t& p : g_lampOn) p = 0xFF00FF00u;
}

// The value picks the image: 0 is the red lamp, 1 the green. An unregistered variable counts as 0.
// Display and Panel both use this callback, so HostTest_Lamp switches both lamps.
double LampCallback(ElementHeader*) {
    int32_t id = Host()->check_named_variable("HostTest_Lamp");
    return id > 0 ? Host()->get_named_variable(id) : 0.0;
}

double LabelCallback(ElementHeader* element) {
    std::snprintf(element->text, element->text_capacity, "A&&B");
    return 0.0;
}

char g_label[32] = "";

ElementHeader MakeLamp() {
    ElementHeader e;
    e.kind = ELEMENT_ICON;
    e.x = 10;
    e.y = 60;
    e.callback = &LampCallback;
    e.images = kLampImages;
    e.image_count = 2;
    return e;
}

ElementHeader MakeLabel() {
    ElementHeader e;
    e.kind = ELEMENT_STRING;
    e.x = 40;
    e.y = 60;
    e.callback = &LabelCallback;
    e.text = g_label;
    e.text_capacity = sizeof g_label;
    e.font_face = "Arial";
    e.font_height = 20;
    e.text_color = 0xFFFFFF;
    e.width = 150;
    e.height = 30;
    return e;
}

ElementHeader MakeScreen() {
    ElementHeader e;
    e.kind = ELEMENT_DRAWABLE;
    e.x = 100;
    e.y = 5;
    e.width = 90;
    e.height = 50;
    return e;
}

ElementHeader g_lamp = MakeLamp();
ElementHeader g_labelElement = MakeLabel();
ElementHeader g_screen = MakeScreen();
// The drawable must stay first, because DisplayCallback takes children[0]; the null ends the list.
ElementHeader* const g_displayChildren[] = {&g_screen, &g_lamp, &g_labelElement, nullptr};

ElementHeader MakeDisplayRoot() {
    ElementHeader e;
    e.kind = ELEMENT_STATIC_IMAGE;
    e.images = kBackgroundImages;
    e.image_count = 1;
    e.children = g_displayChildren;
    return e;
}
ElementHeader g_displayRoot = MakeDisplayRoot();

// Panel uses this callback too, for the trace; its root is given no children, so it does not get
// as far as painting.
void DisplayCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    Trace(gauge, service);
    if (service != SERVICE_PRE_DRAW || !gauge->elements || !gauge->elements->children) return;
    ElementHeader* screen = gauge->elements->children[0];
    if (!screen || !screen->dc) return;
    const DeviceContext& dc = *screen->dc;
    // The stride is in bytes and the pixels are 32-bit words, hence the division by 4.
    for (int y = 0; y < dc.height; ++y)
        for (int x = 0; x < dc.width; ++x) dc.pixels[y * (dc.stride / 4) + x] = 0xFF0000FFu;
    screen->image_flags &= ~IMAGE_ON_SCREEN;
}

int32_t ButtonClick(PixPoint* point, uint32_t flags) {
    char line[96];
    std::snprintf(line, sizeof line, "HostTest click %d %d flags 0x%X", point->x, point->y, flags);
    plat::sys::LogInfo(line);
    Increment("HostTest_Clicks");
    return 1;
}

MouseRow Row(int32_t kind, int x, int y, int w, int h, uint32_t flags = 0, uint32_t key = 0,
             MouseCallback callback = nullptr, const void* data = nullptr) {
    MouseRow row;
    row.kind = kind;
    row.x = x;
    row.y = y;
    row.width = w;
    row.height = h;
    row.cursor = CURSOR_HAND;
    row.event_flags = flags;
    row.key_event = key;
    row.callback = callback;
    row.data = data;
    return row;
}

// Order matters: the tooltip and the two child rows belong to the area opened before them, and
// MOUSE_END closes the table. The first button calls ButtonClick for a left or right press. The
// second has no callback and sends EVENT_BUTTON, which OnKeyEvent counts under HostTest_Events,
// not HostTest_Clicks.
MouseRow g_displayRows[] = {
    Row(MOUSE_AREA, 0, 0, kWidth, kHeight),
    Row(MOUSE_TOOLTIP, 0, 0, 0, 0, 0, 0, nullptr, "Test button"),
    Row(MOUSE_CHILD, 10, 10, 40, 20, MOUSE_LEFT_PRESS | MOUSE_RIGHT_PRESS, 0, &ButtonClick),
    Row(MOUSE_CHILD, 60, 10, 20, 20, MOUSE_LEFT_PRESS, EVENT_BUTTON),
    Row(MOUSE_AREA_END, 0, 0, 0, 0),
    Row(MOUSE_END, 0, 0, 0, 0),
};

// Closes the window from inside a click on it, so the host must cope with that before the callback
// has returned.
int32_t PanelClick(PixPoint*, uint32_t) {
    Host()->close_panel_window(WINDOW_PEDESTAL);
    return 1;
}

MouseRow g_panelRows[] = {
    Row(MOUSE_AREA, 0, 0, kLamp, kLamp, MOUSE_LEFT_PRESS, 0, &PanelClick),
    Row(MOUSE_AREA_END, 0, 0, 0, 0),
    Row(MOUSE_END, 0, 0, 0, 0),
};

ElementHeader MakePanelRoot() {
    ElementHeader e;
    e.kind = ELEMENT_ICON;
    e.callback = &LampCallback;
    e.images = kLampImages;
    e.image_count = 2;
    return e;
}
ElementHeader g_panelRoot = MakePanelRoot();

GaugeHeader MakeGauge(const char* name, ElementHeader* elements, MouseRow* rows, GaugeCallback callback, int size) {
    GaugeHeader g;
    g.name = name;
    g.elements = elements;
    g.mouse_rows = rows;
    g.callback = callback;
    g.size_mm = size;
    return g;
}

GaugeHeader g_system = MakeGauge("System", nullptr, nullptr, &SystemCallback, 1);
GaugeHeader g_display = MakeGauge("Display", &g_displayRoot, g_displayRows, &DisplayCallback, kWidth);
GaugeHeader g_panel = MakeGauge("Panel", &g_panelRoot, g_panelRows, &DisplayCallback, kLamp);
// Panel files use these names after "HostTest!", so one not listed here, such as Radar, is
// refused. The null ends the list.
GaugeHeader* const g_gauges[] = {&g_system, &g_display, &g_panel, nullptr};

} // namespace

extern "C" {
// Linkage and ImportTable are the only names the module may export; the symbol test compares the
// list exactly. C linkage keeps them unmangled, so they can be looked up by plain name.
__attribute__((visibility("default"))) LinkageTable Linkage{LINKAGE_MODULE_ID, &ModuleInit, nullptr, 0, 0,
                                                            LINKAGE_VERSION, g_gauges};
__attribute__((visibility("default"))) ImportTableRecord ImportTable{};
}

namespace {
PanelServices* Host() { return ImportTable.panels.services; }
} // namespace
