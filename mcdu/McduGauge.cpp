/*
 * Connects the simulator's gauge interface to one McduDisplay. The mouse table sends a click to a
 * handler, which looks up the display, does nothing if there is none, and otherwise calls one of
 * its key methods or changes the brightness in the shared cockpit block. After the display gauge
 * has handled a service, the callback runs the CLR hold update and has the background redrawn when
 * the panel lighting has changed. The background, its screen element, the mouse table and the
 * legends are joined into the exported gauge header during static initialisation.
 */
#include "mcdu/McduGauge.h"

#include "core/ControlLegends.h"
#include "core/Host.h"
#include "core/SharedCockpitBlock.h"
#include "display/DisplayGauge.h"
#include "mcdu/McduDisplay.h"
#include "mcdu/McduPanelImage.h"
#include "mcdu/McduPeers.h"

#include <vector>

namespace {

constexpr float kBrightnessStep = 0.05f;
constexpr float kBrightnessMax = 1.8f;

DisplayGauge<McduDisplay> gGauge;
double gLastFrameTime = -1.0;
// The PanelLit and PanelFlooded values at the last forced redraw. Starting from -1 makes the first
// pre-draw count as a change for a flag of 0 or more.
int32_t gLastLighting[2] = {-1, -1};

McduDisplay* Display() { return gGauge.Instance(); }

// A letter or digit grid cell from a point relative to the grid.
int GridCell(const PixPoint* point, const McduKeyBox& grid, int columns, int rows) {
    int x = point->x, y = point->y;
    // A point at or beyond the grid's width is shifted before the lookup: x = 700 reads as 50,
    // while x = 232 on the letter grid becomes -418 and is refused below.
    if (x >= grid.width) {
        x -= 650;
        y -= 6;
    }
    // Multiplying before dividing keeps the integer result exact. On the digit grid, x = 100 and y
    // = 60 give row 4 * 60 / 184 = 1 and column 3 * 100 / 132 = 2, so cell 5, the digit 6.
    const int row = rows * y / grid.height;
    const int column = columns * x / grid.width;
    // The sign of x and y needs its own test because integer division truncates toward zero: x =
    // -10 would otherwise land in column 0.
    if (x < 0 || y < 0 || row < 0 || row >= rows || column < 0 || column >= columns)
        return -1;
    return row * columns + column;
}

// Cells run row by row through 5 columns and 6 rows: 0 to 25 are A to Z, 26 to 28 go to the
// display as special keys by cell number, and 29 is CLR. CLR is the one key that also needs the
// button release, which is why this grid's mouse row asks for both events.
int32_t OnLetterGrid(PixPoint* point, uint32_t flags) {
    McduDisplay* d = Display();
    if (!d)
        return 0;
    const int cell = GridCell(point, kMcduLetterGrid, 5, 6);
    if (flags & MOUSE_LEFT_PRESS) {
        if (cell == 29)
            d->PressClr();
        else if (cell >= 0 && cell <= 25)
            d->TypeChar(wchar_t(L'A' + cell));
        else if (cell >= 26 && cell <= 28)
            d->TypeSpecialKey(cell);
    } else if ((flags & MOUSE_LEFT_RELEASE) && cell == 29) {
        d->ReleaseClr();
    }
    return 1;
}

int32_t OnDigitGrid(PixPoint* point, uint32_t flags) {
    McduDisplay* d = Display();
    if (!d)
        return 0;
    // Indexed by grid cell, so the order must follow the drawn keys row by row; the twelve
    // characters match the 3 by 4 grid.
    static constexpr wchar_t kDigits[] = L"123456789.0/";
    const int cell = GridCell(point, kMcduDigitGrid, 3, 4);
    if ((flags & MOUSE_LEFT_PRESS) && cell >= 0 && cell < 12)
        d->TypeChar(kDigits[cell]);
    return 1;
}

// The line is a template argument because a mouse callback receives just a point and flags; each
// row in the table gets its own instance.
template <int Line> int32_t OnLineSelectKey(PixPoint*, uint32_t) {
    if (McduDisplay* d = Display())
        d->PressLineSelectKey(Line);
    return 1;
}

// Adapts a display key method to the mouse callback signature. The methods take a line number,
// which a page key does not have, so 0 is passed.
template <void (McduDisplay::*Key)(int)> int32_t OnPageKey(PixPoint*, uint32_t) {
    if (McduDisplay* d = Display())
        (d->*Key)(0);
    return 1;
}

void StepBrightness(float step) {
    SharedCockpitBlock* block = mcdu::SharedBlock();
    if (!block)
        return;
    // The limit tested depends on the direction, so a value already at one end can still be
    // stepped back toward the other.
    if (step > 0 ? block->McduBrightness < kBrightnessMax : block->McduBrightness > 0.0f)
        block->McduBrightness += step;
}

int32_t OnDim(PixPoint*, uint32_t) {
    if (Display())
        StepBrightness(-kBrightnessStep);
    return 1;
}

int32_t OnBrt(PixPoint*, uint32_t) {
    if (Display())
        StepBrightness(kBrightnessStep);
    return 1;
}

int32_t OnScreen(PixPoint*, uint32_t flags) {
    McduDisplay* d = Display();
    if (!d)
        return 1;
    if (flags & MOUSE_MIDDLE_PRESS) {
        // Brightness is held in two places, the display and the shared block, and a middle click
        // resets both.
        d->ResetBrightness();
        if (SharedCockpitBlock* block = mcdu::SharedBlock())
            block->McduBrightness = 1.0f;
    } else if (flags & MOUSE_WHEEL_UP) {
        StepBrightness(kBrightnessStep);
    } else if (flags & MOUSE_WHEEL_DOWN) {
        StepBrightness(-kBrightnessStep);
    }
    return 1;
}

int32_t OnClose(PixPoint*, uint32_t flags) {
    // The row for this key also asks for mouse movement, so the flags must be checked or merely
    // passing over the key would close the window.
    if (!Display() || !(flags & MOUSE_LEFT_PRESS))
        return 1;
    if (PanelServices* services = Host::Services(); services && services->close_panel_window)
        services->close_panel_window(WINDOW_MCDU);
    return 1;
}

constexpr uint32_t kClick = MOUSE_LEFT_PRESS;
constexpr uint32_t kKnobClick = MOUSE_LEFT_PRESS | MOUSE_KNOB;

constexpr MouseRow Child(const McduKeyBox& b, uint32_t events, int32_t cursor, MouseCallback callback) {
    return MouseRow{MOUSE_CHILD, b.x, b.y, b.width, b.height, cursor, 0, events, 0, callback, nullptr};
}
constexpr MouseRow Lsk(int x, int row, MouseCallback callback) {
    return Child(McduKeyBox{x, kMcduLskY[row], kMcduLskWidth, kMcduLskHeight, nullptr}, kClick, CURSOR_HAND, callback);
}

// Each MOUSE_AREA needs its MOUSE_AREA_END, and MOUSE_END closes the table. The close key's area
// comes before the full-panel area, which covers the same pixels. Page keys are paired with their
// methods by index, so reordering kMcduPageKeys means reordering these rows too.
MouseRow gMouseRows[] = {
    {MOUSE_AREA, 466, 0, 27, 25, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, "Hide MCDU"},
    Child(kMcduCloseKey, MOUSE_LEFT_PRESS | MOUSE_MOVE, CURSOR_HAND, OnClose),
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_AREA, 0, 0, kMcduPanelWidth, kMcduPanelHeight, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    Child(kMcduScreenBox, MOUSE_MIDDLE_PRESS | MOUSE_WHEEL_UP | MOUSE_WHEEL_DOWN, CURSOR_HAND, OnScreen),
    Child(kMcduLetterGrid, MOUSE_LEFT_PRESS | MOUSE_LEFT_RELEASE, CURSOR_HAND, OnLetterGrid),
    Child(kMcduDigitGrid, kClick, CURSOR_HAND, OnDigitGrid),
    Lsk(kMcduLskLeftX, 0, OnLineSelectKey<0>),
    Lsk(kMcduLskLeftX, 1, OnLineSelectKey<1>),
    Lsk(kMcduLskLeftX, 2, OnLineSelectKey<2>),
    Lsk(kMcduLskLeftX, 3, OnLineSelectKey<3>),
    Lsk(kMcduLskLeftX, 4, OnLineSelectKey<4>),
    Lsk(kMcduLskLeftX, 5, OnLineSelectKey<5>),
    Lsk(kMcduLskRightX, 0, OnLineSelectKey<6>),
    Lsk(kMcduLskRightX, 1, OnLineSelectKey<7>),
    Lsk(kMcduLskRightX, 2, OnLineSelectKey<8>),
    Lsk(kMcduLskRightX, 3, OnLineSelectKey<9>),
    Lsk(kMcduLskRightX, 4, OnLineSelectKey<10>),
    Lsk(kMcduLskRightX, 5, OnLineSelectKey<11>),
    Child(kMcduPageKeys[0], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnDirKey>),
    Child(kMcduPageKeys[1], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnProgKey>),
    Child(kMcduPageKeys[2], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnPerfKey>),
    Child(kMcduPageKeys[3], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnInitKey>),
    Child(kMcduPageKeys[4], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnDataKey>),
    Child(kMcduPageKeys[5], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnFplnKey>),
    Child(kMcduPageKeys[6], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnRadNavKey>),
    Child(kMcduPageKeys[7], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnFuelPredKey>),
    Child(kMcduPageKeys[8], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnMenuKey>),
    Child(kMcduPageKeys[9], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnAirportKey>),
    Child(kMcduPageKeys[10], kClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnNextPageKey>),
    Child(kMcduPageKeys[11], kKnobClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnUpArrowKey>),
    Child(kMcduPageKeys[12], kKnobClick, CURSOR_HAND, OnPageKey<&McduDisplay::OnDownArrowKey>),
    Child(kMcduDimKey, kKnobClick, CURSOR_DOWN_ARROW, OnDim),
    Child(kMcduBrtKey, kKnobClick, CURSOR_UP_ARROW, OnBrt),
    {MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

const GaugeImage* const gBackgroundImages[] = {McduPanelImage()};

ElementHeader MakeScreen() {
    ElementHeader e;
    e.kind = ELEMENT_DRAWABLE;
    e.x = kMcduScreenBox.x;
    e.y = kMcduScreenBox.y;
    e.width = kMcduScreenBox.width;
    e.height = kMcduScreenBox.height;
    return e;
}
ElementHeader gScreen = MakeScreen();
// The list of child elements ends with a null pointer.
ElementHeader* const gChildren[] = {&gScreen, nullptr};

ElementHeader MakeBackground() {
    ElementHeader e;
    e.kind = ELEMENT_STATIC_IMAGE;
    e.images = gBackgroundImages;
    e.image_count = 1;
    e.children = gChildren;
    return e;
}
ElementHeader gBackground = MakeBackground();

void McduGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t) {
    // The picture is painted before the display gauge handles the connect.
    if (service == SERVICE_CONNECT)
        PaintMcduPanelImage();
    gGauge.Service(gauge, service);
    const double now = mcdu::SimulationTime();
    // The callback runs for several services at the same simulation time; comparing the time
    // limits the CLR hold update to one run per time value, and to none while the time stands
    // still.
    if (now != gLastFrameTime) {
        gLastFrameTime = now;
        if (McduDisplay* d = Display())
            d->UpdateClrHold();
    }
    if (service == SERVICE_PRE_DRAW && gauge && gauge->elements) {
        if (const SharedCockpitBlock* block = mcdu::SharedBlock()) {
            if (block->PanelLit != gLastLighting[0] || block->PanelFlooded != gLastLighting[1]) {
                // Clearing the flag marks the background as not yet on screen, so it is drawn
                // again in the new lighting. The values are stored at the same moment, so one
                // change causes one redraw.
                gauge->elements->image_flags &= ~IMAGE_ON_SCREEN;
                gLastLighting[0] = block->PanelLit;
                gLastLighting[1] = block->PanelFlooded;
            }
        }
    }
}

// The front panel's legends: the keys as the picture labels them, the line-select keys by their lines.
const ControlLegendTable& LegendTable() {
    // The list and the table are function statics: they are built once, on the call from
    // MakeGauge, and last until the program ends, so the pointer in the gauge header stays valid.
    static const std::vector<ControlLegend> legends = [] {
        std::vector<ControlLegend> list;
        const auto add = [&](const McduKeyBox& b, const wchar_t* legend) {
            list.push_back({b.x, b.y, b.width, b.height, legend});
        };
        for (const McduKeyBox& key : kMcduPageKeys) add(key, key.label);
        add(kMcduCloseKey, L"HIDE");
        add(kMcduDimKey, kMcduDimKey.label);
        add(kMcduBrtKey, kMcduBrtKey.label);
        add(kMcduScreenBox, L"SCREEN");
        add(kMcduLetterGrid, L"A-Z");
        add(kMcduDigitGrid, L"0-9");
        static const wchar_t* const kLines[12] = {L"L1", L"L2", L"L3", L"L4", L"L5", L"L6",
                                                  L"R1", L"R2", L"R3", L"R4", L"R5", L"R6"};
        for (int i = 0; i < 12; ++i)
            add(McduKeyBox{i < 6 ? kMcduLskLeftX : kMcduLskRightX, kMcduLskY[i % 6], kMcduLskWidth, kMcduLskHeight,
                           nullptr},
                kLines[i]);
        return list;
    }();
    static const ControlLegendTable table{legends};
    return table;
}

GaugeHeader MakeGauge() {
    GaugeHeader g;
    // The cast is there because the field takes a pointer to non-const; the table itself is const
    // and must not be written through it.
    g.user = const_cast<ControlLegendTable*>(&LegendTable());
    g.name = "MCDU";
    g.elements = &gBackground;
    g.size_mm = 493;
    g.mouse_rows = gMouseRows;
    g.callback = McduGaugeCallback;
    return g;
}

} // namespace

// Built at run time during static initialisation, so static initialisers in other source files
// must not rely on its contents.
GaugeHeader gMcduGauge = MakeGauge();

McduDisplay* GetMcduGaugeDisplay() { return gGauge.Instance(); }
