// The MCDU front panel picture, drawn by code: bezel, screen, line-select keys, page keys, letter and
// digit keys and the brightness keys, each key exactly in the box where the gauge takes its clicks.
#pragma once

#include "mcdu/McduGauge.h"

// DIR, PROG, PERF, INIT, DATA, F-PLN, RAD NAV, FUEL PRED, MCDU MENU, AIRPORT, NEXT PAGE, up, down.
inline constexpr McduKeyBox kMcduPageKeys[13] = {
    {61, 383, 50, 35, L"DIR"},        {124, 383, 50, 35, L"PROG"},     {185, 383, 50, 35, L"PERF"},
    {248, 383, 50, 35, L"INIT"},      {310, 383, 50, 35, L"DATA"},     {61, 430, 50, 35, L"F-PLN"},
    {124, 430, 50, 35, L"RAD\nNAV"},  {185, 430, 50, 35, L"FUEL\nPRED"}, {374, 430, 50, 35, L"MCDU\nMENU"},
    {61, 477, 50, 35, L"AIR\nPORT"},  {61, 525, 50, 35, L"NEXT\nPAGE"}, {124, 477, 50, 35, L"\u2191"},
    {124, 525, 50, 35, L"\u2193"},
};
inline constexpr McduKeyBox kMcduCloseKey{466, 0, 27, 25, L"X"};
inline constexpr McduKeyBox kMcduDimKey{383, 384, 21, 42, L"DIM"};
inline constexpr McduKeyBox kMcduBrtKey{404, 384, 21, 42, L"BRT"};

// The 493 x 791 picture; plain until PaintMcduPanelImage has drawn it.
const GaugeImage* McduPanelImage();
// Draws the picture once (the drawing layer must be started).
void PaintMcduPanelImage();
