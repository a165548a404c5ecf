// A log of the drawing calls made on a graphics, for tests that check what a display drew without
// looking at pixels. Points are device pixels (after the world transform). A record also keeps what
// drawing the call again needs (transform, dashes, path, clip), so a benchmark can replay a frame
// with plain Cairo.
#pragma once

#include "platform/gauge/Gauge.h"
#include "platform/gfx/GraphicsPath.h"
#include "platform/gfx/Matrix.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Types.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace plat::gfx {

// One area of a clip: a region fixed in device pixels by the world-to-device transform of the moment
// it was set. A clip is the intersection of its areas.
struct ClipArea {
    std::shared_ptr<const Region::Node> region;
    Matrix transform;
};
using ClipAreas = std::vector<ClipArea>;

struct DrawRecord {
    enum class Op {
        Clear,
        Line,
        Lines,
        Polygon,
        Rectangle,
        Ellipse,
        Arc,
        Path,
        FillPolygon,
        FillRectangle,
        FillEllipse,
        FillPath,
        String,
    };
    Op op;
    // Line, Lines, Polygon, FillPolygon: the points. Rectangle, Ellipse, Arc and their fills: the
    // corners of the box (top left, top right, bottom right, bottom left). Path: every point that
    // defines it. String: the layout origin, and for a layout box its far corner too.
    std::vector<PointF> points{};
    Color pen = 0;   // pen colour, for outlines
    float penWidth = 0;
    Color brush = 0; // brush (or clear) colour, for fills, text and Clear
    float startAngle = 0, sweepAngle = 0; // Arc
    std::wstring text{};                  // String
    std::string fontFamily{};             // String: the installed family that drew
    float fontSize = 0;                   // String: em size, world units
    StringAlignment align = StringAlignment::Near, lineAlign = StringAlignment::Near;

    // For a replay.
    Matrix transform{};                  // world to device
    std::vector<float> dashes{};         // the pen's dash pattern, in pen widths
    bool antialias = false;              // the smoothing mode smooths edges
    FillMode fillMode = FillMode::Alternate;
    std::shared_ptr<const GraphicsPath> path{}; // Path, FillPath
    bool hatch = false;                  // the brush is a hatch: rows, over the back colour
    std::array<uint8_t, 8> hatchRows{};
    Color hatchBack = 0;
    int fontStyle = 0;                   // String
    int formatFlags = 0;                 // String
    std::shared_ptr<const ClipAreas> clip{}; // null: no clip
};

class Recorder {
public:
    DrawRecord* Add(DrawRecord record) { return &records_.emplace_back(std::move(record)); }
    const std::vector<DrawRecord>& Records() const { return records_; }
    std::vector<const DrawRecord*> Of(DrawRecord::Op op) const {
        std::vector<const DrawRecord*> out;
        for (const auto& r : records_)
            if (r.op == op)
                out.push_back(&r);
        return out;
    }
    void Clear() { records_.clear(); }

private:
    std::vector<DrawRecord> records_;
};

// Logs the calls of every graphics that draws on `dc` into `recorder` (null stops), as AttachRecorder
// does for one graphics: a host's surfaces are drawn by graphics that its caller cannot reach. The
// recorder must outlive the registration.
void RecordContext(HDC dc, Recorder* recorder);

} // namespace plat::gfx
