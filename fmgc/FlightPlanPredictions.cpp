// The plan's predictions from the vertical profile: where the climb ends and the descent begins, each
// waypoint's segment, altitude, speed or Mach with the constraints that move the top of climb and
// descent, the pseudo waypoints (LIM), (DECEL), (T/C) and (T/D), and the time and fuel at each
// waypoint. Fuel is worked in kg and stored in the display unit, as the pages show it.
#include "core/Geodesy.h"
#include "core/GlobalObjects.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"

#include "platform/sys/Log.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

namespace {

constexpr double kFeetToMetres = 0.3048037;
constexpr double kMetresToFeet = 3.2808;
constexpr double kMetresPerNm = 1851.851852;
// Above it the predictions fly a Mach number.
constexpr int kMachCrossoverFt = 29300;
// Added to V2 for the climb below the acceleration altitude: a V2 of 140 gives 150 kt. Without a
// V2 the next constant is flown instead.
constexpr int kClimbTargetSpeedBelowV2 = 10;
constexpr int kClimbSpeedWithoutV2 = 160;
constexpr int kSecondsPerDay = 86400;

// The values double as the phase index of SpeedAt and of the arrays in PredictionContext.
enum Segment : std::int32_t { kClimb = 0, kCruise = 1, kDescent = 2 };
enum ConstraintType : std::int32_t { kNone = 0, kAtOrAbove = 1, kAtOrBelow = 2, kAt = 3 };

// Cuts towards zero. NaN and infinity become 0 and larger values stop at 2.0e9 either way, so the
// conversion to int stays in range.
int Whole(double value) {
    return std::isfinite(value) ? int(std::clamp(std::trunc(value), -2.0e9, 2.0e9)) : 0;
}

// Integer division cuts towards zero: 4567 becomes 4560.
int TruncatedToTens(int feet) {
    return feet / 10 * 10;
}

// Matches the holding fix itself as well as the records of its pattern.
bool IsHoldRecord(const FlightPlanWaypoint& w) {
    return w.holdFix != 0 || w.legType == LegHold;
}

// Records the predictions and the next-waypoint anchor count as the plan's own: neither pseudo
// waypoints nor computed points, which come and go with every recompute.
bool IsRealRecord(const FlightPlanWaypoint& w) {
    return w.legType != LegPseudoWaypoint && w.legType != LegComputedPoint;
}

float Distance(const FlightPlanWaypoint& a, const FlightPlanWaypoint& b) {
    float distance = 0.0f, bearing = 0.0f;
    GreatCircleDistanceBearing({a.latitude, a.longitude}, {b.latitude, b.longitude}, distance, bearing);
    return distance;
}

} // namespace

// The Fmgc's values the passes read, taken once.
struct FlightPlan::PredictionContext {
    PerformanceTables tables;
    int cruise = 0;
    int tow = 0;
    double takeoffFuelKg = 0.0;
    // Kilograms in one display unit. The predictions divide by it, so the constructor replaces a
    // value that is not positive with 1.
    double unitFactor = 1.0;
    int engines = 4;
    int limitAltitude[2] = {10000, 10000}; // climb, descent
    int limitSpeed[2] = {250, 250};
    // Indexed by phase, like the Mach, automatic and preselected arrays below: 0 climb, 1 cruise,
    // 2 descent.
    int econSpeed[3] = {};
    double econMach[3] = {};
    int automatic[3] = {1, 1, 1};
    int preselectedSpeed[3] = {-1, -1, -1};
    double preselectedMach[3] = {-1.0, -1.0, -1.0};
    int weightAtTopOfDescent = 0;
    int accelerationAltitude = 1500;
    int v2 = -1;

