// The Fmgc's lateral guidance along the active plan: the distance, desired track and cross-track error
// to the next waypoint, the heading that flies the leg or the turn of a hold, the sequencing of the
// waypoints with turn anticipation, the hold flown lap after lap until its exit is asked for, the
// reversion to heading where the plan stops, and the pause before the top of descent.
#include "core/Geodesy.h"
#include "fmgc/Fmgc.h"
#include "fmgc/LateralSteering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kLateralNav = 5;
constexpr int kFirstLandedFlightPhase = 8;
constexpr double kNoCrossTrack = 99999.99;
constexpr std::int32_t kEventPause = 0x10102;
constexpr float kAutoPauseDistanceNm = 20.0f;
constexpr int kHoldSpeedTolerance = 5;
constexpr int kTurnCompleteDegrees = 10;
constexpr float kTurnEndNearNm = 1.0f;
// The hold record that closes a lap: the copy of the fix.
constexpr std::int32_t kHoldClose = 16;
constexpr std::int32_t kHoldOutbound = 2;
// A leg shorter than this has no direction of its own.
constexpr float kNoLegNm = 0.01f;

// The true course (radians, 0..2π) of a bearing in the geodesy's reversed convention.
double TrueCourse(double bearing) {
    return std::fmod(geodesy::kTwoPi - bearing + geodesy::kTwoPi, geodesy::kTwoPi);
}

int WholeKnots(double speed) {
    return std::isfinite(speed) ? int(std::clamp(speed, 0.0, 2000.0)) : 0;
}

// The course the aircraft turns onto at waypoint n: that of the first leg of some length from it, as a
// pseudo waypoint may stand where the leg before it ends; no turn (the present heading) where the plan
// breaks or ends first, as a course field there holds none.
double CourseAfter(const FlightPlan& plan, std::uint32_t n, double heading) {
    for (std::uint32_t i = n; i + 1 < plan.GetCount(); ++i) {
        const std::int32_t after = plan.GetWaypoint(i + 1)->legType;
        if (after == LegDiscontinuity || after == LegEndOfPlan) return heading;
        if (plan.GetWaypoint(i)->legLength > kNoLegNm) return plan.GetWaypoint(i)->legCourse;
    }
    return heading;
}

bool IsTopOfDescent(const FlightPlanWaypoint& w) {
    return w.legType == LegPseudoWaypoint && w.category == PseudoTopOfDescent;
}

} // namespace

void Fmgc::UpdateLateralGuidance() {
    commandedHeading_ = -1;
    if (in_.onGround) autoPauseDone_ = 0;
    FlightPlan& plan = *GetActivePlan();
    const std::uint32_t count = plan.GetCount();
    if (!IsPositionValid() || flightPhase_ >= kFirstLandedFlightPhase || count < 2) return;

    std::uint32_t n = std::min(plan.GetNextWaypointIndex(), count - 1);
    // At a discontinuity the autopilot leaves NAV holding the course of the last leg.
    if (plan.GetWaypoint(n)->legType == LegDiscontinuity && in_.lateralMode == kLateralNav)
        peers_->SelectHeadingValue(n >= 2 ? plan.GetWaypoint(n - 2)->legCourse : in_.heading);
    if (plan.GetWaypoint(n)->legType == LegEndOfPlan && n > 0) --n;
    crossTrackError_ = kNoCrossTrack;
    if (n == 0) return;

    const FlightPlanWaypoint& next = *plan.GetWaypoint(n);
    const FlightPlanWaypoint& from = *plan.GetWaypoint(n - 1);
    const GeoPosition here{position_[0], position_[1]};
    float bearing = 0.0f;
    GreatCircleDistanceBearing(here, {next.latitude, next.longitude}, distanceToNext_, bearing);

    inHold_ = next.legType == LegHold ? 1 : 0;
    const bool turn = inHold_ && next.category != kHoldOutbound && next.category != kHoldClose;
    if (!inHold_) holdExitRequest_ = 0;
    const int trueAirspeed = WholeKnots(in_.trueAirspeed);
    if (inHold_ && std::abs(trueAirspeed - plan.GetHoldSpeed()) > kHoldSpeedTolerance)
        plan.UpdateHoldGeometry(trueAirspeed, 0);

    const int heading = int(std::isfinite(in_.heading) ? std::clamp(in_.heading, -720.0, 720.0) : 0.0);
    const int course = int(next.legCourse);
    if (turn) {
        if (arcLastDistance_ < 0.0f) arcLastDistance_ = distanceToNext_;
        float toCentre = 0.0f, unused = 0.0f;
        GreatCircleDistanceBearing(here, Midpoint({from.latitude, from.longitude}, {next.latitude, next.longitude}),
                                   toCentre, unused);
        commandedHeading_ = SteerHoldTurn(toCentre, from.holdTurnRadius, next.turnDirection, heading, course);
    } else {
        desiredTrack_ = TrueCourse(bearing);
        const StraightLegSteering s = SteerStraightLeg(desiredTrack_ * geodesy::kRadiansToDegrees,
                                                       TrueCourse(from.legBearing) * geodesy::kRadiansToDegrees,
                                                       distanceToNext_);
        crossTrackError_ = s.crossTrackError;
        commandedHeading_ = Normalized360(std::floor(s.track - in_.driftAngle - in_.magneticVariation + 0.5));
    }

    // "Pause on", so that a simulator the pilot has paused already stays paused.
    if (autoPause_ && !autoPauseDone_ && distanceToNext_ <= kAutoPauseDistanceNm && IsTopOfDescent(next)) {
        peers_->SendKeyEvent(kEventPause, 0);
        autoPauseDone_ = 1;
    }

    bool sequence = false;
    if (turn) {
        sequence = std::abs(heading - course) < kTurnCompleteDegrees ||
                   (distanceToNext_ < kTurnEndNearNm && distanceToNext_ > arcLastDistance_);
        arcLastDistance_ = distanceToNext_;
    } else {
        const double a = TurnAnticipation(next, in_.groundSpeed, in_.heading, CourseAfter(plan, n, in_.heading));
        sequence = a > distanceToNext_ && !in_.onGround;
        arcLastDistance_ = -1.0f;
    }
    if (sequence) SequenceWaypoint(plan, n);
}

void Fmgc::SequenceWaypoint(FlightPlan& plan, std::uint32_t n) {
    if (n + 2 >= plan.GetCount()) {
        if (in_.lateralMode == kLateralNav) peers_->SelectHeadingValue(in_.heading);
        return;
    }
    const FlightPlanWaypoint& w = *plan.GetWaypoint(n);
    if (w.holdFix) plan.UpdateHoldGeometry(WholeKnots(in_.trueAirspeed), n);
    if (w.legType == LegHold && w.category == kHoldClose && !holdExitRequest_) {
        plan.RewindHold();
        return;
    }
    if (w.legType != LegComputedPoint) plan.ShiftTimes();
    plan.AdvanceNextWaypoint();
    // The leg now flown starts at the waypoint just passed, whose record holds its course; the new next
    // record holds the course of the leg after it, none at the plan's last waypoint.
    commandedHeading_ = Normalized360(std::floor(w.legCourse + 0.5));
    peers_->ArmArrivalTracking();
}
