/*
 * Draws the MCDU front panel into one 32-bit pixel buffer and hands the gauge a pointer to it. The
 * buffer lives in a function-local static, so the pointer stays valid whether the picture has been
 * drawn or not; before drawing it holds a plain body colour. PaintMcduPanelImage draws everything
 * on a temporary bitmap and then copies the rows across, which needs the drawing layer to be
 * running. Key positions come from the same boxes that the gauge uses for its clicks, so moving a
 * box moves both.
 */
#include "mcdu/McduPanelImage.h"

#include "platform/gfx/Gfx.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace plat::gfx;

constexpr Color kBody = MakeArgb(255, 58, 62, 66);
constexpr Color kBezel = MakeArgb(255, 36, 38, 41);
constexpr Color kKey = MakeArgb(255, 92, 97, 102);
constexpr Color kKeyEdge = MakeArgb(255, 140, 146, 152);
constexpr Color kLabel = MakeArgb(255, 236, 236, 236);
constexpr Color kScreen = MakeArgb(255, 0, 0, 0);

// Indexed by row * 5 + column, so the order here is the layout on the panel. Four characters per
// entry leave room for CLR and its terminator.
constexpr wchar_t kLetterLabels[30][4] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J",
                                          L"K", L"L", L"M", L"N", L"O", L"P", L"Q", L"R", L"S", L"T",
                                          L"U", L"V", L"W", L"X", L"Y", L"Z", L"-", L"+", L"\u0394", L"CLR"};
constexpr wchar_t kDigitLabels[12][2] = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L".", L"0", L"/"};

// image.pixels points into the vector, so the vector must not be resized or the object copied. The
// fill 0xFF3A3E42 equals kBody (58, 62, 66).
struct PanelPixels {
    std::vector<uint32_t> pixels;
    GaugeImage image;
    bool painted = false;
    PanelPixels() : pixels(std::size_t(kMcduPanelWidth) * kMcduPanelHeight, 0xFF3A3E42u) {
        image.width = kMcduPanelWidth;
        image.height = kMcduPanelHeight;
        image.stride = kMcduPanelWidth * 4;
        image.pixels = pixels.data();
    }
};

PanelPixels& Panel() {
    static PanelPixels panel;
    return panel;
}

void DrawKey(Graphics& g, const Font& font, const RectF& box, std::wstring_view label) {
    const SolidBrush face(kKey);
    const Pen edge(kKeyEdge, 1.0f);
    const SolidBrush text(kLabel);
    g.FillRectangle(&face, box);
    // Moving the outline in by half a pixel keeps the one-pixel pen inside the box: x 61 and width
    // 50 give a line from 61.5 to 110.5.
    g.DrawRectangle(&edge, RectF{box.X + 0.5f, box.Y + 0.5f, box.Width - 1.0f, box.Height - 1.0f});
    StringFormat centred;
    centred.SetAlignment(StringAlignment::Center);
    centred.SetLineAlignment(StringAlignment::Center);
    g.DrawString(label, &font, PointF{box.X + box.Width / 2.0f, box.Y + box.Height / 2.0f}, &centred, &text);
}

RectF Box(const McduKeyBox& k) { return RectF{float(k.x), float(k.y), float(k.width), float(k.height)}; }

} // namespace

const GaugeImage* McduPanelImage() { return &Panel().image; }

void PaintMcduPanelImage() {
    PanelPixels& panel = Panel();
    // Set at the end of the drawing, so a second call returns without work.
    if (panel.painted)
        return;
    Bitmap bitmap(kMcduPanelWidth, kMcduPanelHeight);
    {
        // The inner scope ends this Graphics before the bitmap's pixels are read below.
        Graphics g(bitmap.Dc());
        g.SetSmoothingMode(SmoothingMode::AntiAlias);
        g.SetTextRenderingHint(TextRenderingHint::AntiAlias);
        g.Clear(kBody);
        const SolidBrush bezel(kBezel);
        const SolidBrush screen(kScreen);
        const RectF s = Box(kMcduScreenBox);
        g.FillRectangle(&bezel, RectF{s.X - 8, s.Y - 8, s.Width + 16, s.Height + 16});
        g.FillRectangle(&screen, s);

        const Font small(L"Arial", 10.0f, FontStyleBold, Unit::Pixel);
        const Font large(L"Arial", 16.0f, FontStyleBold, Unit::Pixel);
        for (int row = 0; row < 6; ++row) {
            DrawKey(g, small, RectF{float(kMcduLskLeftX), float(kMcduLskY[row]), float(kMcduLskWidth), float(kMcduLskHeight)}, L"");
            DrawKey(g, small, RectF{float(kMcduLskRightX), float(kMcduLskY[row]), float(kMcduLskWidth), float(kMcduLskHeight)}, L"");
        }
        for (const McduKeyBox& key : kMcduPageKeys)
            DrawKey(g, key.label[0] == L'\u2191' || key.label[0] == L'\u2193' ? large : small, Box(key), key.label);
        DrawKey(g, small, Box(kMcduCloseKey), kMcduCloseKey.label);
        DrawKey(g, small, Box(kMcduDimKey), L"\u2212");
        DrawKey(g, small, Box(kMcduBrtKey), L"+");
        const SolidBrush caption(kLabel);
        StringFormat centred;
        centred.SetAlignment(StringAlignment::Center);
        // x 404 is the edge shared by DIM (383 + 21) and BRT, so the caption is centred over the
        // pair.
        g.DrawString(L"BRT", &small, PointF{float(kMcduBrtKey.x), float(kMcduBrtKey.y - 14)}, &centred, &caption);

        // Each grid cell holds one key, inset so that neighbours stay apart.
        const auto grid = [&](const McduKeyBox& area, int columns, int rows, auto label) {
            // The three-pixel inset on each side leaves six pixels between neighbouring keys.
            const float w = float(area.width) / float(columns), h = float(area.height) / float(rows);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    DrawKey(g, large, RectF{area.x + c * w + 3.0f, area.y + r * h + 3.0f, w - 6.0f, h - 6.0f},
                            label(r * columns + c));
        };
        grid(kMcduLetterGrid, 5, 6, [](int cell) { return std::wstring_view(kLetterLabels[cell]); });
        grid(kMcduDigitGrid, 3, 4, [](int cell) { return std::wstring_view(kDigitLabels[cell]); });
    }
    // Copied row by row because the bitmap's stride, in bytes, may differ from the panel's 493 * 4
    // = 1972.
    const DeviceContext& dc = *bitmap.Dc();
    for (int y = 0; y < kMcduPanelHeight; ++y)
        std::memcpy(&panel.pixels[std::size_t(y) * kMcduPanelWidth],
                    reinterpret_cast<const uint8_t*>(dc.pixels) + std::size_t(y) * std::size_t(dc.stride),
                    std::size_t(kMcduPanelWidth) * sizeof(uint32_t));
    panel.painted = true;
}