    explicit PredictionContext(const Fmgc& f) : tables(f.GetPerformanceTables()) {
        tow = Whole(f.GetTakeoffWeightKg());
        takeoffFuelKg = f.GetTakeoffFuelKg();
        unitFactor = f.GetUnitFactor() > 0.0 ? f.GetUnitFactor() : 1.0;
        engines = f.GetInputs().perf.engineCount;
        limitAltitude[0] = f.GetClimbSpeedLimitAltitude();
        limitAltitude[1] = f.GetDescentSpeedLimitAltitude();
        limitSpeed[0] = f.GetClimbSpeedLimit();
        limitSpeed[1] = f.GetDescentSpeedLimit();
        econSpeed[0] = f.GetEconClimbSpeed();
        econSpeed[1] = f.GetEconCruiseSpeed();
        econSpeed[2] = f.GetEconDescentSpeed();
        econMach[0] = f.GetEconClimbMach();
        econMach[1] = f.GetEconCruiseMach();
        econMach[2] = f.GetEconDescentMach();
        automatic[0] = f.IsClimbSpeedAuto();
        automatic[1] = f.IsCruiseSpeedAuto();
        automatic[2] = f.IsDescentSpeedAuto();
        preselectedSpeed[0] = f.GetPreselectedClimbSpeed();
        preselectedSpeed[1] = f.GetPreselectedCruiseSpeed();
        preselectedSpeed[2] = f.GetPreselectedDescentSpeed();
        preselectedMach[0] = f.GetPreselectedClimbMach();
        preselectedMach[1] = f.GetPreselectedCruiseMach();
        preselectedMach[2] = f.GetPreselectedDescentMach();
        weightAtTopOfDescent = f.GetEstimatedGwAtTd();
        accelerationAltitude = f.GetAccelerationAltitude();
        v2 = f.GetV2();
    }

    // The speed (or Mach above the crossover) of phase 0 climb, 1 cruise or 2 descent at an altitude:
    // below the speed-limit altitude the limit speed (the climb's in the cruise too).
    void SpeedAt(int phase, int altitude, std::int32_t& speed, float& mach) const {
        // At most one of the two outputs is set and the other stays at -1, which is how the time
        // pass tells a speed from a Mach. With the default limit 10000 ft still gets 250 kt, 10001
        // ft the phase's speed and 29300 ft its Mach.
        const int limit = phase == 2 ? 1 : 0;
        speed = -1;
        mach = -1.0f;
        if (altitude <= limitAltitude[limit])
            speed = limitSpeed[limit];
        else if (altitude < kMachCrossoverFt)
            speed = automatic[phase] ? econSpeed[phase] : preselectedSpeed[phase];
        else
            mach = float(automatic[phase] ? econMach[phase] : preselectedMach[phase]);
    }
};

