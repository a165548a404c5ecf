// A log of the drawing calls made on a graphics, for tests that check what a display drew without
// looking at pixels. Points are device pixels (after the world transform).
#pragma once

#include "platform/gfx/Types.h"

#include <string>
#include <vector>

namespace plat::gfx {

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

} // namespace plat::gfx
