// The base of the system display's pages: each page is a small unit that draws through its display,
// in the display's design units (1000 wide, y downwards), with the palette entries and fonts of the
// "ECAM" section, and keeps what it fixes once for the life of the display.
#pragma once

#include "platform/gfx/Types.h"

#include <string_view>

class EcamDisplay;
struct SystemDisplayInputs;

namespace plat::gfx {
class Graphics;
class Pen;
class Brush;
} // namespace plat::gfx

class SystemPage {
public:
    explicit SystemPage(EcamDisplay& display) : sd_(display) {}
    SystemPage(const SystemPage&) = delete;
    SystemPage& operator=(const SystemPage&) = delete;

protected:
    using PointF = plat::gfx::PointF;
    using RectF = plat::gfx::RectF;

    plat::gfx::Graphics& G() const;
    const SystemDisplayInputs& In() const;
    const plat::gfx::Pen* Pen(int entry) const;
    const plat::gfx::Brush* Brush(int entry) const;
    // Main line height: the height of "A" in MainFont.
    float L() const;

    void Line(int pen, float x1, float y1, float x2, float y2) const;
    // Text with the display's shared string format at its current alignment.
    void Text(std::wstring_view text, int font, int brush, PointF at) const;
    // Text with its baseline on the point, aligned horizontally by the shared format.
    void BaselineText(std::wstring_view text, int font, int brush, PointF at) const;

    EcamDisplay& sd_;
};
