/*
 * Paints the pictures of panel controls in code and wraps them in the elements that gauges
 * display. Each strip builder fixes an image order, and an element's state callback must return an
 * index in that same order. Where a strip has a lit set, it follows the complete unlit set.
 * Elements take the strip's image table rather than a copy of the pictures, so a strip must be
 * complete before an element is made from it and must outlive that element.
 */
#include "panels/OverheadArt.h"

#include "core/SharedCockpitBlock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr uint32_t kEdge = 0xFF101214;
constexpr uint32_t kCapDay = 0xFF2A2D31;
constexpr uint32_t kCapLit = 0xFF4A4436;
constexpr uint32_t kAmber = 0xFFFFA020;
constexpr uint32_t kKnobDay = 0xFF1C1E21;
constexpr uint32_t kKnobLit = 0xFF3A372E;
constexpr uint32_t kPointerDay = 0xFFE0E0E0;
constexpr uint32_t kPointerLit = 0xFFFFE7A0;

void DrawButton(GaugeBitmap& b, int w, int h, int state, uint32_t upper, bool lit) {
    b.FillRect(0, 0, w, h, lit ? kCapLit : kCapDay);
    b.Frame(0, 0, w, h, 1, kEdge);
    // For a height of 40 the bars are 8 high, the upper starting at y 6 and the lower at y 26. The
    // minimum of 2 keeps them visible on very low buttons.
    const int barH = std::max(2, h / 5);
    // State is two bits: 2 lights the upper bar in the caller's colour, 1 the lower bar in amber,
    // and 3 both.
    if (state & 2) b.FillRect(4, h / 4 - barH / 2, w - 8, barH, upper);
    if (state & 1) b.FillRect(4, 3 * h / 4 - barH / 2, w - 8, barH, kAmber);
}

void DrawKnob(GaugeBitmap& b, int w, int h, int position, int positions, bool lit) {
    const int r = std::max(3, std::min(w, h) / 2 - 2);
    const double cx = w / 2.0, cy = h / 2.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) b.FillRect(x, y, 1, 1, lit ? kKnobLit : kKnobDay);
    // From 60 degrees left of up to 60 degrees right of it.
    const double sweep = positions > 1 ? 120.0 * position / (positions - 1) - 60.0 : 0.0;
    const double a = sweep * std::numbers::pi / 180.0;
    // Lays 2 by 2 dots from the centre outwards. The cosine is subtracted because y grows
    // downwards, so angle 0 points up.
    for (int i = 0; i < r; ++i)
        b.FillRect(static_cast<int>(cx + std::sin(a) * i) - 1, static_cast<int>(cy - std::cos(a) * i) - 1, 2, 2,
                   lit ? kPointerLit : kPointerDay);
}

} // namespace

void ImageStrip::Add(GaugeBitmap bitmap) {
    bitmaps.push_back(std::move(bitmap));
    // Adding to the vector can move the bitmaps already in it, so every image entry is taken
    // again. A table fetched before an Add must not be used after it.
    images.clear();
    for (const GaugeBitmap& b : bitmaps) images.push_back(b.Image());
}

// Reduced to exactly 0 or 1 because callers use it as an image index or an index offset.
int PanelLitFlag() {
    return gSharedCockpitBlock.PanelLit ? 1 : 0;
}

double PanelOverlayState(ElementHeader*) {
    return PanelLitFlag();
}

ImageStrip PanelBackground(int width, int height, uint32_t argb) {
    ImageStrip strip;
    GaugeBitmap bitmap(width, height, argb);
    bitmap.Frame(0, 0, width, height, 2, kEdge);
    strip.Add(std::move(bitmap));
    return strip;
}

// Image 0 is fully transparent and image 1 a faint warm tint, in the order PanelOverlayState
// returns them.
ImageStrip PanelOverlay(int width, int height) {
    ImageStrip strip;
    strip.Add(GaugeBitmap(width, height, 0x00000000));
    strip.Add(GaugeBitmap(width, height, 0x30FFC870));
    return strip;
}

