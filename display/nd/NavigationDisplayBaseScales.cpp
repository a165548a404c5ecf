// Range rings and digits, the altitude arc, the wind indicator and the ILS scales.
#include "display/nd/NavigationDisplayBase.h"

#include "core/NumberBounds.h"
#include "display/BoundedText.h"
#include "display/DeviationScales.h"
#include "display/DrawPrimitives.h"
#include "display/nd/SavedGraphicsState.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using plat::gfx::PointF;

// Rotates about the origin. With y pointing down, positive degrees turn clockwise on screen: (0,
// -10) turned by 90 becomes (10, 0), from the top to the right.
PointF Turn(PointF p, float degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const float c = float(std::cos(a)), s = float(std::sin(a));
    return PointF{p.X * c - p.Y * s, p.X * s + p.Y * c};
}

} // namespace

std::wstring FormatRingDistance(double distance) {
    wchar_t text[32];
    // Whole distances lose their decimal, so 10 prints as 10 and 2.5 as 2.5. The limit of 1e9
    // keeps the conversion to int within range.
    if (distance == std::floor(distance) && std::fabs(distance) < 1e9)
        FormatBounded(text, L"%d", int(distance));
    else
        FormatBounded(text, L"%.1f", distance);
    return text;
}

void NavigationDisplayBase::DrawRangeDigits(int ring, float radius, double distance) {
    const ModeGeometry& geo = CurrentGeometry();
    // Rings inside firstLabelledRing stay without digits, which leaves the area near the aircraft
    // clear.
    if (!geo.rangeDigitDisplay || ring < geo.firstLabelledRing)
        return;
    plat::gfx::Graphics& g = G();
    const std::wstring text = FormatRingDistance(distance);
    // The fonts for the digits lie one per mode from entry 7, so the numeric values of the modes
    // matter here.
    const plat::gfx::Font* font = GetFont(7 + mode_);
    const plat::gfx::Brush* brush = GetBrush(8);
    const float angle = geo.rangeDigitAngle;
    if (geo.rangeDigitRotating) {
        // Here the text tilts with the ring. The left-hand label at -angle comes first, and
        // without mirroring the loop stops after it.
        for (float turn : {-angle, angle}) {
            // The state is saved anew for each label. Without that the second turn would add to
            // the first, and -angle followed by +angle would end at zero.
            SavedGraphicsState turned(g);
            ApplyRenderQuality(true);
            g.RotateTransform(turn);
            g.DrawString(text, font, PointF{0, -radius - geo.rangeDigitOffset}, &centered_, brush);
            if (!geo.rangeDigitMirroring)
                break;
        }
        return;
    }
    // In this branch the text stays upright: just its anchor point is moved round the ring, while
    // the graphics keep their orientation.
    const PointF at{geo.rangeDigitOffsetPoint.X, -radius - geo.rangeDigitOffsetPoint.Y};
    g.DrawString(text, font, Turn(at, angle), &centered_, brush);
    if (geo.rangeDigitMirroring)
        g.DrawString(text, font, Turn(at, -angle), &centered_, brush);
}

void NavigationDisplayBase::DrawRangeRings() {
    plat::gfx::Graphics& g = G();
    const ModeGeometry& geo = CurrentGeometry();
    const float R = geo.radius;
    const int rings = geo.rings;
    for (int i = 1; i <= geo.lastRing; ++i) {
        // Ring i lies at i / rings of the radius, and its distance is the same share of the range:
        // with range 40 and 4 rings, ring 3 reads 30. lastRing sets how many are drawn and is
        // separate from the spacing.
        const float r = R / float(rings) * float(i);
        if (ringsVisible_)
            DrawCircle(g, GetPen(11), PointF{0, 0}, r);
        // Called outside the ringsVisible_ test, so the digits remain when the circles are
        // switched off.
        DrawRangeDigits(i, r, double(range_) / rings * i);
    }
    if (geo.rangeLine) {
        g.DrawLine(GetPen(4), 0, 0, 0, -R);
        // Cross marks go on the inner rings alone; the line itself ends at the outer one.
        for (int i = 1; i < rings; ++i) {
            const float y = -R / float(rings) * float(i);
            g.DrawLine(GetPen(4), -25, y, 25, y);
        }
    }
}

