/*
 * Adapts a general navigation display to one cockpit's modes, symbols and failure pictures. Update
 * reads the system inputs, decides whether the map is valid, passes selector changes to the shared
 * cockpit block, and then runs the base update before adding the bearing symbols. The inputs in
 * systems_ and the flag mapValid_ steer many of the drawing methods, so they have to be current
 * before any of them runs. The last seen mode and range are kept per process, not per display.
 */
#include "display/nd/NavigationDisplay.h"

#include "core/Preferences.h"
#include "core/SystemObject.h"
#include "display/DrawPrimitives.h"
#include "display/nd/SavedGraphicsState.h"
#include "fmgc/FlightPlan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using plat::gfx::PointF;

// An index of 3 on the first update counts as unchanged, so nothing is written to the shared block
// until the selector moves.
int gLastEfisModeIndex = 3;
float gLastRangeSeen = 0.0f;

std::unique_ptr<plat::gfx::Region> PolygonRegion(const PointF* points, int count) {
    plat::gfx::GraphicsPath path;
    path.AddPolygon(points, count);
    return std::make_unique<plat::gfx::Region>(path);
}

} // namespace

NavigationDisplay::NavigationDisplay(GaugeHeader* gauge) : NavigationDisplayBase(gauge) {}

// Puts the remembered mode and range back to their starting values, so the next Update compares as
// in a new process. The brightness flag is local to Update and is not reset.
void NavigationDisplay::ResetProcessState() {
    gLastEfisModeIndex = 3;
    gLastRangeSeen = 0.0f;
}

SharedCockpitBlock* NavigationDisplay::SharedBlock() { return GetSharedCockpitBlock(); }

// Answers from the inputs of the last ReadSystems, not from a fresh reading.
bool NavigationDisplay::IsPowered() { return systems_.powerAvailable; }

void NavigationDisplay::ReadSystems() { systems_ = ReadNdSystemInputs(); }

void NavigationDisplay::LoadConfig(const std::string& path) {
    NavigationDisplayBase::LoadConfig(path);
    // Done after the base has loaded, so the ring count copied below is the one that holds then.
    // The plan mode takes the count of the rose mode, not its own.
    modes_[MODE_ARC].firstLabelledRing = 2;
    modes_[MODE_ROSE].lastRing = modes_[MODE_ROSE].rings;
    modes_[MODE_PLAN].lastRing = modes_[MODE_ROSE].rings;
}

// Starts from a distance larger than those expected, so the first real one counts as the smallest.
// Tracking stays on without a plan or without a waypoint before the next one.
void NavigationDisplay::ArmArrivalTracking() {
    arrivalSmallestDistance_ = 9999.99;
    arrivalTracking_ = true;
    const FlightPlan* plan = systems_.activePlan;
    if (!plan)
        return;
    const std::uint32_t next = plan->GetNextWaypointIndex();
    const FlightPlanWaypoint* before = next > 0 ? plan->GetWaypoint(next - 1) : nullptr;
    // Behind a computed point or a hold there is no plain fixed leg to measure, so tracking is
    // switched off.
    if (before && (before->legType == LegComputedPoint || before->legType == LegHold || before->holdFix != 0))
        arrivalTracking_ = false;
}

