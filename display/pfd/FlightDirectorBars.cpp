/*
 * Turns attitude and guidance into bar positions measured from the attitude centre. Step chooses
 * the elements to show, computes their targets and moves the stored positions towards them.
 * Publish then derives the export values from the flags and positions Step left behind, so it has
 * to follow Step in each draw.
 */
#include "display/pfd/FlightDirectorBars.h"

#include <algorithm>
#include <cmath>

namespace {

float Limit(double value, float limit) {
    const float m = std::fabs(limit);
    return std::clamp(float(value), -m, m);
}

float Toward(float from, float to) {
    return from + std::clamp(to - from, -FlightDirectorBars::kMaxStep, FlightDirectorBars::kMaxStep);
}

} // namespace

bool FlightDirectorBars::Step(const Input& in) {
    if (!in.on || std::fabs(std::trunc(in.bank)) > 45.0 || in.pitch > 15.0 || in.pitch < -25.0)
        return false;

    double command = in.commandPitch;
    // The SRS limits carry the opposite sign to the command, so they are negated; min and max then
    // order them, as clamp needs lo <= hi. Limits of 18 and 10 hold the command between -18 and
    // -10.
    if (in.verticalMode == VERTICAL_SRS) {
        const double lo = std::min(-in.srsMaxPitch, -in.srsMinPitch), hi = std::max(-in.srsMaxPitch, -in.srsMinPitch);
        command = std::clamp(command, lo, hi);
    }
    const float pitchTarget = Limit((command - in.pitch) * in.pixelsPerDegree, in.height);
    const double followCommand = -in.scale * (in.bank + in.commandBank);
    const double followRunway = in.scale * (in.bank + in.runwayDeviation);

    bool roll = false, pitch = false, yaw = false;
    double rollTarget = 0.0;
    if (!in.onGround && in.landMode != LAND_FLARE) {
        roll = pitch = true;
        const bool runway = in.lateralMode == LATERAL_RUNWAY_TRACK && in.runwayReference;
        rollTarget = runway ? followRunway : followCommand;
    } else {
        pitch = in.verticalMode == VERTICAL_SRS || in.landMode == LAND_LAND || in.landMode == LAND_FLARE;
        yaw = true;
        if (in.lateralMode == LATERAL_RUNWAY && in.runwayReference) {
            roll = true;
            rollTarget = followRunway;
        } else if (in.landModeActive) {
            roll = true;
            rollTarget = followCommand;
        }
    }
    const float xTarget = Limit(rollTarget, in.width);

    // An element that was hidden in the last step starts at its target instead of sliding in from
    // a stale place. One already shown moves by at most 5 units: from 0 towards 12 it takes 5, 10,
    // 12.
    const bool rollJump = in.rebuilding || (roll && !rollShown_);
    const bool pitchJump = in.rebuilding || (pitch && !pitchShown_);
    x_ = rollJump ? xTarget : Toward(x_, xTarget);
    y_ = pitchJump ? pitchTarget : Toward(y_, pitchTarget);
    rollShown_ = roll;
    pitchShown_ = pitch;
    yawForm_ = yaw;
    return true;
}

void FlightDirectorBars::Publish(bool drawn) {
    exportRoll_ = drawn && rollShown_ && !yawForm_ ? x_ : kNotDrawn;
    exportYaw_ = drawn && rollShown_ && yawForm_ ? x_ : kNotDrawn;
    exportPitch_ = drawn && pitchShown_ ? y_ : kNotDrawn;
}