// Works in passes over the same records: segments and distances, altitudes and speeds, pseudo
// waypoints, then times and fuel. When a precondition fails the passes are skipped and earlier
// predictions stay, but the plan counts as modified either way.
void FlightPlan::ComputePredictions(double climbAngle, double descentAngle) {
    modified_ = 1;
    if (gFmgc && climbDistance_ > 0.0f && descentDistance_ > 0.0f && climbAngle > 0.0 && descentAngle > 0.0 &&
        count_ >= 2 && GetDistanceToDestination() > 0.0) {
        const PredictionContext c(*gFmgc);

        topOfClimbDistance_ = climbDistance_;
        // Distances count from the departure, so the length of the descent is taken off the total.
        topOfDescentDistance_ = float(totalDistance_) - descentDistance_;
        if (topOfDescentDistance_ < topOfClimbDistance_) {
            // Climb and descent overlap: the profile peaks where the two paths meet.
            const double a = totalDistance_ / (topOfClimbDistance_ - topOfDescentDistance_);
            // The climb path is shortened by a / (a + 1), which equals the total over climb plus
            // descent. For 100 nm in total, 80 of climb and 60 of descent, a is 100 / 40 = 2.5 and
            // the factor 0.714, so a 35000 ft cruise peaks near 25000 ft when climbAngle fits the
            // path.
            const double climbPath = std::hypot(cruiseAltitude_ * kFeetToMetres, topOfClimbDistance_ * kMetresPerNm);
            profileAltitude_ = Whole(std::trunc(climbPath * a / (a + 1.0) * std::sin(climbAngle)) * kMetresToFeet);
            const FlightPlanWaypoint* last = GetLastWaypoint();
            // Both distances are worked again for the lower peak, each from its own end's altitude
            // and at its own angle, since the first values belonged to the full cruise altitude.
            topOfClimbDistance_ = float(GroundDistanceForClimb(Whole(waypoints_[departureIndex_].altitude),
                                                               profileAltitude_, climbAngle));
            topOfDescentDistance_ = float(totalDistance_ - GroundDistanceForClimb(Whole(last ? last->altitude : 0.0),
                                                                                  profileAltitude_, descentAngle));
            // Keeps (T/C) and (T/D) out of the plan, as the cruise altitude is not reached.
            noTopOfClimbDescent_ = 1;
        } else {
            profileAltitude_ = cruiseAltitude_;
            noTopOfClimbDescent_ = 0;
        }

        // A discontinuity's -1 is no leg: it adds nothing along the plan.
        float s = 0.0f;
        // legLength belongs to the leg leaving a record, so s is stored before it is added. With
        // the climb ending at 120 and the descent beginning at 380, records at 120 and 380 are
        // cruise and one at 381 is descent. As s never falls, the segments run in the order climb,
        // cruise, descent, and the next pass relies on that.
        for (std::uint32_t i = departureIndex_; i <= arrivalIndex_ && i < count_; ++i) {
            FlightPlanWaypoint& w = waypoints_[i];
            w.segment = s < topOfClimbDistance_ ? kClimb : s <= topOfDescentDistance_ ? kCruise : kDescent;
            w.cumulativeDistance = s;
            if (w.legType != LegComputedPoint && w.legLength > 0.0f) s += w.legLength;
        }

        // The order matters: this pass moves the top of climb and descent by which the pseudo
        // waypoints are placed, and those must be in the plan before times and fuel are worked if
        // they are to get their own.
        PredictAltitudesAndSpeeds(c);
        InsertPseudoWaypoints();
        PredictTimesAndFuel(c);
    }
    // Runs even when the predictions are skipped, so the next index stays inside the plan. The
    // test for an empty plan keeps count_ - 1 from wrapping.
    if (count_ > 0 && nextIndex_ > count_ - 1) nextIndex_ = count_ - 1;
}

