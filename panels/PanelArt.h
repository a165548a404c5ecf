// The parts the pedestal and glareshield pictures are made of, painted with the drawing layer: the
// plate, key caps with their legends, knobs with their pointer, lever handles and windows. Each
// picture comes in the day set and the set lit by the panel lights (legends warm, caps a little
// brighter), as the panels' image strips hold them.
#pragma once

#include "panels/OverheadArt.h"
#include "panels/PanelPainter.h"

#include <functional>
#include <string_view>

namespace panelart {

// A strip of `count` images of one size, image i painted by paint(painter, i).
ImageStrip PaintStrip(int width, int height, int count, const std::function<void(PanelPainter&, int)>& paint);
// One picture.
ImageStrip PaintImage(int width, int height, const std::function<void(PanelPainter&)>& paint);

// The legend colour of a set: white by day, warm under the panel lights.
inline Color LegendColour(bool panelLit) {
    return panelLit ? kLegendLit : kLegendWhite;
}

// The grey plate of a panel with its edge and four corner screws.
void Plate(PanelPainter& p, int width, int height);
// The four corner screws alone (for plates drawn by their gauge).
void Screws(PanelPainter& p, int width, int height);

// A square key cap with its legend; `light` lights the legend's lamp bar in `lamp`.
void KeyCap(PanelPainter& p, const RectF& box, std::wstring_view legend, bool light, bool panelLit,
            Color lamp = kGreen, float legendSize = 8.0f);

// A round knob with a white pointer at `degrees` clockwise from up.
void Knob(PanelPainter& p, float cx, float cy, float r, float degrees, bool panelLit);
// A scale of marks and labels around a knob: one per label, from `first` to `last` degrees.
void KnobScale(PanelPainter& p, float cx, float cy, float r, float first, float last,
               std::initializer_list<std::wstring_view> labels, Color colour, float size = 7.5f);

// A display window: the black glass in a dark bezel.
void Window(PanelPainter& p, const RectF& box);

} // namespace panelart