void NavigationDisplay::Update() {
    static bool brightnessRestored = false; // once per process
    if (!brightnessRestored) {
        brightnessRestored = true;
        SetTargetBrightness(static_cast<float>(Preferences::ReadNdBrightness()));
    }
    ReadSystems();
    // Between the two conditions the old state stays: with power on and an alignment of 1, a valid
    // map remains valid and an invalid one remains invalid. Only a finished alignment or an
    // experience setting of 0 turns it on.
    if (systems_.irsAlignment == 2 || systems_.userExperience == 0)
        mapValid_ = true;
    else if (GetPowerState() == POWER_OFF || systems_.irsAlignment == 0)
        mapValid_ = false;

    SharedCockpitBlock* block = SharedBlock();
    const double now = nav_.time;
    const int index = systems_.efisNdModeIndex;
    // The range check protects the table lookup. Writing only on a change leaves values alone that
    // someone else has put into the block since.
    if (block && index >= 0 && index < 5 && index != gLastEfisModeIndex) {
        const EfisModeRow& row = kEfisModeRows[index];
        block->NdMode = row.ndMode;
        block->CourseNeedleShown = row.courseNeedleShown;
        block->FlightPlanShown = row.flightPlanShown;
        block->RangeRingsShown = row.rangeRingsShown;
        modeChangeTime_ = now;
        // Setting the other time to zero leaves one change pending at a time, the latest; the
        // range branch does the reverse. If both change in the same update, the range wins because
        // it comes second.
        rangeChangeTime_ = 0.0;
        gLastEfisModeIndex = index;
    }
    if (block && block->NdRangeNm != gLastRangeSeen) {
        rangeChangeTime_ = now;
        modeChangeTime_ = 0.0;
        gLastRangeSeen = block->NdRangeNm;
    }
    // The base runs after the block has been updated, so it can work with the new mode in the same
    // frame. The symbols below follow it and so lie on top.
    NavigationDisplayBase::Update();
    if (mode_ != MODE_PLAN) {
        DrawBearingSymbol1();
        DrawBearingSymbol2();
        DrawTuningLetters();
    }
}

void NavigationDisplay::UpdateRange() {
    NavigationDisplayBase::UpdateRange();
    // In these modes the compass centre has map on all sides, so the radius stands for half the
    // selected range: 40 becomes 20. The base has to set range_ anew on each call, or the halving
    // would add up.
    if (mode_ == MODE_ROSE || mode_ == MODE_PLAN)
        range_ /= 2;
}

// The argument is ignored; the map state decided in Update is passed on instead. The digit size is
// set first because the base call draws with it.
void NavigationDisplay::DrawCompassAndMap(bool) {
    headingSmallDigits_ = mode_ == MODE_ARC;
    NavigationDisplayBase::DrawCompassAndMap(mapValid_);
}

void NavigationDisplay::ScaleToGauge() {
    NavigationDisplayBase::ScaleToGauge();
    // Old clips are dropped on each rescale, so the other modes have none.
    arcClip_.reset();
    planClip_.reset();
    if (mode_ != MODE_ARC)
        return;
    const PointF c = Geometry(MODE_ARC).center;
    // Coordinates are relative to the compass centre, so (-c.X, -c.Y) is the top left corner of
    // the gauge. With a centre at (500, 800) the lower edge runs from (500, -125) to the centre
    // and up to (-500, -125).
    const PointF map[5] = {{-c.X, -c.Y}, {c.X, -c.Y}, {c.X, -0.25f * c.X}, {0, 0}, {-c.X, -0.25f * c.X}};
    arcClip_ = PolygonRegion(map, 5);
    // The same shape with its lower tip moved down to y 1000 of the gauge, which is 200 below a
    // centre at y 800.
    const PointF plan[5] = {{-c.X, -c.Y}, {c.X, -c.Y}, {c.X, -0.25f * c.X}, {0, 1000 - c.Y}, {-c.X, -0.25f * c.X}};
    planClip_ = PolygonRegion(plan, 5);
}

