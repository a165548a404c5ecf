// The parts the pedestal and glareshield pictures are made of, painted with the drawing layer: the
// plate, key caps with their legends, knobs with their pointer, lever handles and windows. Each
// picture comes in the day set and the set lit by the panel lights (legends warm, caps a little
// brighter), as the panels' image strips hold them.
#pragma once

#include "panels/PanelElements.h"
#include "panels/PanelPainter.h"

#include <functional>
#include <span>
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

// One lamp legend of an illuminated push-button and the colour it lights in.
struct Lamp {
    const wchar_t* text = nullptr;
    Color colour = kLegendWhite;
};
// The two lamp legends of a push-button: the lower one lights with state bit 1, the upper one with
// bit 2; an unlit legend stays faintly readable, as on the real caps.
struct Lamps {
    Lamp lower, upper;
};
inline constexpr Lamp kOffLamp{L"OFF", kLegendWhite};
inline constexpr Lamp kOnLamp{L"ON", kBlue};
inline constexpr Lamp kFaultLamp{L"FAULT", kAmber};
inline constexpr Lamp kAvailLamp{L"AVAIL", kGreen};

void LampButton(PanelPainter& p, const RectF& box, const Lamps& lamps, int state, bool panelLit);

// The angle of position i of a rotary selector of n positions, degrees clockwise from up: the
// positions spread evenly about up, wider apart the fewer they are.
float SelectorAngle(int position, int positions);
// A rotary selector's scale on its panel: a mark and a label at each position around the knob.
void SelectorScale(PanelPainter& p, float cx, float cy, float r, std::span<const wchar_t* const> labels,
                   Color colour, float size = 6.5f);

// A lever switch of `positions` positions, position 0 at the bottom, in a box.
void LeverSwitch(PanelPainter& p, const RectF& box, int position, int positions, bool panelLit);

// The close button of a panel window: plain, or highlighted under the mouse.
void CloseButton(PanelPainter& p, const RectF& box, bool highlighted);

} // namespace panelart
