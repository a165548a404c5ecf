// One gauge placed on a panel window: the host's own copy of the module's gauge header and element
// tree (so the header a callback receives names this placement), with a device context for every
// drawable element, sized to the placed size in window pixels.
#pragma once

#include "host/Panel.h"
#include "platform/gauge/Gauge.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace simhost {

class PlacedGauge {
public:
    PlacedGauge(const GaugeHeader& source, const GaugePlacement& placement);
    PlacedGauge(const PlacedGauge&) = delete;
    PlacedGauge& operator=(const PlacedGauge&) = delete;

    GaugeHeader* Header() { return &header_; }
    const GaugeHeader* Header() const { return &header_; }
    const GaugePlacement& Placement() const { return placement_; }
    bool IsSystem() const;

    // The gauge's own coordinate space (design pixels): its first element's box.
    double DesignWidth() const { return designWidth_; }
    double DesignHeight() const { return designHeight_; }
    double ScaleX() const { return placement_.width / designWidth_; }
    double ScaleY() const { return placement_.height / designHeight_; }

    // The module's mouse rows (read only, shared by every placement).
    const MouseRow* MouseRows() const { return header_.mouse_rows; }

private:
    struct Surface {
        DeviceContext dc;
        std::vector<uint32_t> pixels;
    };

    ElementHeader* CopyTree(const ElementHeader* source, int depth);

    GaugeHeader header_;
    GaugePlacement placement_;
    double designWidth_ = 1.0, designHeight_ = 1.0;
    std::deque<ElementHeader> elements_;
    std::deque<std::vector<ElementHeader*>> children_;
    std::deque<std::vector<char>> texts_;
    std::deque<Surface> surfaces_;
};

} // namespace simhost