void NavigationDisplay::DrawRangeRings() {
    if (!ringsVisible_)
        return;
    plat::gfx::Graphics& g = G();
    const ModeGeometry& geo = CurrentGeometry();
    const float R = geo.radius;
    // A lost map adds a circle and two messages, but the rings below are still drawn, with another
    // pen.
    if (!mapValid_) {
        DrawCircle(g, GetPen(mapFailureColor_), PointF{0, 0}, R);
        g.DrawString(std::wstring_view(L"HDG", 3), GetFont(mapFailureFont_), PointF{0, -0.8f * R}, &centered_,
                     GetBrush(37));
        g.DrawString(L"MAP NOT AVAIL", GetFont(mapFailureFont_), PointF{0, -0.6f * R}, &centered_, GetBrush(37));
    }
    const float dashLength =
        mode_ == MODE_ARC ? Geometry(MODE_ARC).smallTickSize / 2 : geo.smallTickSize;
    for (int i = 1; i <= geo.lastRing; ++i) {
        // d is the ring's distance for the label, r its radius on the screen. A range of 10 with 4
        // rings gives 2.5 for the first.
        const double d = double(range_) / geo.rings * i;
        const float r = R / float(geo.rings) * float(i);
        // The 2.5 ring becomes twelve short dashes, 30 degrees apart, instead of a circle. The
        // exact comparison works because 2.5 has an exact binary form and 10 / 4 yields it.
        if (d == 2.5) {
            for (int a = 30; a <= 360; a += 30) {
                // Restores the rotation after each dash; otherwise the angles would add up.
                SavedGraphicsState turned(g);
                g.RotateTransform(float(a));
                g.DrawLine(GetPen(4), 0, -r, 0, -r - dashLength);
            }
        } else {
            DrawCircle(g, GetPen(mapValid_ ? 11 : 12), PointF{0, 0}, r);
        }
        DrawRangeDigits(i, r, d);
    }
}

void NavigationDisplay::DrawTraffic() {
    // Collecting runs even when traffic is switched off; only the drawing is skipped.
    const std::vector<TrafficTarget> targets = CollectTraffic(Traffic().GetListMode() != 0 ? 0 : 1);
    if (trafficOff_)
        return;
    plat::gfx::Graphics& g = G();
    const float s = tcasSymbolSize_;
    for (const TrafficTarget& t : targets) {
        const PointF p = t.position;
        int entry = 43;
        // The closest class is tested first, since a target inside the danger distance may also
        // lie inside the near distance. With limits of 2 and 6, a target at 1.5 gets a square, one
        // at 4 an ellipse and one at 9 a diamond.
        if (t.distanceNm < tcasDangerDistance_) {
            entry = 45;
            g.FillRectangle(GetBrush(45), p.X - s, p.Y - s, 2 * s, 2 * s);
            if (nav_.heightAboveGround > 900)
                PlayTrafficAlert();
        } else if (t.distanceNm < tcasNearDistance_) {
            entry = 44;
            g.FillEllipse(GetBrush(44), p.X - s, p.Y - s, 2 * s, 2 * s);
        } else if (!threatOnly_) {
            DrawDiamond(g, GetPen(43), p, s);
        } else {
            // Leaves out the altitude text and the arrow as well as the symbol.
            continue;
        }
        wchar_t text[16];
        // Hundreds with a sign, cut towards zero: 1250 gives +12 and -50 gives +0. The text goes
        // below the symbol for targets at or below the own altitude.
        std::swprintf(text, 16, L"%+02d", t.relativeAltitude / 100);
        const bool below = t.relativeAltitude < 1;
        g.DrawString(text, GetFont(12), PointF{p.X, below ? p.Y + 2 * s : p.Y - 2 * s}, &centered_, GetBrush(entry));
        const int vs = t.item->GetVerticalSpeed();
        // Slow changes get no arrow: exactly 100 up or down shows none, 101 does.
        if (std::abs(vs) > 100) {
            const wchar_t arrow[2] = {vs < 1 ? tcasDownArrowChar_ : tcasUpArrowChar_, 0};
            g.DrawString(arrow, GetFont(13), PointF{p.X + s, p.Y}, &leftMiddle_, GetBrush(entry));
        }
    }
}

