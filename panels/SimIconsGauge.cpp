/*
 * Paints a row of four icons into one fixed background image and toggles a host window when an
 * icon is clicked. The kIcons table drives the tooltips, legends and window numbers, and each
 * mouse area gets its own instance of OnIcon, which passes its window to ToggleSimIconWindow. No
 * open or closed state is kept here, so the icons look the same either way.
 */
#include "panels/SimIconsGauge.h"

#include "core/Host.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelMouseAreas.h"

namespace {

using namespace panelart;

constexpr int kWidth = 104;
constexpr int kHeight = 25;
constexpr int kIconWidth = 26;

struct Icon {
    const char* tooltip;
    int32_t window;
    const wchar_t* legend;
};
// The position in this table also chooses the picture in PaintIcon and the place in the row, so
// reordering it means reordering the switch as well. Four icons of 26 pixels fill the width of
// 104; a fifth would need a wider gauge, another legend and higher counts in Art and MakeRows.
constexpr Icon kIcons[] = {
    {"Pedestal", WINDOW_PEDESTAL, L"PED"},
    {"Overhead", WINDOW_OVERHEAD, L"OVHD"},
    {"MCDU", WINDOW_MCDU, L"MCDU"},
    {"GPS", WINDOW_GPS, L"GPS"},
};

constexpr ControlLegend kLegends[] = {
    {0, 0, kIconWidth, kHeight, kIcons[0].legend},
    {kIconWidth, 0, kIconWidth, kHeight, kIcons[1].legend},
    {2 * kIconWidth, 0, kIconWidth, kHeight, kIcons[2].legend},
    {3 * kIconWidth, 0, kIconWidth, kHeight, kIcons[3].legend},
};
constexpr ControlLegendTable kLegendTable{kLegends};

// Each icon: a small picture of its window above its legend.
void PaintIcon(PanelPainter& p, int i) {
    const float x = float(i * kIconWidth);
    const float cx = x + kIconWidth / 2.0f;
    p.Box(RectF{x + 1, 1, kIconWidth - 2.0f, kHeight - 2.0f}, 0xFF2B3035, 0xFF101214, 3.0f);
    const Color ink = 0xFFD8DCE0;
    switch (i) {
    case 0: // a thrust lever in its slot
        p.Line(cx, 4, cx, 13, 0xFF70787F, 2.0f);
        p.Box(RectF{cx - 5, 4, 10, 4}, ink, 0, 1.0f);
        break;
    case 1: // a panel of push-buttons
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.Box(RectF{cx - 7.5f + 5.5f * c, 4.0f + 4.5f * r, 4, 3.5f}, ink, 0, 0.5f);
        break;
    case 2: // a screen above its keys
        p.Box(RectF{cx - 6, 3, 12, 6}, kGreen, 0, 1.0f);
        p.Line(cx - 6, 11, cx + 6, 11, ink, 1.5f);
        break;
    default: // a globe
        p.Ring(cx, 8, 5, ink, 1.2f);
        p.Line(cx - 5, 8, cx + 5, 8, ink, 0.8f);
        p.Line(cx, 3, cx, 13, ink, 0.8f);
        break;
    }
    p.Text(kLegends[i].legend, RectF{x + 1, 14, kIconWidth - 2.0f, 10}, 6.5f, kLegendWhite);
}

struct Art {
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter& p) {
        p.Fill(RectF{0, 0, kWidth, kHeight}, kPanelDark);
        for (int i = 0; i < 4; ++i)
            PaintIcon(p, i);
    });
};

// art must stay ahead of root, because members are initialised in this order and root uses the
// background image.
struct Elements {
    Art art;
    ElementHeader root = StaticElement(art.background, nullptr);
};
Elements gElements;

template <int I> int32_t OnIcon(PixPoint*, uint32_t) {
    ToggleSimIconWindow(kIcons[I].window);
    return 1;
}

// OnIcon needs its index at compile time, so a fold over the sequence adds the areas instead of a
// loop. The list is static because the gauge header keeps using its rows after this function
// returns.
template <int... I> MouseRow* MakeRows(std::integer_sequence<int, I...>) {
    static MouseAreaList list;
    (list.Area(I * kIconWidth, 0, kIconWidth, kHeight, kIcons[I].tooltip)
         .Handler(CURSOR_HAND, kLeftClick, OnIcon<I>),
     ...);
    return list.Rows();
}

} // namespace

void ToggleSimIconWindow(int32_t window) {
    Host::TogglePanelWindow(window);
}

GaugeHeader gSimIconsGauge =
    MakeGaugeHeader("SimIcons", &gElements.root, kWidth, MakeRows(std::make_integer_sequence<int, 4>{}),
                    nullptr, &kLegendTable);
