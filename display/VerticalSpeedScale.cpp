// The vertical speed scale beside the altitude tape and its needle.
#include "display/FlightInstrumentDisplay.h"

#include <cmath>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

} // namespace

// Needs the settings loaded and a current graphics object for the digit size. The mask comes last
// because it reads centerY.
void FlightInstrumentDisplay::BuildVerticalSpeedGeometry() {
    const RectF& box = vs_.box;
    VerticalSpeedGeometry& geo = vsGeo_;
    const RectF four = MeasureText(L"4", 9);
    geo.centerY = box.Y + box.Height / 2;
    geo.digitWidth = four.Width;
    geo.digitHeight = four.Height;
    // The needle turns about the right edge of the box for the arc, and one box width beyond it
    // otherwise: for x 940 and width 60, that is 1000 or 1060.
    geo.pivotX = box.X + (vs_.shape == VS_ARC ? 1.0f : 2.0f) * box.Width;
    geo.scaleEdgeX = vs_.digitsVisible ? box.X + geo.digitWidth : box.X;
    geo.topMargin = box.Y + geo.digitWidth / 2;
    // Six units fit between the centre and the top margin, one for each mark above zero. A centre
    // at 500 and a margin at 212 give a unit of 48.
    geo.unit = (geo.centerY - geo.topMargin) / 6;
    vsMaskCount_ = vs_.display && vs_.shape == VS_NEEDLE ? BuildVerticalSpeedMask(vsMask_.data()) : 0;
}

// Draws the needle shape only. The container confines the clip to this method, and the order
// matters: background, marks, then the needle on top.
void FlightInstrumentDisplay::DrawVerticalSpeed() {
    if (!vs_.display || vs_.shape != VS_NEEDLE)
        return;
    plat::gfx::Graphics& g = G();
    const plat::gfx::GraphicsContainer frame = g.BeginContainer();
    if (plat::gfx::Region* clip = GetRegion(REGION_VERTICAL_SPEED))
        g.SetClip(*clip);
    FillVerticalSpeedBackground(vsMask_.data(), vsMaskCount_);
    static const wchar_t* const kLabels[4] = {L"4", L"2", L"1", L"0"};
    DrawVerticalSpeedMarks(kLabels);
    DrawVerticalSpeedNeedle();
    g.EndContainer(frame);
}

// Writes ten points to p, which must have room for them, and stores the same polygon as the clip
// region. The left side is notched around the altitude window, and the right side is shortened by
// slanted corners.
int FlightInstrumentDisplay::BuildVerticalSpeedMask(PointF* p) {
    const float x = vs_.box.X, y = vs_.box.Y, w = vs_.box.Width, h = vs_.box.Height, c = vsGeo_.centerY;
    // Without an altitude window these values place all the notch points at the middle of the left
    // edge, so there is no notch.
    float t = c, b = c, o = 0.0f;
    if (altitude_.window) {
        const RectF& win = altitude_.windowBox;
        // How far the window reaches into the box, never negative: a right edge at 960 and a box
        // at 940 give 20. The notch slants by the same amount, so its edges run at 45 degrees.
        o = std::max(0.0f, win.Right() - x);
        // Without a drum the notch spans the whole window, so 450 to 550 with an overlap of 20
        // opens from 430 to 570. With a drum it follows the drum height around the window's
        // centre.
        if (altitude_.windowRollingHeight <= 0) {
            t = win.Y - o;
            b = win.Bottom() + o;
        } else {
            const float wc = win.Y + win.Height / 2;
            t = wc - altitude_.windowRollingHeight / 2 - o;
            b = wc + altitude_.windowRollingHeight / 2 + o;
        }
    }
    const PointF points[10] = {{x, y},         {x, t},         {x + o, t + o},     {x + o, b - o},     {x, b},
                               {x, y + h},     {x + w / 2, y + h}, {x + w, c + h / 3}, {x + w, c - h / 3}, {x + w / 2, y}};
    std::copy(points, points + 10, p);
    plat::gfx::GraphicsPath path;
    path.AddPolygon(p, 10);
    SetRegion(REGION_VERTICAL_SPEED, std::make_unique<plat::gfx::Region>(path));
    return 10;
}

