// The primary flight display's heading: always a tape, with the track diamond, the ILS course and
// the centre index, an "HDG" flag in its place while the attitude is not valid, and the short heading
// scale on the horizon line of the attitude.
#include "display/DrawPrimitives.h"
#include "display/pfd/PrimaryFlightDisplay.h"

#include <cmath>

namespace {

using plat::gfx::PointF;

} // namespace

void PrimaryFlightDisplay::DrawHeading() {
    plat::gfx::Graphics& g = G();
    const plat::gfx::RectF& box = headingTapeBox_;
    const plat::gfx::Pen* frame = GetPen(74);
    if (attitudeValid_) {
        const double target = systems_.trackMode ? systems_.selectedHeading : flight_.apHeading;
        DrawHeadingTape(headingAnchor_, float(target));
    } else {
        if (!IsTransparent(73))
            g.FillRectangle(GetBrush(73), box);
        g.DrawString(L"HDG", GetFont(36), box, &centered_, GetBrush(warningFillColor_));
        frame = GetPen(warningLineColor_);
    }
    const float x = box.X, y = box.Y, w = box.Width, h = box.Height;
    const PointF edges[4] = {{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}};
    g.DrawLines(frame, edges, 4);
    if (attitudeValid_)
        g.DrawLine(GetPen(75), x + w / 2, y - h / 2, x + w / 2, y + heading_.bigTickSize);
}

bool PrimaryFlightDisplay::SelectHeadingTargetPen(const plat::gfx::Pen*& pen) {
    pen = GetPen(armedColor_);
    return !systems_.lateralManaged && attitudeValid_;
}

void PrimaryFlightDisplay::DrawTrackOnTape() {
    const float track = NextToHeading(DialHeading() + float(systems_.driftAngle));
    DrawLongDiamond(G(), GetPen(indicatorColor_), PointF{track * headingTapeScale_, 20}, 10, 1);
}

void PrimaryFlightDisplay::DrawIlsCourseOnTape() {
    if (!LsShown())
        return;
    const float x = NextToHeading(float(flight_.navCourse)) * headingTapeScale_;
    const float yc = 0.75f * headingTapeBox_.Height;
    const plat::gfx::Pen* pen = GetPen(engagedColor_);
    G().DrawLine(pen, x - 20, yc, x + 20, yc);
    G().DrawLine(pen, x, yc - 55, x, yc + 55);
}

void PrimaryFlightDisplay::DrawHorizonHeadingScale() {
    if (!attitudeValid_)
        return;
    plat::gfx::Graphics& g = G();
    const float h = DialHeading(), s = horizonHeadingScale_;
    const plat::gfx::GraphicsContainer c = g.BeginContainer();
    g.TranslateTransform(-h * s, 0);
    ApplyRenderQuality(false);
    const int base = 10 * Whole(h / 10);
    for (int v = base - 30; v <= base + 30; v += 10)
        g.DrawLine(GetPen(6), float(v) * s, 0, float(v) * s, 15);
    if (!flight_.flightDirectorOn) {
        // Brought across north like the tape's target, so that a selection just past 360 stays in view.
        const double selected = systems_.trackMode ? systems_.selectedHeading : flight_.apHeading;
        const float x = NextToHeading(float(selected)) * s;
        g.DrawLine(GetPen(armedColor_), x, 0, x, -60);
    }
    g.EndContainer(c);
}