// Climb and cruise are worked forwards from the departure and the descent backwards from the
// arrival, so each record builds on a neighbour that already has its altitude.
void FlightPlan::PredictAltitudesAndSpeeds(const PredictionContext& c) {
    const PerformanceTables& t = c.tables;
    FlightPlanWaypoint& departure = waypoints_[departureIndex_];
    departure.predictedAltitude = Whole(departure.altitude);
    departure.predictedTime = 0;
    // No speed is predicted for the take-off itself.
    if (!departure.speedConstraint) departure.predictedMach = -1.0f;
    // Gathered afresh in each pass; InsertPseudoWaypoints uses these sums to place the (LIM)
    // points.
    climbLevelOffExtra_ = 0.0f;
    descentLevelOffExtra_ = 0.0f;
    const std::uint32_t arrival = std::min(arrivalIndex_, count_ - 1);

    // A constrained record is left alone, because its speed field holds the constraint itself.
    auto storeSpeed = [](FlightPlanWaypoint& w, std::int32_t speed, float mach) {
        if (w.speedConstraint) return;
        w.speed = speed;
        w.predictedMach = mach;
    };

    for (std::uint32_t i = departureIndex_ + 1; i < arrival; ++i) {
        FlightPlanWaypoint& w = waypoints_[i];
        const FlightPlanWaypoint& previous = waypoints_[i - 1];
        std::int32_t speed = -1;
        float mach = -1.0f;
        w.constraintMiss = 0;
        if (w.segment == kClimb) {
            // Only the gain between the two records comes from the profile; it is added to the
            // altitude before. After a level-off the climb thus goes on from the constraint: with
            // 5000 ft at the previous record, where the profile has 7000, and 9000 in the profile
            // here, the result is 7000.
            const int alt = Whole(t.GetClimbAltitudeAtDistance(w.cumulativeDistance, profileAltitude_, c.tow) +
                                  previous.predictedAltitude -
                                  t.GetClimbAltitudeAtDistance(previous.cumulativeDistance, profileAltitude_, c.tow));
            c.SpeedAt(0, alt, speed, mach);
            const int constraint = w.altitudeConstraint;
            w.predictedAltitude = TruncatedToTens(alt);
            if (w.altitudeConstraintType == kAtOrAbove) {
                // Zero when the constraint is met, otherwise the shortfall as a negative number:
                // 5400 ft against at or above 6000 gives -600. The predicted altitude is not
                // raised.
                w.constraintMiss = std::min(0, w.predictedAltitude - constraint);
            } else if ((w.altitudeConstraintType == kAtOrBelow || w.altitudeConstraintType == kAt) &&
                       alt >= constraint) {
                // Levelling off below the cruise pushes the top of climb on by the climb not flown.
                w.predictedAltitude = constraint;
                const float x = float(t.GetClimbDistance(alt, c.tow) - t.GetClimbDistance(constraint, c.tow));
                topOfClimbDistance_ += x;
                if (topOfClimbDistance_ > topOfDescentDistance_) noTopOfClimbDescent_ = 1;
                // Only a level-off below the speed-limit altitude delays reaching it, so only such
                // a one moves the climb's (LIM) point.
                if (constraint < c.limitAltitude[0]) climbLevelOffExtra_ += x;
            }
        } else if (w.segment == kCruise) {
            c.SpeedAt(1, cruiseAltitude_, speed, mach);
            // In the cruise a constraint can only lower the altitude; an at or above constraint
            // changes nothing.
            const bool below = w.altitudeConstraintType == kAtOrBelow || w.altitudeConstraintType == kAt;
            w.predictedAltitude = below ? std::min(cruiseAltitude_, w.altitudeConstraint) : cruiseAltitude_;
        } else {
            // The first descent record ends the forward pass. The loop below takes the descent
            // from the other end.
            break;
        }
        storeSpeed(w, speed, mach);
    }

    const int gw = c.weightAtTopOfDescent;
    const float total = float(totalDistance_);
    for (std::uint32_t i = arrival; i > departureIndex_ && waypoints_[i].segment == kDescent; --i) {
        FlightPlanWaypoint& w = waypoints_[i];
        int alt = Whole(w.altitude);
        if (i != arrival) {
            // The mirror image of the climb: total minus cumulativeDistance is the distance still
            // to go, and the profile's difference is added to the altitude of the record after,
            // which this loop has already set. The arrival has no such neighbour and starts from
            // its own altitude.
            const FlightPlanWaypoint& after = waypoints_[i + 1];
            alt = Whole(t.GetDescentProfileAltitude(total - w.cumulativeDistance, cruiseAltitude_, gw) +
                        after.predictedAltitude -
                        t.GetDescentProfileAltitude(total - after.cumulativeDistance, cruiseAltitude_, gw));
        }
        std::int32_t speed = -1;
        float mach = -1.0f;
        c.SpeedAt(2, alt, speed, mach);
        w.constraintMiss = 0;
        const int constraint = w.altitudeConstraint;
        w.predictedAltitude = TruncatedToTens(alt);
        if (w.altitudeConstraintType == kAtOrBelow) {
            w.predictedAltitude = constraint;
        } else if ((w.altitudeConstraintType == kAtOrAbove || w.altitudeConstraintType == kAt) && constraint >= alt) {
            w.predictedAltitude = constraint;
            // The constraint is not below alt, so x is zero or negative as long as the descent
            // distance grows with altitude. With 24 nm from 8000 ft and 30 nm from 10000 ft it is
            // -6, and the top of descent comes 6 nm earlier.
            const float x = float(t.GetDescentDistance(alt, gw) - t.GetDescentDistance(constraint, gw));
            topOfDescentDistance_ += x;
            if (topOfDescentDistance_ < topOfClimbDistance_) noTopOfClimbDescent_ = 1;
            if (constraint > c.limitAltitude[1]) descentLevelOffExtra_ += x;
        }
        storeSpeed(w, speed, mach);
    }
}

