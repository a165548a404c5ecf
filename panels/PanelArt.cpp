/*
 * Draws the panels' controls from simple shapes and text and collects the results in image strips.
 * PaintStrip calls a paint function once per image with its index; that function works out the
 * state and hands it to the routines here. They remember nothing between calls: position, lamp
 * bits and lighting come in as arguments. Shapes are painted from back to front, so the order of
 * the calls matters. Angles are in degrees, clockwise from straight up.
 */
#include "panels/PanelArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace panelart {

ImageStrip PaintStrip(int width, int height, int count,
                      const std::function<void(PanelPainter&, int)>& paint) {
    ImageStrip strip;
    for (int i = 0; i < count; ++i) {
        GaugeBitmap bitmap(width, height);
        {
            // The inner block ends the painter's life before its bitmap is moved into the strip.
            PanelPainter painter(bitmap);
            paint(painter, i);
        }
        strip.Add(std::move(bitmap));
    }
    return strip;
}

ImageStrip PaintImage(int width, int height, const std::function<void(PanelPainter&)>& paint) {
    return PaintStrip(width, height, 1, [&](PanelPainter& p, int) { paint(p); });
}

void Screws(PanelPainter& p, int width, int height) {
    const float inset = 5.0f;
    for (float x : {inset, width - inset})
        for (float y : {inset, height - inset}) {
            p.Disc(x, y, 2.2f, 0xFF8A9299, kPanelEdge, 0.8f);
            p.Line(x - 1.5f, y - 1.5f, x + 1.5f, y + 1.5f, kPanelEdge, 0.8f);
        }
}

void Plate(PanelPainter& p, int width, int height) {
    p.Fill(RectF{0, 0, float(width), float(height)}, kPanelGrey);
    p.Frame(RectF{0.5f, 0.5f, width - 1.0f, height - 1.0f}, kPanelEdge, 1.0f);
    p.Frame(RectF{1.5f, 1.5f, width - 3.0f, height - 3.0f}, 0xFF66717A, 1.0f);
    if (width >= 40 && height >= 40) Screws(p, width, height);
}

void KeyCap(PanelPainter& p, const RectF& box, std::wstring_view legend, bool light, bool panelLit,
            Color lamp, float legendSize) {
    p.Box(box, panelLit ? kCapLit : kCap, kPanelEdge, 2.0f);
    p.Frame(RectF{box.X + 1.5f, box.Y + 1.5f, box.Width - 3, box.Height - 3}, 0xFF3D444B, 1.0f, 1.5f);
    // In a box 20 high the bar is 2.4 high and starts at 14.6, while the legend's box ends at
    // 13.6; that gap of 1 pixel holds at any height.
    const float barH = std::max(2.0f, box.Height * 0.12f);
    const RectF bar{box.X + 4, box.Y + box.Height - barH - 3, box.Width - 8, barH};
    p.Box(bar, light ? lamp : 0xFF30363B, 0, 1.0f);
    const RectF text{box.X + 2, box.Y + 1, box.Width - 4, box.Height - barH - 5};
    p.Text(legend, text, legendSize, LegendColour(panelLit));
}

void Knob(PanelPainter& p, float cx, float cy, float r, float degrees, bool panelLit) {
    p.Disc(cx, cy + 1.5f, r, 0x80000000);
    p.Disc(cx, cy, r, kKnobBody, 0xFF5B636B, 1.2f);
    p.Disc(cx, cy, r * 0.72f, 0xFF262A2E, 0xFF3F464D, 1.0f);
    p.Spoke(cx, cy, degrees, r * 0.15f, r * 0.95f, LegendColour(panelLit), std::max(1.6f, r * 0.14f));
}

void KnobScale(PanelPainter& p, float cx, float cy, float r, float first, float last,
               std::initializer_list<std::wstring_view> labels, Color colour, float size) {
    const int n = static_cast<int>(labels.size());
    int i = 0;
    for (std::wstring_view label : labels) {
        // The labels share the arc evenly, both ends included: three from -60 to 60 stand at -60,
        // 0 and 60. A single label stands at first, which also avoids dividing by zero.
        const float a = n > 1 ? first + (last - first) * i / (n - 1) : first;
        p.Spoke(cx, cy, a, r + 1, r + 4, colour, 1.2f);
        const double rad = a * std::numbers::pi / 180.0;
        const float lr = r + 6 + size * 0.9f;
        p.TextAt(label, cx + lr * static_cast<float>(std::sin(rad)),
                 cy - lr * static_cast<float>(std::cos(rad)), size, colour);
        ++i;
    }
}

void Window(PanelPainter& p, const RectF& box) {
    // The rim lies 2 pixels outside box, so neighbours must leave that much room.
    p.Box(RectF{box.X - 2, box.Y - 2, box.Width + 4, box.Height + 4}, 0xFF15181B, 0xFF0B0C0D, 2.0f);
    p.Fill(box, kWindowBlack);
}