// The image index is 4 * set + state, so both bars on a lit panel is image 7. Without litSet there
// are only images 0 to 3, and the callback must not add the lighting offset.
ImageStrip ButtonStrip(int width, int height, uint32_t upper, bool litSet) {
    ImageStrip strip;
    for (int set = 0; set < (litSet ? 2 : 1); ++set)
        for (int state = 0; state < 4; ++state) {
            GaugeBitmap bitmap(width, height);
            DrawButton(bitmap, width, height, state, upper, set == 1);
            strip.Add(std::move(bitmap));
        }
    return strip;
}

// The index is positions * set + position: the last of three positions, lit, is image 5.
ImageStrip KnobStrip(int width, int height, int positions) {
    ImageStrip strip;
    for (int set = 0; set < 2; ++set)
        for (int p = 0; p < positions; ++p) {
            GaugeBitmap bitmap(width, height);
            DrawKnob(bitmap, width, height, p, positions, set == 1);
            strip.Add(std::move(bitmap));
        }
    return strip;
}

ImageStrip ToggleStrip(int width, int height) {
    ImageStrip strip;
    for (int set = 0; set < 2; ++set)
        for (int up = 0; up < 2; ++up) {
            GaugeBitmap bitmap(width, height);
            bitmap.FillRect(width / 4, height / 2 - 3, width / 2, 6, kEdge);
            const int top = up ? 4 : height / 2;
            bitmap.FillRect(width / 2 - 3, top, 6, height / 2 - 4, set ? kPointerLit : kPointerDay);
            strip.Add(std::move(bitmap));
        }
    return strip;
}

// The index is 2 * panelLit + on. Images 1 and 3 are alike, since a lamp that is on ignores the
// panel lights.
ImageStrip LampStrip(int width, int height, uint32_t lit) {
    ImageStrip strip;
    for (int panelLit = 0; panelLit < 2; ++panelLit)
        for (int on = 0; on < 2; ++on) {
            GaugeBitmap bitmap(width, height, on ? lit : panelLit ? kCapLit : kCapDay);
            bitmap.Frame(0, 0, width, height, 1, kEdge);
            strip.Add(std::move(bitmap));
        }
    return strip;
}

ImageStrip HideButtonStrip(int width, int height) {
    ImageStrip strip;
    for (int highlighted = 0; highlighted < 2; ++highlighted) {
        GaugeBitmap bitmap(width, height, highlighted ? 0xFF5A6A7A : 0xFF30343A);
        bitmap.Frame(0, 0, width, height, 1, kEdge);
        // Draws a cross with a margin of 6. Half the difference between width and height centres
        // it: at 40 by 20 both strokes shift by 10.
        for (int i = 6; i < std::min(width, height) - 6; ++i) {
            bitmap.FillRect(i + (width - height) / 2, i, 2, 2, kPointerDay);
            bitmap.FillRect(width - i - 2 - (width - height) / 2, i, 2, 2, kPointerDay);
        }
        strip.Add(std::move(bitmap));
    }
    return strip;
}

ElementHeader IconElement(int x, int y, const ImageStrip& strip, ElementCallback callback, void* user) {
    ElementHeader element;
    element.kind = ELEMENT_ICON;
    element.x = x;
    element.y = y;
    element.callback = callback;
    element.user = user;
    element.images = strip.Images();
    element.image_count = strip.Count();
    return element;
}

// Only the pointer to the children is stored, so the caller's array must outlive the element.
ElementHeader StaticElement(const ImageStrip& strip, ElementHeader* const* children) {
    ElementHeader element;
    element.kind = ELEMENT_STATIC_IMAGE;
    element.images = strip.Images();
    element.image_count = strip.Count();
    element.children = children;
    return element;
}
