// The "MCDU" gauge: the front panel of the unit with its screen, keys and brightness controls. It
// owns the one McduDisplay and turns clicks into display operations.
#pragma once

#include "platform/gauge/Gauge.h"

class McduDisplay;

extern GaugeHeader gMcduGauge;

// The MCDU of the gauge; null before its first connect and after its last disconnect.
McduDisplay* GetMcduGaugeDisplay();

// One key of the front panel, in panel pixels: where it is drawn and where it takes clicks.
struct McduKeyBox {
    int x, y, width, height;
    const wchar_t* label;
};
inline constexpr int kMcduPanelWidth = 493;
inline constexpr int kMcduPanelHeight = 791;
inline constexpr McduKeyBox kMcduScreenBox{76, 44, 341, 286, nullptr};
inline constexpr McduKeyBox kMcduLetterGrid{202, 478, 232, 277, nullptr};
inline constexpr McduKeyBox kMcduDigitGrid{60, 574, 132, 184, nullptr};
inline constexpr int kMcduLskY[6] = {74, 115, 156, 197, 238, 279};
inline constexpr int kMcduLskLeftX = 17;
inline constexpr int kMcduLskRightX = 445;
inline constexpr int kMcduLskWidth = 35;
inline constexpr int kMcduLskHeight = 24;
