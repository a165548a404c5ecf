// The gauge interface between the simulator (here: simhost) and a gauge module.
//
// A module exports two tables: `Linkage` (its gauges) and `ImportTable` (one slot that the host fills
// with its panel-service table before it calls any gauge). The host then calls each gauge's callback
// with one service code per event, draws the gauge's element list and hit-tests its mouse rows.
//
// The records keep the field order of the simulator's own interface with native pointer sizes; the
// byte offsets of the panel-service table survive as slot numbers (byte offset / 4), asserted below.
#pragma once

#include <cstddef>
#include <cstdint>

#define GAUGE_EXPORT extern "C" __attribute__((visibility("default")))

// ---------------------------------------------------------------------------------------------------
// Service codes handed to a gauge callback.
enum GaugeService : int32_t {
    SERVICE_PRE_INSTALL = 2,
    SERVICE_PRE_UPDATE = 6,
    SERVICE_PRE_DRAW = 10,
    SERVICE_PRE_KILL = 12,
    SERVICE_CONNECT = 14,
    SERVICE_DISCONNECT = 15,
    SERVICE_PANEL_OPEN = 16,
    SERVICE_PANEL_CLOSE = 17,
};

// ---------------------------------------------------------------------------------------------------
// Device context: the host's drawing surface of one drawable element of one placed gauge. Pixels are
// 32-bit premultiplied ARGB, native endian, `stride` bytes per row (the layout Cairo's ARGB32 uses).
struct DeviceContext {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    uint32_t* pixels = nullptr;
};
using HDC = DeviceContext*;

// An image of an element: same pixel layout as a device context, owned by the module.
struct GaugeImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    const uint32_t* pixels = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Elements. A gauge's element list is a tree: the host draws a node, then its children in order, each
// at the node's position plus its own offset, in the gauge's design pixels.
enum ElementKind : int32_t {
    ELEMENT_STATIC_IMAGE = 1, // images[0]
    ELEMENT_ICON = 2,         // images[index], index from the callback (a double, truncated)
    ELEMENT_STRING = 3,       // text in a box with a font, weight and colour; the callback may refresh it
    ELEMENT_DRAWABLE = 4,     // a device context of width x height that the gauge draws into
    ELEMENT_NEEDLE = 5,       // images[0] turned about its pivot by the callback's angle
};

// Image flags of an element.
constexpr uint32_t IMAGE_BRIGHT = 0x00000004u;    // drawn lit (not darkened by the panel lighting)
constexpr uint32_t IMAGE_HIDDEN = 0x00001000u;    // not drawn (nor its children)
constexpr uint32_t IMAGE_ON_SCREEN = 0x80000000u; // the host has the current picture; cleared to redraw

// String element alignment flags (same values as the module's text-format flags).
constexpr int32_t STRING_ALIGN_CENTER = 0x2;
constexpr int32_t STRING_ALIGN_RIGHT = 0x4;

struct ElementHeader;
using ElementCallback = double (*)(ElementHeader* element);

struct ElementHeader {
    int32_t kind = ELEMENT_STATIC_IMAGE;
    int32_t x = 0, y = 0;     // offset from the parent element, design pixels
    uint32_t image_flags = 0; // IMAGE_* bits
    ElementCallback callback = nullptr;
    void* user = nullptr; // the module's own pointer

    // ELEMENT_STATIC_IMAGE, ELEMENT_ICON
    const GaugeImage* const* images = nullptr;
    int32_t image_count = 0;
    int32_t image_index = 0; // last index the callback gave (icons)

    // ELEMENT_NEEDLE: x, y place the image's pivot (pivot_x, pivot_y of the image); the callback gives
    // the angle in degrees, clockwise on screen, 0 drawing the image as it is.
    int32_t pivot_x = 0, pivot_y = 0;
    double angle = 0.0;

    // ELEMENT_STRING: the module owns the text buffer; the callback may rewrite it before each draw.
    char* text = nullptr;
    int32_t text_capacity = 0;
    const char* font_face = nullptr;
    int32_t font_height = 0; // pixels
    int32_t font_weight = 400;
    uint32_t text_color = 0x000000; // 0xRRGGBB
    uint32_t back_color = 0xFFFFFFFFu; // 0xRRGGBB, or 0xFFFFFFFF for none
    int32_t text_align = 0;

    // ELEMENT_STRING and ELEMENT_DRAWABLE: the element's box, design pixels.
    int32_t width = 0, height = 0;

    // ELEMENT_DRAWABLE: the host creates the device context when it places the gauge.
    HDC dc = nullptr;