void FlightPlan::PredictTimesAndFuel(const PredictionContext& c) {
    const PerformanceTables& t = c.tables;
    const std::uint32_t arrival = std::min(arrivalIndex_, count_ - 1);
    const FlightPlanWaypoint& departure = waypoints_[departureIndex_];
    const int departureAltitude = departure.predictedAltitude;
    const int topOfClimbWeight = Whole(c.tow - climbFuel_);
    // One flow serves the whole cruise, taken at the top of climb weight and multiplied by the
    // number of engines.
    const double cruiseFlow = c.engines * t.GetCruiseFuelFlow(cruiseAltitude_, topOfClimbWeight);
    // Kept in kg beside the records, so that the running sum does not pass through the display
    // unit and its rounding to float.
    double fuelKg[kMaxWaypoints];
    fuelKg[departureIndex_] = c.takeoffFuelKg;
    waypoints_[departureIndex_].predictedFuel = float(c.takeoffFuelKg / c.unitFactor);

    for (std::uint32_t i = departureIndex_ + 1; i <= arrival; ++i) {
        FlightPlanWaypoint& w = waypoints_[i];
        // Computed points add nothing along the plan, so the leg is taken from the last other
        // record before this one. The search stops at the departure, and fuelKg[j] is already
        // filled because j is below i.
        std::uint32_t j = i - 1;
        while (j > departureIndex_ && waypoints_[j].legType == LegComputedPoint)
            --j;
        const FlightPlanWaypoint& from = waypoints_[j];

        double trueAirspeed = 0.0;
        // Below the acceleration altitude the climb flies the take-off speed whatever speed was
        // predicted. Elsewhere a speed goes before a Mach, and with neither the airspeed stays 0
        // and the leg takes no time.
        if (w.segment == kClimb && w.predictedAltitude < c.accelerationAltitude)
            trueAirspeed = AltitudeRatioLookup(w.predictedAltitude,
                                               c.v2 > 0 ? c.v2 + kClimbTargetSpeedBelowV2 : kClimbSpeedWithoutV2);
        else if (w.speed > 0)
            trueAirspeed = AltitudeRatioLookup(w.predictedAltitude, w.speed);
        else if (w.predictedMach > 0.0f)
            trueAirspeed = AltitudeSpeedLookup(w.predictedAltitude, w.predictedMach);
        // 12 nm at 240 kt take 180 s. The negative length of a discontinuity counts as 0.
        const double dt = trueAirspeed > 0.0 ? std::max(from.legLength, 0.0f) * 3600.0 / trueAirspeed : 0.0;
        w.predictedTime = Whole(from.predictedTime + dt);

        double fuel = fuelKg[j];
        if (w.segment == kClimb) {
            const int alt = Whole(t.GetClimbAltitudeAtDistance(w.cumulativeDistance, profileAltitude_, c.tow) +
                                  from.predictedAltitude -
                                  t.GetClimbAltitudeAtDistance(from.cumulativeDistance, profileAltitude_, c.tow));
            // Climb fuel is not carried on from the record before: it is the table's difference
            // from the departure's altitude, taken off the take-off fuel.
            fuel = c.takeoffFuelKg - (t.GetClimbFuel(alt, c.tow) - t.GetClimbFuel(departureAltitude, c.tow));
        } else if (w.segment == kCruise) {
            // The flow is per hour and the times are in seconds: 10000 kg/h over 180 s burns 500
            // kg.
            fuel -= cruiseFlow * (w.predictedTime - from.predictedTime) / 3600.0;
        } else if (cruiseAltitude_ > 0) {
            // The descent fuel is shared out by height lost: going from 20000 to 13000 ft under a
            // 35000 ft cruise uses a fifth of it. The test above keeps a cruise altitude of 0 out
            // of the division.
            fuel -= double(from.predictedAltitude - w.predictedAltitude) / cruiseAltitude_ * descentFuel_;
        }
        fuelKg[i] = fuel;
        w.predictedFuel = float(fuel / c.unitFactor);
    }
}