// The value 1 in state lights the lower lamp and 2 the upper, so 3 lights both. Unlit legends are
// painted grey rather than left out, and panelLit changes only the cap. Without an upper text the
// lower legend fills the cap and the 2 has no effect.
void LampButton(PanelPainter& p, const RectF& box, const Lamps& lamps, int state, bool panelLit) {
    p.Box(box, panelLit ? kCapLit : kCap, kPanelEdge, 2.5f);
    p.Frame(RectF{box.X + 1.5f, box.Y + 1.5f, box.Width - 3, box.Height - 3}, 0xFF3D444B, 1.0f, 2.0f);
    const float half = (box.Height - 4) / 2;
    const float size = std::min(half * 0.75f, box.Width * 0.3f);
    const auto legend = [&](const Lamp& lamp, float y, bool lit) {
        if (!lamp.text) return;
        p.Text(lamp.text, RectF{box.X + 2, y, box.Width - 4, half}, size, lit ? lamp.colour : 0xFF4B5259);
    };
    if (!lamps.upper.text) {
        // One lamp: the whole cap is its legend.
        const float one = std::min((box.Height - 4) * 0.6f, box.Width * 0.3f);
        p.Text(lamps.lower.text ? lamps.lower.text : L"",
               RectF{box.X + 2, box.Y + 2, box.Width - 4, box.Height - 4}, one,
               (state & 1) ? lamps.lower.colour : 0xFF4B5259);
        return;
    }
    legend(lamps.upper, box.Y + 2, (state & 2) != 0);
    legend(lamps.lower, box.Y + 2 + half, (state & 1) != 0);
}

// Positions spread evenly about straight up: 3 give -60, 0 and 60, and 4 run from -67.5 to 67.5.
// From 5 on the whole fan stays at 229.5 degrees, so 6 run from -114.75 to 114.75 in steps of
// 45.9.
float SelectorAngle(int position, int positions) {
    if (positions <= 1) return 0.0f;
    const float step = positions <= 3 ? 60.0f : positions <= 4 ? 45.0f : 270.0f / (positions - 1) * 0.85f;
    return -step * (positions - 1) / 2 + step * position;
}

void SelectorScale(PanelPainter& p, float cx, float cy, float r, std::span<const wchar_t* const> labels,
                   Color colour, float size) {
    const int n = static_cast<int>(labels.size());
    for (int i = 0; i < n; ++i) {
        const float a = SelectorAngle(i, n);
        p.Spoke(cx, cy, a, r + 1, r + 3.5f, colour, 1.2f);
        if (!labels[i] || !*labels[i]) continue;
        const double rad = a * std::numbers::pi / 180.0;
        const float w = TextWidth(labels[i], size);
        // Far enough out for the label's half width at the sides, its half height at the top.
        const float lr = r + 5 + size * 0.55f + std::fabs(static_cast<float>(std::sin(rad))) * w * 0.45f;
        p.TextAt(labels[i], cx + lr * static_cast<float>(std::sin(rad)),
                 cy - lr * static_cast<float>(std::cos(rad)), size, colour);
    }
}

void LeverSwitch(PanelPainter& p, const RectF& box, int position, int positions, bool panelLit) {
    // Left of the middle: the right side of the box carries the positions' labels.
    const float cx = box.X + box.Width * 0.4f;
    const float top = box.Y + 6, bottom = box.Bottom() - 6;
    p.Box(RectF{cx - 7, box.Y + box.Height / 2 - 7, 14, 14}, 0xFF2A2E33, kPanelEdge, 3.0f);
    // A single position rests in the middle, where the stem has no length and only the handle
    // shows.
    const float y = positions > 1 ? bottom - (bottom - top) * position / (positions - 1) : (top + bottom) / 2;
    const float pivot = box.Y + box.Height / 2;
    p.Line(cx, pivot, cx, y, 0xFF8A9299, 4.0f);
    p.Box(RectF{cx - 5, y - 4, 10, 8}, panelLit ? 0xFFD8CBA0 : kMetal, kPanelEdge, 3.0f);
}

void CloseButton(PanelPainter& p, const RectF& box, bool highlighted) {
    p.Box(box, highlighted ? 0xFF5A6A7A : 0xFF30343A, kPanelEdge, 2.0f);
    const float m = std::min(box.Width, box.Height) * 0.28f;
    const Color ink = highlighted ? 0xFFFFFFFF : kLegendWhite;
    // Half the difference of the sides comes off each end to keep the cross square: 27 by 25 gives
    // a margin of 7, x from 8 to 19 and y from 7 to 18.
    p.Line(box.X + m + (box.Width - box.Height) / 2, box.Y + m,
           box.Right() - m - (box.Width - box.Height) / 2, box.Bottom() - m, ink, 2.0f);
    p.Line(box.Right() - m - (box.Width - box.Height) / 2, box.Y + m,
           box.X + m + (box.Width - box.Height) / 2, box.Bottom() - m, ink, 2.0f);
}

} // namespace panelart