void NavigationDisplayBase::DrawAltitudeArc() {
    const double cosA = std::cos(nav_.flightPathAngle);
    const int h = nav_.apAltitude - nav_.indicatedAltitude;
    // In level flight the cosine is 1 and the division below would be by zero. The negated test
    // also catches a NaN angle. Within 100 ft of the selected altitude no arc is drawn.
    if (!(cosA < 1.0) || std::abs(h) <= 100)
        return;
    // cosA / sqrt(1 - cosA²) is the cotangent of the path angle, so this is height to go divided
    // by the slope. 10000 ft at 3 degrees gives about 3048 * 19.08, or 58.2 km. The cosine drops
    // the sign, so climb and descent give the same distance.
    const double metres = std::abs(h) * 0.30480370641307 * cosA / std::sqrt(1.0 - cosA * cosA);
    const float r = float(metres * 0.00054 * mapScale_);
    // Stops an unusable radius, such as zero from a zero map scale, from reaching DrawArc.
    if (!std::isfinite(r) || r <= 0.0f)
        return;
    // Centres the arc on straight up: a sweep of 60 gives a start of 60, and the arc then spans 60
    // to 120 degrees.
    if (IsGeometryDirty())
        arcStartAngle_ = 90.0f - altitudeArcAngle_ / 2;
    // Counter-clockwise from the start angle above the right-hand horizontal.
    G().DrawArc(GetPen(39), -r, -r, 2 * r, 2 * r, -arcStartAngle_, -altitudeArcAngle_);
}

void NavigationDisplayBase::DrawWindIndicator() {
    // Below 1 both the arrow and the text are left out.
    if (nav_.windSpeed < 1)
        return;
    plat::gfx::Graphics& g = G();
    // A radius of zero drops the arrow but keeps the text.
    if (windRadius_ > 0.0f) {
        SavedGraphicsState turned(g);
        g.TranslateTransform(windCenter_.X, windCenter_.Y);
        // The translation comes first, so the turn is about windCenter_. The arrowhead is drawn at
        // the lower end, so with wind direction equal to heading the turn is zero and the arrow
        // points down, as for a headwind.
        g.RotateTransform(float(nav_.windDirection - nav_.heading));
        if (antiAliasing_)
            g.SetSmoothingMode(plat::gfx::SmoothingMode::AntiAlias);
        const float r = windRadius_;
        const plat::gfx::Pen* pen = GetPen(25);
        g.DrawLine(pen, 0, -r, 0, r);
        g.DrawLine(pen, 0, r, 0.25f * r, 0.3f * r);
        g.DrawLine(pen, 0, r, -0.25f * r, 0.3f * r);
    }
    wchar_t text[64];
    FormatBounded(text, L"%03d%ls/%d%ls", TruncToInt32(nav_.windDirection), windDirSuffix_.c_str(), nav_.windSpeed,
                  windSpeedSuffix_.c_str());
    g.DrawString(text, GetFont(10), windPosition_, &centered_, GetBrush(26));
}

void NavigationDisplayBase::DrawIlsScale(const plat::gfx::RectF& box, PointF center, float spacing, bool vertical,
                                         float deviation, int indicatorShape) {
    plat::gfx::Graphics& g = G();
    // Entry 41 marked transparent leaves whatever lies behind the box visible.
    if (!transparent_[41])
        g.FillRectangle(GetBrush(41), box);
    const DeviationScaleStyle style{ilsScaleShape_, indicatorShape, GetPen(40), GetPen(42), ilsScaleSize_};
    if (vertical)
        DrawVerticalDeviationScale(g, spacing, center, style, deviation);
    else
        DrawLateralDeviationScale(g, spacing, center, style, deviation);
}

void NavigationDisplayBase::DrawIlsScales() {
    // The cached centres and spacings are refreshed ahead of the early returns, so they are
    // already right when hidden scales appear later. A step is a fifth of the box: 40 for a height
    // of 200, so two steps reach 80 of the 100 from centre to edge.
    if (IsGeometryDirty()) {
        const plat::gfx::RectF& v = ilsVerticalBox_;
        const plat::gfx::RectF& h = ilsHorizontalBox_;
        ilsVerticalCenter_ = PointF{v.X + v.Width / 2, v.Y + v.Height / 2};
        ilsVerticalSpacing_ = 0.2f * v.Height;
        ilsHorizontalCenter_ = PointF{h.X + h.Width / 2, h.Y + h.Height / 2};
        ilsHorizontalSpacing_ = 0.2f * h.Width;
    }
    if (ilsDisplay_ == DISPLAY_NEVER)
        return;
    // Both signals are required, so the two scales appear and vanish together.
    if (ilsDisplay_ == DISPLAY_ON_SIGNAL && !(nav_.glideSlopeSignal && nav_.localizerSignal))
        return;
    DrawIlsScale(ilsVerticalBox_, ilsVerticalCenter_, ilsVerticalSpacing_, true, nav_.glideSlopeDeviation,
                 ilsIndicatorShape_);
    DrawIlsScale(ilsHorizontalBox_, ilsHorizontalCenter_, ilsHorizontalSpacing_, false, nav_.localizerDeviation,
                 ilsIndicatorShape_);
}
