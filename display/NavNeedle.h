// The bearing and course needles of a compass display, shared by the flight-instrument display's
// heading disc and the navigation display's ring. The caller fills one record per draw and the
// routines draw it on the graphics in the frame of the ring centre (y downwards, angles clockwise).
#pragma once

#include "platform/gfx/Graphics.h"

// Needle shapes, as the ...ArrowShape keys read them.
enum NeedleShape : int {
    NEEDLE_NONE = 0,
    NEEDLE_THIN = 1,
    NEEDLE_DOUBLE = 2,
    NEEDLE_THICK = 3,
    NEEDLE_END = 4,
    NEEDLE_STANDARD = 5,
};

struct NavNeedleRecord {
    bool smooth = true;
    float radius = 0.0f; // needle half-length
    float vor1Angle = 0.0f, vor2Angle = 0.0f;
    float courseAngle = 0.0f;
    float adfAngle = 0.0f;
    float deviation = 0.0f; // -1..1; the bar sits at deviation x radius / 2
    int toFrom = 0;         // +1 TO, -1 FROM, 0 none
    bool signal = false;
    bool vor1Visible = false, vor2Visible = false, courseVisible = false, adfVisible = false;
    float vor1Size = 10, vor2Size = 10, adfSize = 10, courseSize = 10;
    bool vor1Closed = true, vor2Closed = true, adfClosed = true, courseClosed = true;
    int vor1Shape = NEEDLE_THIN, vor2Shape = NEEDLE_THIN, adfShape = NEEDLE_THIN, courseShape = NEEDLE_THIN;
    float vor1Spacing = 10, vor2Spacing = 10, adfSpacing = 10, courseSpacing = 10;
    float circleSize = 10;
    float fromToSize = 10;
    float fromToLocation = 0.3f;
    bool fromToOutlined = false;
    const plat::gfx::Pen* dotPen = nullptr;
    const plat::gfx::Pen* vor1Pen = nullptr;
    const plat::gfx::Brush* fromToBrush = nullptr;
    const plat::gfx::Pen* vor2Pen = nullptr;
    const plat::gfx::Pen* adfPen = nullptr;
    const plat::gfx::Pen* coursePen = nullptr;
    const plat::gfx::Pen* deviationPen = nullptr;
};

void DrawNavNeedleSet(plat::gfx::Graphics& g, const NavNeedleRecord& record);
// One bearing needle of half-length `length`, turned by `angle` degrees from straight up.
void DrawNeedleArrow(plat::gfx::Graphics& g, const plat::gfx::Pen* pen, bool smooth, float length, float angle,
                     bool closed, int shape, float arrowSize, float spacing);
// The four course-deviation dots at a half and a quarter of the radius either side of the centre.
void DrawDeviationDots(plat::gfx::Graphics& g, const NavNeedleRecord& record);
