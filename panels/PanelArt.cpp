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
    p.Box(RectF{box.X - 2, box.Y - 2, box.Width + 4, box.Height + 4}, 0xFF15181B, 0xFF0B0C0D, 2.0f);
    p.Fill(box, kWindowBlack);
}

} // namespace panelart
