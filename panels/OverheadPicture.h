// The overhead panel's pictures: the plate with its panels' frames and titles and every control's name
// and scale, the overlay that lights those legends, and each control's own image strip, all drawn
// from the control table.
#pragma once

#include "panels/OverheadGauge.h"
#include "panels/PanelElements.h"

#include <span>

struct OverheadArtSize {
    int width, height;
    int32_t perSet; // images per lighting set; 0 for a picture without a lit set
};
OverheadArtSize GetOverheadArtSize(OverheadArt art);

// The control's images (empty for a control the plate draws).
ImageStrip PaintOverheadControl(const OverheadControl& control);
// The plate by day with its legends, and the two overlay images: empty, and the legends lit.
ImageStrip PaintOverheadPlate(std::span<const OverheadControl> controls, int width, int height);
ImageStrip PaintOverheadOverlay(std::span<const OverheadControl> controls, int width, int height);
