// Pictures and lighting rules shared by the overhead, pedestal, audio and warning panels: every strip
// holds its day images followed by the same images lit, and an icon adds the per-set count times the
// panel-lighting flag to its state.
#pragma once

#include "core/GaugeBitmap.h"
#include "platform/gauge/Gauge.h"

#include <vector>

// A strip of images of one size, owned with its bitmaps.
struct ImageStrip {
    std::vector<GaugeBitmap> bitmaps;
    std::vector<const GaugeImage*> images;

    void Add(GaugeBitmap bitmap);
    const GaugeImage* const* Images() const { return images.data(); }
    int32_t Count() const { return static_cast<int32_t>(images.size()); }
};

// The panel-lighting flag of the shared cockpit block: 0 while the block is not bound.
int PanelLitFlag();

// The full-panel overlay's image: 0 empty, 1 panel lit.
double PanelOverlayState(ElementHeader* element);

// One plain image filling the panel, with a frame.
ImageStrip PanelBackground(int width, int height, uint32_t argb);
// Two images: empty, and the warm wash of the panel lights.
ImageStrip PanelOverlay(int width, int height);
// A push-button light of four states per set: 0 dark, 1 the lower legend (amber OFF or FAULT),
// 2 the upper legend (ON, AVAIL) in `upper`, 3 both.
ImageStrip ButtonStrip(int width, int height, uint32_t upper, bool litSet = true);
// A rotary knob with one image per position, its pointer swept from left to right.
ImageStrip KnobStrip(int width, int height, int positions);
// A toggle lever, down (0) and up (1).
ImageStrip ToggleStrip(int width, int height);
// A lamp key of the glareshield or the audio panel: dark, lit, dark with panel lights, lit with them.
ImageStrip LampStrip(int width, int height, uint32_t lit);
// A small close button: plain, highlighted.
ImageStrip HideButtonStrip(int width, int height);

ElementHeader IconElement(int x, int y, const ImageStrip& strip, ElementCallback callback, void* user = nullptr);
ElementHeader StaticElement(const ImageStrip& strip, ElementHeader* const* children);
