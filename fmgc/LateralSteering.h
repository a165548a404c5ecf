// The steering laws of the lateral guidance, apart from the plan and the frame: the intercept of a
// straight leg, the turn of a hold around its centre, and how far before a waypoint it is sequenced.
#pragma once

#include "core/Geodesy.h"
#include "fmgc/FlightPlanWaypoint.h"

struct StraightLegSteering {
    double crossTrackError; // NM, negative when the aircraft is right of the leg
    double correction;      // degrees of intercept towards the leg, at most 45
    double track;           // degrees true, before drift and variation
};

// The leg's true course and the true course direct to its waypoint, in degrees, with the distance to
// the waypoint in NM: 15 degrees of intercept per NM off the leg, never past the direct course.
StraightLegSteering SteerStraightLeg(double directCourse, double legCourse, double distanceToWaypoint);

// The heading (whole degrees magnetic, 0..359) in the turn of a hold: turning on at up to 25 degrees
// past the present heading while the aircraft is at least half a turn radius from the turn's centre,
// never past the course of the leg that follows. turnDirection 1 is a left-hand hold. A radius that the
// hold geometry never set turns at the full 25 degrees.
int SteerHoldTurn(double distanceToCentre, double turnRadius, int turnDirection, int heading, int course);

// NM before the waypoint at which it is sequenced: the turn from the present heading onto the course of
// the leg that follows it (degrees magnetic) at the ground speed (kt), or the overfly, hold and
// approach-fix figures.
double TurnAnticipation(const FlightPlanWaypoint& waypoint, double groundSpeed, double heading, double nextCourse);

// The whole degrees 0..359 of an angle in degrees.
int Normalized360(double degrees);

// The centre between two points, across the antimeridian the short way round.
GeoPosition Midpoint(const GeoPosition& a, const GeoPosition& b);