void NavigationDisplay::DrawAircraftSymbol(bool) {
    plat::gfx::Graphics& g = G();
    const ModeGeometry& geo = CurrentGeometry();
    const float S = aircraftSymbolSize_;
    // Without a valid map a circle replaces the aircraft and the cross-track text is left out too.
    if (!mapValid_) {
        DrawCircle(g, GetPen(mapFailureColor_), geo.center, 0.3f * S);
        return;
    }
    // The moving symbol needs the plan mode, a usable position and the shared block; if one is
    // missing, the base draws its fixed symbol.
    if (mode_ != MODE_PLAN || !systems_.fmgcPositionUsable || !SharedBlock()) {
        NavigationDisplayBase::DrawAircraftSymbol(false);
        const double x = std::fabs(systems_.crossTrackError);
        const int index = systems_.efisNdModeIndex;
        // Errors that would show as zero, or are too long for the display, are hidden. A positive
        // error stands for left: 2.5 is written as L2.5 on the left side, -2.5 as R2.5 on the
        // right.
        if (systems_.crossTrackShown && (index == 2 || index == 3) && x >= 0.1 && x < 1000.0) {
            const bool left = systems_.crossTrackError > 0;
            wchar_t text[32];
            std::swprintf(text, 32, L"%c%.1f", left ? L'L' : L'R', x);
            const PointF at{geo.center.X + (left ? -1.3f : 1.3f) * S, geo.center.Y - 0.35f * S};
            g.DrawString(text, GetFont(41), at, &centered_, GetBrush(73));
        }
        return;
    }
    SavedGraphicsState placed(g);
    g.TranslateTransform(geo.center.X, geo.center.Y);
    const PointF offset = PlanAircraftOffset();
    // The offset is applied before the rotation, so the heading turns the aircraft on the spot and
    // does not swing it around the plan's centre.
    g.TranslateTransform(offset.X, offset.Y);
    g.RotateTransform(float(nav_.heading));
    const plat::gfx::Pen* pen = GetPen(24);
    g.DrawLine(pen, 0, -S / 3, 0, 2 * S / 3);
    g.DrawLine(pen, -S / 2, 0, S / 2, 0);
    g.DrawLine(pen, -S / 4, S / 2, S / 4, S / 2);
}

void NavigationDisplay::DrawSelectedHeading() {
    if (systems_.lateralManaged || !mapValid_)
        return;
    plat::gfx::Graphics& g = G();
    const ModeGeometry& geo = CurrentGeometry();
    const float R = geo.radius;
    {
        // The mark is drawn at the top of the compass and carried to its angle by the rotation.
        // The block ends the rotation, so the course line below starts from the original one.
        SavedGraphicsState turned(g);
        g.RotateTransform(float(systems_.trackMode ? systems_.selectedTrack : nav_.apHeading));
        DrawRotatedTriangle(g, GetPen(2), PointF{0, -R}, apIndexSize_, 0);
    }
    const SharedCockpitBlock* block = SharedBlock();
    const int index = systems_.efisNdModeIndex;
    // The course mark extends outwards from the ring by 2.5 long ticks, with a cross bar one long
    // tick out.
    if (block && block->LsShown && (index == 2 || index == 3)) {
        SavedGraphicsState turned(g);
        g.RotateTransform(float(nav_.nav1Course));
        g.DrawLine(GetPen(3), 0, -R, 0, -R - 2.5f * geo.bigTickSize);
        g.DrawLine(GetPen(3), -geo.smallTickSize, -R - geo.bigTickSize, geo.smallTickSize, -R - geo.bigTickSize);
    }
}

void NavigationDisplay::DrawNavNeedles() {
    FillNeedleRecord(needles_);
    // The pens are set after the record is filled, so that filling cannot replace them, and before
    // the pointers are drawn from it.
    needles_.dotPen = GetPen(0);
    needles_.coursePen = GetPen(nav_.gpsDrivesNav ? 19 : 14);
    needles_.deviationPen = GetPen(15);
    needles_.fromToBrush = GetBrush(18);
    DrawBearingPointers(needles_);
}