// Indexes do not survive the removal and insertion of pseudo waypoints, so the place is noted as a
// count of real records: with three before it, the anchor is found again as the fourth.
FlightPlan::NextWaypointAnchor FlightPlan::AnchorNextWaypoint() const {
    NextWaypointAnchor anchor;
    if (!gFmgc || count_ < 2) return anchor;
    std::uint32_t a = GetNextWaypointIndex();
    while (a + 1 < count_ && !IsRealRecord(waypoints_[a]))
        ++a;
    if (a >= count_) return anchor;
    for (std::uint32_t i = 0; i < a; ++i)
        if (IsRealRecord(waypoints_[i])) ++anchor.realRecordsBefore;
    // Only the position is filled in, as Distance reads nothing else.
    FlightPlanWaypoint aircraft;
    aircraft.latitude = gFmgc->GetPosition()[0];
    aircraft.longitude = gFmgc->GetPosition()[1];
    anchor.distance = Distance(aircraft, waypoints_[a]);
    anchor.valid = true;
    return anchor;
}

// The anchor is the first real record from the next index on; the pseudo waypoints and computed points
// before it that now lie ahead of the aircraft (nearer the anchor than the aircraft is) come first.
void FlightPlan::RestoreNextWaypoint(const NextWaypointAnchor& anchor) {
    if (!anchor.valid) return;
    // Passes over as many real records as were noted. If the plan now has too few, the next index
    // is left as it is.
    std::uint32_t a = 0, real = 0;
    for (; a < count_; ++a) {
        if (!IsRealRecord(waypoints_[a])) continue;
        if (real == anchor.realRecordsBefore) break;
        ++real;
    }
    if (a >= count_) return;
    std::uint32_t next = a;
    while (next > 1 && !IsRealRecord(waypoints_[next - 1]) && Distance(waypoints_[next - 1], waypoints_[a]) < anchor.distance)
        --next;
    nextIndex_ = next;
}

void FlightPlan::InsertPseudoWaypoints() {
    const NextWaypointAnchor anchor = AnchorNextWaypoint();
    // The old points go and the legs are worked again before new ones are placed, so the new
    // points are not measured along legs split by the old.
    RemovePseudoWaypoints();
    Recompute(0);
    if (gFmgc && count_ >= 2) {
        const PredictionContext c(*gFmgc);
        const PerformanceTables& t = c.tables;
        const int departure = Whole(waypoints_[departureIndex_].altitude);
        // A flight whose profile peaks at or below the limit altitude never climbs through it and
        // gets no (LIM) here.
        if (profileAltitude_ > c.limitAltitude[0]) {
            // The table distance for the departure's altitude is taken off, as the climb begins
            // there, and the level-offs below the limit are added.
            const float d = float(t.GetClimbDistance(c.limitAltitude[0], c.tow) - t.GetClimbDistance(departure, c.tow) +
                                  climbLevelOffExtra_);
            const std::uint32_t i = InsertPseudoWaypoint(c.limitAltitude[0], d, PseudoLimit, L"(LIM)");
            if (i != kNoIndex) waypoints_[i].speed = c.limitSpeed[0];
        }
        if (profileAltitude_ > c.limitAltitude[1]) {
            // The rounded weight at the start of the descent: take-off weight less climb and
            // cruise fuel.
            const int w = Whole(std::floor(c.tow - climbFuel_ - cruiseFuel_ + 0.5));
            // A limit altitude of 10000 ft puts the (LIM) point at 12000 ft and (DECEL) at 8000
            // ft. Both carry the limit speed.
            const int limit = Whole(1.2 * c.limitAltitude[1]);
            const int decelerate = Whole(0.8 * c.limitAltitude[1]);
            const float total = float(totalDistance_);
            std::uint32_t i = InsertPseudoWaypoint(limit, total - float(t.GetDescentDistance(limit, w)) - descentLevelOffExtra_,
                                                   PseudoLimit, L"(LIM)");
            if (i != kNoIndex) waypoints_[i].speed = c.limitSpeed[1];
            i = InsertPseudoWaypoint(decelerate, total - float(t.GetDescentDistance(decelerate, w)), PseudoDecelerate,
                                     L"(DECEL)");
            if (i != kNoIndex) waypoints_[i].speed = c.limitSpeed[1];
        }
        if (!noTopOfClimbDescent_) {
            InsertPseudoWaypoint(cruiseAltitude_, topOfClimbDistance_, PseudoTopOfClimb, L"(T/C)");
            InsertPseudoWaypoint(cruiseAltitude_, topOfDescentDistance_, PseudoTopOfDescent, L"(T/D)");
        }
    }
    // The new points have split legs, so the plan is worked once more. The next index is restored
    // last, because it has to count the final records.
    Recompute(0);
    RestoreNextWaypoint(anchor);
}