void FlightInstrumentDisplay::FillVerticalSpeedBackground(const PointF* points, int count) {
    if (FillsOverBackground(40) && !IsTransparent(40))
        G().FillPolygon(GetBrush(40), points, count);
}

void FlightInstrumentDisplay::DrawVerticalSpeedMarks(const wchar_t* const labels[4]) {
    plat::gfx::Graphics& g = G();
    const VerticalSpeedGeometry& geo = vsGeo_;
    const plat::gfx::Pen* pen = GetPen(41);
    const float edge = geo.scaleEdgeX, big = vs_.bigTickSize, small = vs_.smallTickSize;
    const PointF pivot{geo.pivotX, geo.centerY};
    for (int k = 6; k >= 0; --k) {
        for (const float dir : {-1.0f, 1.0f}) {
            // The centre mark has no mirror image, so it is drawn once.
            if (k == 0 && dir > 0)
                break;
            const float y = geo.centerY + dir * float(k) * geo.unit;
            // Even marks are long and labelled. The labels run from the outside in: k = 6, 4, 2, 0
            // picks entries 0, 1, 2, 3.
            if (k % 2 == 0) {
                if (vs_.digitsVisible)
                    g.DrawString(labels[(6 - k) / 2], GetFont(9), PointF{vs_.box.X, y}, &leftMiddle_, GetBrush(41));
                if (vs_.radialTicks)
                    g.DrawLine(pen, PointF{edge, y}, pivot);
                else
                    g.DrawLine(pen, edge, y, edge + big, y);
            } else if (vs_.radialTicks) {
                // Short radial marks start nearer the pivot by the difference of the tick sizes,
                // measured along the line. The length test avoids dividing by zero when the mark
                // and the pivot coincide.
                const float dx = pivot.X - edge, dy = pivot.Y - y, len = std::hypot(dx, dy);
                const float inset = len > 0 ? (big - small) / len : 0.0f;
                g.DrawLine(pen, PointF{edge + dx * inset, y + dy * inset}, pivot);
            } else if (vs_.digitsVisible) {
                // Beside digits the short ticks end level with the long ones; without digits they
                // start level with them.
                g.DrawLine(pen, edge + big - small, y, edge + big, y);
            } else {
                g.DrawLine(pen, edge, y, edge + small, y);
            }
        }
    }
}

double FlightInstrumentDisplay::PlaceVerticalSpeedNeedle() {
    const double v = std::clamp(flight_.verticalSpeed, -4000.0, 4000.0);
    const float u = vsGeo_.unit;
    const double a = std::fabs(v);
    // The scale has two slopes that meet at 2000: 1000 lies 2 units from the centre, 2000 lies 4,
    // 3000 lies 5 and 4000 lies 6. That matches the labels in DrawVerticalSpeedMarks, so both must
    // change together.
    const double offset = a < 2000 ? v * 0.002 * u : (v < 0 ? -1 : 1) * (4 * u + (a - 2000) * 0.001 * u);
    // With straight ticks beside digits the tip stops at the right end of the long ticks,
    // otherwise at the scale edge.
    const float tipX = (!vs_.radialTicks && vs_.digitsVisible) ? vsGeo_.scaleEdgeX + vs_.bigTickSize : vsGeo_.scaleEdgeX;
    vsGeo_.needleTip = PointF{tipX, vsGeo_.centerY - float(offset)};
    return v;
}

void FlightInstrumentDisplay::DrawVerticalSpeedNeedle() {
    const double a = std::fabs(PlaceVerticalSpeedNeedle());
    const int slot = a > vs_.highThreshold ? 43 : 42;
    G().DrawLine(GetPen(slot), PointF{vsGeo_.pivotX, vsGeo_.centerY}, vsGeo_.needleTip);
}