void NavigationDisplay::DrawTrackIndex() {
    plat::gfx::Graphics& g = G();
    const float R = CurrentGeometry().radius;
    const int size = trackIndexSize_;
    SavedGraphicsState turned(g);
    g.RotateTransform(float(nav_.driftAngle));
    // The diamond's centre lies one size inside the ring. The track line stops one size short of
    // that centre, so it ends below the symbol.
    DrawLongDiamond(g, GetPen(22), PointF{0, float(size) - R}, float(size / 2), 1);
    if (systems_.headingOrTrackMode)
        g.DrawLine(GetPen(22), 0, 0, 0, 2.0f * float(size) - R);
}

void NavigationDisplay::DrawWindIndicator() {
    // At low speed the wind is hidden, unless the experience setting is 0; a usable position is
    // needed in both cases.
    if (systems_.fmgcPositionUsable && (systems_.userExperience == 0 || systems_.groundSpeed > 80.0))
        NavigationDisplayBase::DrawWindIndicator();
}

void NavigationDisplay::DrawIlsScales() {
    if (systems_.efisNdModeIndex != 0)
        return;
    const plat::gfx::RectF& v = ilsVerticalBox_;
    const PointF center{v.X + v.Width / 2, v.Y + v.Height / 2};
    // Without a glide slope signal the scale is still drawn, but with no indicator on it.
    DrawIlsScale(v, center, 0.2f * v.Height, true, nav_.glideSlopeDeviation,
                 nav_.glideSlopeSignal ? ilsIndicatorShape_ : int(SHAPE_NONE));
}

void NavigationDisplay::DrawBearingSymbol(int which, PointF corner) {
    plat::gfx::Graphics& g = G();
    // Shapes are given in units of 400 from the corner, with negative y upwards: from a corner at
    // y 1275, -0.75 lies at 975 and -0.95 at 895.
    auto at = [&](float x, float y) { return PointF{corner.X + x * 400, corner.Y + y * 400}; };
    if (which == 1) {
        // An arrow with a single stem. The outline goes down the stem and back over the same
        // points, so closing the polygon adds no extra line.
        const PointF p[8] = {at(0, -0.95f), at(0, -0.9f), at(0.05f, -0.85f), at(0, -0.85f),
                             at(0, -0.75f), at(0, -0.85f), at(-0.05f, -0.85f), at(0, -0.9f)};
        g.DrawPolygon(GetPen(13), p, 8);
    } else if (which == 2) {
        const PointF p[7] = {at(-0.025f, -0.75f), at(-0.025f, -0.9f), at(-0.05f, -0.9f), at(0, -0.95f),
                             at(0.05f, -0.9f),    at(0.025f, -0.9f),  at(0.025f, -0.75f)};
        // An open line, so the double stem has no edge across its foot.
        g.DrawLines(GetPen(16), p, 7);
    } else {
        const PointF p[7] = {at(-0.05f, -0.75f), at(-0.05f, -0.85f), at(0, -0.9f), at(0, -1.0f),
                             at(0, -0.9f),       at(0.05f, -0.85f),  at(0.05f, -0.75f)};
        g.DrawLines(GetPen(17), p, 7);
    }
}

// Symbol numbers: 1 VOR1, 2 VOR2, 0 ADF.
void NavigationDisplay::DrawBearingSymbol1() {
    // Selector value 2 takes the VOR and 0 the ADF; other values draw nothing, and the matching
    // needle must be switched on. This symbol stands at the left, the second one at the right.
    if (systems_.bearingSelector1 == 2 && vor1Needle_)
        DrawBearingSymbol(1, PointF{30, 1275});
    else if (systems_.bearingSelector1 == 0 && adfNeedle_)
        DrawBearingSymbol(0, PointF{30, 1275});
}

void NavigationDisplay::DrawBearingSymbol2() {
    // The ADF needle flag is shared with the first selector, so both sides can show the ADF symbol
    // at once.
    if (systems_.bearingSelector2 == 2 && vor2Needle_)
        DrawBearingSymbol(2, PointF{970, 1275});
    else if (systems_.bearingSelector2 == 0 && adfNeedle_)
        DrawBearingSymbol(0, PointF{970, 1275});
}