std::uint32_t FlightPlan::InsertPseudoWaypoint(std::int32_t altitude, float distance, std::int32_t kind,
                                               const wchar_t* name) {
    std::uint32_t i = 0;
    // An interval includes its start but not its end, so a point exactly at a waypoint's distance
    // goes behind it, and legs of no length are passed over. A distance that no leg contains gives
    // kNoIndex.
    while (i + 1 < count_ && !(waypoints_[i].cumulativeDistance <= distance && distance < waypoints_[i + 1].cumulativeDistance))
        ++i;
    if (i + 1 >= count_) return kNoIndex;
    FlightPlanWaypoint point;
    // The copy brings along the fields of the record before, so whatever would make the point a
    // hold or a constraint is cleared below.
    FlightPlanWaypoint::CopyWithNewId(&point, &waypoints_[i]);
    std::swprintf(point.name, std::size(point.name), L"%ls", name);
    point.category = kind;
    point.legType = LegPseudoWaypoint;
    point.overfly = 0;
    point.holdFix = 0;
    point.altitudeConstraintType = 0;
    point.altitudeConstraint = 0;
    point.predictedAltitude = altitude;
    point.usage = 0;
    point.speedConstraint = 0;
    // Lets a later insertion find this point as the start of the remaining leg.
    point.cumulativeDistance = distance;
    std::uint32_t at = i + 1;
    if (!IsHoldRecord(waypoints_[i])) {
        GeoPosition position;
        // On a leg that begins at 100 nm, a distance of 130 lies 30 nm from its start along its
        // bearing.
        DestinationPoint({waypoints_[i].latitude, waypoints_[i].longitude}, position,
                         distance - waypoints_[i].cumulativeDistance, waypoints_[i].legBearing);
        point.latitude = position.latitude;
        point.longitude = position.longitude;
    } else {
        // Inside a hold the point waits at the end of the pattern.
        std::uint32_t last = i;
        while (last + 1 < count_ && waypoints_[last + 1].legType == LegHold)
            ++last;
        point.latitude = waypoints_[last].latitude;
        point.longitude = waypoints_[last].longitude;
        at = last + 1;
    }
    // The rest of the leg starts at the point, so a second point on the leg keeps to its great circle.
    if (at < count_) {
        const FlightPlanWaypoint& after = waypoints_[at];
        GreatCircleDistanceBearing({point.latitude, point.longitude}, {after.latitude, after.longitude},
                                   point.legLength, point.legBearing);
    }
    if (!InsertWaypoint(at, &point)) return kNoIndex;
    return at;
}

// Moves the times of the next waypoint and those after it by one amount, so that the next
// waypoint's time equals the time flown so far. A negative take-off time means there is none, and
// nothing is moved.
void FlightPlan::ShiftTimes() {
    const std::uint32_t n = GetNextWaypointIndex();
    if (!gFmgc || n >= count_ || gFmgc->GetTakeoffTime() < 0) return;
    const FmgcInputs& in = gFmgc->GetInputs();
    const int now = (in.utcHour * 60 + in.utcMinute) * 60;
    // A flight across midnight has flown for the time since take-off plus a day.
    int flown = now - gFmgc->GetTakeoffTime();
    // Take-off at 23:50 is 85800 s. At 00:10, or 600 s, the difference is -85200 and becomes 1200.
    if (flown < 0) flown += kSecondsPerDay;
    // With 1800 s predicted and 1920 s flown the shift is -120, and subtracting it makes these
    // times 120 s later.
    const int shift = waypoints_[n].predictedTime - flown;
    for (std::uint32_t k = n; k < count_; ++k)
        waypoints_[k].predictedTime -= shift;
}