    // Children, drawn after this element; null-terminated.
    ElementHeader* const* children = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Mouse rows: one area is a run of rows, kind 1 opening the area, kinds 2 and 4 refining it, kind 3
// closing it; kind 0 ends the list. Coordinates are the gauge's design pixels.
enum MouseRowKind : int32_t {
    MOUSE_END = 0,
    MOUSE_AREA = 1,
    MOUSE_CHILD = 2,     // sub-area with a callback
    MOUSE_AREA_END = 3,  // end of the enclosing area
    MOUSE_TOOLTIP = 4,   // tooltip text of the enclosing area (in `data`)
};

enum MouseCursor : int32_t {
    CURSOR_NONE = 0,
    CURSOR_UP_ARROW = 1,
    CURSOR_DOWN_ARROW = 2,
    CURSOR_HAND = 5,
};

constexpr uint32_t MOUSE_LEFT_PRESS = 0x20000000u;
constexpr uint32_t MOUSE_RIGHT_PRESS = 0x80000000u;
constexpr uint32_t MOUSE_MIDDLE_PRESS = 0x40000000u;
constexpr uint32_t MOUSE_LEFT_RELEASE = 0x00020000u;
constexpr uint32_t MOUSE_RIGHT_RELEASE = 0x00080000u;
constexpr uint32_t MOUSE_WHEEL_UP = 0x00004000u;
constexpr uint32_t MOUSE_WHEEL_DOWN = 0x00002000u;
constexpr uint32_t MOUSE_MOVE = 0x00400000u;
constexpr uint32_t MOUSE_KNOB = 0x00200000u; // set on knob areas, tested by no callback

struct PixPoint {
    int32_t x = 0, y = 0; // relative to the row's rectangle
};
using MouseCallback = int32_t (*)(PixPoint* point, uint32_t flags);

struct MouseRow {
    int32_t kind = MOUSE_END;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t cursor = CURSOR_NONE;
    int32_t help_id = 0;
    uint32_t event_flags = 0;
    uint32_t key_event = 0; // sent by the host itself on a matching event when nonzero
    MouseCallback callback = nullptr;
    const void* data = nullptr; // tooltip text (const char*) for MOUSE_TOOLTIP
};

// ---------------------------------------------------------------------------------------------------
// Token-variable record: the host fills `value` (and `previous`) when the record is refreshed. For
// integer-valued tokens the value holds a 32-bit integer, or a pointer to host-owned text.
struct TokenRecord {
    int32_t id = 0;
    void* pointer = nullptr; // host-owned; for a bind-by-name record, the bound block's address
    int32_t type = 0;
    union Value {
        double d;
        int32_t i;
        const char* text;
    } value{0.0}, previous{0.0};
};
using BindRecord = TokenRecord;

// Token value types the host reports in TokenRecord::type.
enum TokenType : int32_t {
    TOKEN_DOUBLE = 1,
    TOKEN_INT = 2,
    TOKEN_TEXT = 3,
};

// ---------------------------------------------------------------------------------------------------
struct GaugeHeader;
using GaugeCallback = void (*)(GaugeHeader* gauge, int32_t service, uintptr_t extra);
using GaugeRoutine = void (*)(GaugeHeader* gauge);
using KeyEventHandler = int32_t (*)(int32_t event_id, uint32_t value, void* user);

constexpr int32_t GAUGE_HEADER_VERSION = 0x320;

struct GaugeHeader {
    int32_t version = GAUGE_HEADER_VERSION;
    const char* name = nullptr;
    ElementHeader* elements = nullptr; // the gauge's element; its first child is the drawable, if any
    GaugeRoutine routines[7] = {};     // standard element routines (install .. kill), may be null
    int32_t size_mm = 0;               // design width; the height follows the first image's aspect
    MouseRow* mouse_rows = nullptr;
    GaugeCallback callback = nullptr;
    void* user = nullptr;     // the module's own pointer
    void* host = nullptr;     // the host's own pointer (the placed copy)
};

// A module's gauge table. The host places a copy of a gauge header (and of its element tree) for
// every placement of the gauge on a panel, so the header a callback receives identifies the copy.
constexpr int32_t LINKAGE_MODULE_ID = 0x13;
constexpr int32_t LINKAGE_VERSION = 0x0900;

struct LinkageTable {
    int32_t module_id = LINKAGE_MODULE_ID;
    void (*module_init)() = nullptr;
    void (*module_deinit)() = nullptr;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
    int32_t version = LINKAGE_VERSION;
    GaugeHeader* const* gauges = nullptr; // null-terminated, in gauge order
};

// ---------------------------------------------------------------------------------------------------
// The panel-service table. Each named slot sits at the slot number of the simulator's table; unused
// slots are null.
struct PanelServices {
    void* slots_0_10[11];
    bool (*is_panel_window_visible)(int32_t window); // 11  (0x2C)
    void* slots_12_23[12];
    void (*element_install)(ElementHeader* list);    // 24  (0x60)
    void (*element_initialize)(ElementHeader* list); // 25  (0x64)
    void (*element_update)(ElementHeader* list);     // 26  (0x68)
    void (*element_generate)(ElementHeader* list);   // 27  (0x6C)
    void (*element_draw)(ElementHeader* list);       // 28  (0x70)
    void (*element_kill)(ElementHeader* list);       // 29  (0x74)
    void* slot_30;
    void (*element_erase)(ElementHeader* list);      // 31  (0x7C)
    void* slots_32_34[3];
    void (*toggle_panel_window)(int32_t window);                             // 35  (0x8C)
    void (*send_key_event)(int32_t event_id, uint32_t value);                // 36  (0x90)
    void (*register_block)(void* address, int32_t type, const char* name);   // 37  (0x94)
    void* slot_38;
    void (*bind_block)(BindRecord* record, const char* name);                // 39  (0x9C)
    void (*refresh_token)(TokenRecord* record);                              // 40  (0xA0)
    void (*unregister_block)(const char* name);                              // 41  (0xA4)
    void* slots_42_44[3];
    void (*close_panel_window)(int32_t window);                              // 45  (0xB4)
    void* slots_46_50[5];
    int32_t (*check_named_variable)(const char* name);                       // 51  (0xCC)
    int32_t (*register_named_variable)(const char* name);                    // 52  (0xD0)
    double (*get_named_variable)(int32_t id);                                // 53  (0xD4)
    void* slot_54;
    void (*set_named_variable)(int32_t id, double value);                    // 55  (0xDC)
    void* slots_56_68[13];
    bool (*execute_calculator_code)(const char* code, double* number, int32_t* integer,
                                    const char** text);                      // 69  (0x114)
    void* slots_70_76[7];
    void* (*query_service)(const char* name);                                // 77  (0x134)
    void* slot_78;
    void (*trigger_key_event)(int32_t event_id, uint32_t value);             // 79  (0x13C)
    bool (*register_key_event_handler)(KeyEventHandler handler, void* user); // 80  (0x140)
    bool (*unregister_key_event_handler)(KeyEventHandler handler, void* user); // 81  (0x144)
};

#define GAUGE_ASSERT_SLOT(field, slot)                                                                  \
    static_assert(offsetof(PanelServices, field) == (slot) * sizeof(void*), #field " is not at its slot")
GAUGE_ASSERT_SLOT(is_panel_window_visible, 11);
GAUGE_ASSERT_SLOT(element_install, 24);
GAUGE_ASSERT_SLOT(element_erase, 31);
GAUGE_ASSERT_SLOT(toggle_panel_window, 35);
GAUGE_ASSERT_SLOT(send_key_event, 36);
GAUGE_ASSERT_SLOT(register_block, 37);
GAUGE_ASSERT_SLOT(bind_block, 39);
GAUGE_ASSERT_SLOT(refresh_token, 40);
GAUGE_ASSERT_SLOT(unregister_block, 41);
GAUGE_ASSERT_SLOT(close_panel_window, 45);
GAUGE_ASSERT_SLOT(check_named_variable, 51);
GAUGE_ASSERT_SLOT(register_named_variable, 52);
GAUGE_ASSERT_SLOT(get_named_variable, 53);
GAUGE_ASSERT_SLOT(set_named_variable, 55);
GAUGE_ASSERT_SLOT(execute_calculator_code, 69);
GAUGE_ASSERT_SLOT(query_service, 77);
GAUGE_ASSERT_SLOT(trigger_key_event, 79);
GAUGE_ASSERT_SLOT(register_key_event_handler, 80);
GAUGE_ASSERT_SLOT(unregister_key_event_handler, 81);
#undef GAUGE_ASSERT_SLOT

// The import table: an entry 0x0F whose slot the host fills with its panel-service table, then a zero
// entry.
constexpr int32_t IMPORT_PANELS_ID = 0x0F;

struct ImportEntry {
    int32_t id = 0;
    PanelServices* services = nullptr;
};

struct ImportTableRecord {
    ImportEntry panels{IMPORT_PANELS_ID, nullptr};
    ImportEntry end{0, nullptr};
};

// Block type of a named block registration.
constexpr int32_t BLOCK_TYPE_SHARED = 0x24;

// Panel windows the modules use by number.
constexpr int32_t WINDOW_MAIN = 0;
constexpr int32_t WINDOW_PEDESTAL = 10;
constexpr int32_t WINDOW_GPS = 225;
constexpr int32_t WINDOW_OVERHEAD = 250;
constexpr int32_t WINDOW_MCDU = 9995;
constexpr int32_t WINDOW_MESSAGE_BOX = 11002;

// Host key events with a host-side meaning of their own.
constexpr int32_t KEY_PAUSE_ON = 0x10102;  // pauses; no effect when already paused
constexpr int32_t KEY_PAUSE_SET = 0x10207; // sets the pause state to its value
