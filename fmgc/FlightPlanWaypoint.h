// One record of a flight plan: a waypoint, airport, computed point, hold part, pseudo waypoint,
// discontinuity or the end of the plan, with the leg that starts at it and its predictions. The same
// record carries company routes and the imported simulator plan.
#pragma once

#include <cstdint>

// Leg types the flight management writes; the procedure loader adds others.
enum PlanLegType : std::int32_t {
    LegWaypoint = 0,
    LegAirport = 3,
    LegComputedPoint = 5, // "#inter%02d" on a long leg
    LegHold = 6,
    LegPseudoWaypoint = 7,
    LegDiscontinuity = 8,
    LegTurnPoint = 9,     // direct-to "T-P"
    LegAltitudePoint = 10,
    LegFinalApproachFix = 11,
    LegEndOfPlan = 12,
};

// Kinds of a pseudo waypoint (the category of leg type 7).
enum PseudoWaypointKind : std::int32_t {
    PseudoLimit = 100,
    PseudoDecelerate = 101,
    PseudoTopOfClimb = 102,
    PseudoTopOfDescent = 103,
};

inline constexpr std::int32_t kNoConstraint = -99999;

struct FlightPlanWaypoint {
    std::uint32_t uid = 0;
    std::int32_t databaseId = -1;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0; // feet
    wchar_t name[20] = {};
    std::int32_t legType = 0;
    std::int32_t category = 0;
    float legLength = 0.0f;  // NM to the next record
    float legBearing = 0.0f; // radians, in the geodesy's reversed convention
    double legCourse = 0.0;  // degrees magnetic
    wchar_t airway[20] = {};
    std::int32_t speed = 0;
    float predictedMach = 0.0f;
    std::int32_t altitudeConstraintType = 0; // 0 none, 1 at or above, 2 at or below, 3 at
    std::int32_t altitudeConstraint = 0;
    std::int32_t predictedAltitude = 0;
    std::int32_t constraintMiss = 0;
    std::int32_t speedConstraint = 0;
    std::int32_t segment = 0; // 0 climb, 1 cruise, 2 descent
    float predictedFuel = 0.0f;
    std::int32_t predictedTime = 0; // seconds after take-off
    std::int32_t windDirection = 0;
    std::int32_t windSpeed = 0;
    std::int32_t usage = 0; // 0 en route, 1 arrival procedure, 2 departure procedure
    std::int32_t overfly = 0;
    std::int32_t turnDirection = 0; // 1 left, 2 right
    float cumulativeDistance = 0.0f;
    std::int32_t holdFix = 0;
    std::int32_t inboundCourse = 0;
    float holdTime = -1.0f;
    float holdDistance = -1.0f;
    float holdTurnRadius = 0.0f;
    // Written by the navigation display at each draw.
    float displayX = 0.0f;
    float displayY = 0.0f;
    std::int32_t eta = 0; // seconds since midnight UTC, 0 when none

    // A blank record with a new uid.
    static void Init(FlightPlanWaypoint* record);
    // The whole record, then a new uid for the copy.
    static void CopyWithNewId(FlightPlanWaypoint* destination, const FlightPlanWaypoint* source);
};
