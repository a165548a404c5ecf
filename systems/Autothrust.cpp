/*
 * Picks one source of engine thrust per pass, then sends throttle events to the engines. Alpha
 * floor, TOGA lock, reverse and the autoland roll-out send their own values and end the pass;
 * other cases fall through to the N1 loop. The speed law leaves its N1 target and the
 * variable-gains flag in the lever set, where the N1 loop reads them, so it has to run first. The
 * vertical-speed law instead steers pitch through the autopilot and leaves the N1 target alone.
 */
#include "systems/Autothrust.h"

#include "systems/ThrustLeverSet.h"
#include "systems/ThrustLeverSetPeers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kReverseThrottlePerPercent = 327.68;
constexpr double kDegToRad = 0.017453292519943295;
// ft/min per m/s of climb: the SRS climb limit from ground speed and the flight path.
constexpr double kFeetPerMinutePerMps = 196.848;

// Descent counts only with idle thrust; with another thrust mode Run goes on to the autothrust
// state and the speed law can take over.
bool IsThrustControlledVertical(int vertical, int thrust) {
    return vertical == Autothrust::kVerticalOpenClimb || vertical == Autothrust::kVerticalOpenDescent ||
           vertical == Autothrust::kVerticalClimb ||
           (vertical == Autothrust::kVerticalDescent && thrust == Autothrust::kThrustIdle);
}

} // namespace

// With the engines off the pass ends before the flags are reset, so the lever set keeps its last
// state.
void Autothrust::Run(ThrustLeverSet& l) {
    ThrustLeverSetPeers& peers = l.peers_;
    if (peers.AreAllEnginesOff()) return;
    l.athrIdleFlag_ = 0;
    l.fixedGains_ = 0;
    l.variableGains_ = 0;

    const int highest = l.GetHighestLeverZone();
    const int athrState = peers.AthrState();
    // A pending thrust lock ends once the levers are below CL or autothrust is armed or active;
    // until then the N1 loop holds lockedN1_.
    if (highest < kZoneClimb || athrState == 1 || athrState == 2) l.thrustLockPending_ = 0;

    const int engines = l.Engines();
    if (l.alphaFloorActive_ || l.togaLock_) {
        for (int e = 0; e < engines; ++e)
            peers.SendKeyEvent(kEventEngineThrottle[e], kFloorThrottle);
        return;
    }
    // Reverse bypasses the N1 loop: 10 percent gives 3276.8, sent as 3276.
    if (highest == kZoneReverse) {
        for (int e = 0; e < engines; ++e)
            peers.SendKeyEvent(kEventEngineThrottle[e],
                               static_cast<int32_t>(l.leverPercent_[e] * kReverseThrottlePerPercent));
        return;
    }

    const int vertical = peers.VerticalMode();
    const int thrust = peers.ThrustMode();
    // Tested before the autothrust state, so the vertical-speed law also runs with autothrust off.
    if (vertical == kVerticalSrs || IsThrustControlledVertical(vertical, thrust)) {
        RunThrustModeLaw(l);
    } else if (athrState != 2) {
        // Autothrust off: the levers set the thrust.
    } else if (peers.IsAutolandEngaged() && peers.LandMode() == kLandRollOut) {
        for (int e = 0; e < engines; ++e)
            if (peers.EngineThrottle(e) > 0.0) peers.SendKeyEvent(kEventEngineThrottle[e], 0);
        return;
    } else if (thrust == kThrustSpeed || thrust == kThrustMach) {
        RunSpeedLaw(l);
    } else if (thrust == kThrustClimb || thrust == kThrustIdle) {
        RunThrustModeLaw(l);
    }
    RunN1Control(l);
}

void Autothrust::RunSpeedLaw(ThrustLeverSet& l) {
    ThrustLeverSetPeers& peers = l.peers_;
    const AutothrustTuning& tuning = l.tuning_;
    peers.SetLookAheadTime(tuning.speedModePredictionFactor);
    l.variableGains_ = 1;

    double error = 0.0;
    double gain = 0.0;
    switch (peers.ThrustMode()) {
    case kThrustSpeed:
        error = peers.LimitedTargetSpeed() - peers.PredictedAirspeed();
        gain = tuning.speedFactor;
        break;
    case kThrustMach:
        error = peers.LimitedTargetMach() - peers.PredictedMach();
        gain = tuning.machFactor;
        break;
    default:
        return;
    }
    double highestN1 = 0.0;
    for (int e = 0; e < l.Engines(); ++e)
        highestN1 = std::max(highestN1, peers.EngineN1(e));
    // The error shifts the target from the highest present N1: with a gain of 0.5, 10 kt too slow
    // at 60 % N1 asks for 65. The N1 loop later caps this at the thrust limit.
    l.n1Target_ = std::max(0.0, gain * error + highestN1);
}

void Autothrust::RunThrustModeLaw(ThrustLeverSet& l) {
    l.peers_.SetLookAheadTime(l.tuning_.vsModePredictionFactor);
    RunVerticalSpeedLaw(l);
}

void Autothrust::RunVerticalSpeedLaw(ThrustLeverSet& l) {
    ThrustLeverSetPeers& peers = l.peers_;
    const AutothrustTuning& tuning = l.tuning_;
    const int vertical = peers.VerticalMode();
    const double altitude = peers.Altitude();
    // Negative means below the selected altitude, which selects the climb limits further down;
    // zero or more selects the descent limits.
    const int d = static_cast<int>(altitude - peers.ApAltitude());

    int targetSpeed = peers.LimitedTargetSpeed();
    if (peers.IsExpedite()) {
        if (vertical == kVerticalOpenClimb || vertical == kVerticalClimb)
            targetSpeed = static_cast<int>(peers.GreenDotSpeed());
        else if (vertical == kVerticalOpenDescent || vertical == kVerticalDescent)
            targetSpeed = static_cast<int>(peers.MaxSpeed() - 10.0);
    }
    // Too fast gives a positive step, which raises the nose. The step is added to the stored
    // command on each pass, so the command integrates the speed error.
    const int increment =
        peers.IsMachSelected()
            ? static_cast<int>((peers.PredictedMach() - peers.LimitedTargetMach()) * tuning.vsMachFactor)
            : static_cast<int>((std::lround(peers.PredictedAirspeed()) - targetSpeed) * tuning.vsSpeedFactor);

    const bool onGround = peers.IsOnGround();
    int& command = l.verticalSpeedCommand_;
    // On the first run after lift-off the command starts from twice the actual climb rate instead
    // of what was accumulated on the ground.
    if (wasOnGround_ && !onGround) command = static_cast<int>(2.0 * peers.VerticalSpeed());

    if (vertical == kVerticalOpenDescent && peers.IsOpDesNearTarget()) {
        command = -tuning.vsDownMin;
    } else {
        int maxDescent = tuning.vsDownMax;
        if (vertical == kVerticalDescent && peers.SpeedMarginLow() > 0.0 && peers.IsSpeedManaged())
            maxDescent = static_cast<int>(0.6 * tuning.vsDownMax);
        int maxClimb = tuning.vsUpMax;
        if (vertical == kVerticalSrs) {
            // Pitch limit less angle of attack is the flight path angle. At 80 m/s and 10 degrees
            // net, the limit is 80 * 0.1763 * 196.848, about 2776 ft/min.
            const double climbAngle = peers.SrsMaxPitch() * kDegToRad - peers.AngleOfAttack();
            maxClimb = static_cast<int>(peers.GroundSpeedMps() * std::tan(climbAngle) * kFeetPerMinutePerMps);
            maxDescent = maxClimb;
        }
        command += increment;
        if (d < 0) {
            const int altitudeFeet = static_cast<int>(altitude);
            // The climb floor shrinks with height: 1300 ft/min at 20000 ft, 300 from 30000 ft up,
            // capped by vsUpMin. It is applied last, so it wins over a lower maxClimb.
            const int minClimb = std::min(tuning.vsUpMin, std::max(300, (30000 - altitudeFeet) / 10 + 300));
            command = std::max(std::min(command, maxClimb), minClimb);
        } else {
            command = std::max(std::min(command, -tuning.vsDownMin), -maxDescent);
        }
    }
    peers.SendKeyEvent(kEventApVerticalSpeed, command);
    wasOnGround_ = onGround;
}

// PID step in throttle units. A limit of zero or less switches that limit off. There is no time
// step, so the gains depend on how often the loop runs.
double Autothrust::Regulate(const FadecGains& g, int engine, double error) {
    double p = g.proportional * error;
    if (g.proportionalMax > 0.0) p = std::clamp(p, -g.proportionalMax, g.proportionalMax);
    double i = integrator_[engine] + g.integral * error;
    if (g.integralMax > 0.0) i = std::clamp(i, -g.integralMax, g.integralMax);
    integrator_[engine] = i;
    double d = g.derivative * (error - previousError_[engine]);
    if (g.derivativeMax > 0.0 && error >= g.derivativeMax) d = 0.0;
    double u = p + i + d;
    // The rate limit works from previousOutput_, which the engines share, unlike the integrator
    // and the previous error.
    if (g.variationMax > 0.0) u = std::clamp(u, previousOutput_ - g.variationMax, previousOutput_ + g.variationMax);
    u = std::clamp(u, 0.0, static_cast<double>(kFullThrottle));
    previousError_[engine] = error;
    previousOutput_ = u;
    return u;
}

void Autothrust::RunN1Control(ThrustLeverSet& l) {
    ThrustLeverSetPeers& peers = l.peers_;
    const FadecGains& gains = l.variableGains_ ? l.variableSet_ : l.fixedSet_;
    l.fixedGains_ = l.variableGains_ ? 0 : 1;
    const int highest = l.GetHighestLeverZone();
    const int thrust = peers.ThrustMode();
    const int vertical = peers.VerticalMode();
    const bool athrOn = peers.AthrState() == 1 || peers.AthrState() == 2;
    bool regulated = false; // the throttle of this pass is set; later engines reuse it

    for (int e = 0; e < l.Engines(); ++e) {
        // An engine at or below 1 % N1, or not running, is sent nothing.
        if (!(peers.EngineN1(e) > 1.0 && peers.IsEngineRunning(e))) continue;
        const bool ownIdle = l.leverZone_[e] == kZoneIdle;
        if (thrust == kThrustIdle) {
            l.commandedThrottle_ = 0;
            l.n1Target_ = 0.0;
        } else {
            double target = 0.0;
            if (l.fixedGains_ && highest == kZoneManual)
                target = l.leverPercent_[e];
            else if (l.thrustLockPending_)
                target = l.lockedN1_;
            else if (l.athrLimitedN1_ != 0.0)
                target = l.athrLimitedN1_;
            else
                target = peers.CurrentThrustLimit();
            // After a speed law the lower value wins: limit 90 and law 82 give 82. A pending lock
            // ignores the law.
            if (l.variableGains_ && !l.thrustLockPending_) target = std::min(target, l.n1Target_);
            l.n1Target_ = target;

            if (target < l.idleN1_) {
                l.commandedThrottle_ = 0;
                // The integrators are reset to match the forced throttle, here zero and below
                // full, so regulation resumes from there without old build-up.
                integrator_.fill(0.0);
                previousError_[e] = 0.0;
                regulated = true;
            } else if (l.leverZone_[e] == kZoneToga && vertical != kVerticalSrs) {
                l.commandedThrottle_ = kFullThrottle;
                integrator_.fill(kFullThrottle);
                previousError_[e] = 0.0;
                regulated = true;
            } else if (!regulated && !ownIdle) {
                l.commandedThrottle_ = static_cast<int>(Regulate(gains, e, target - peers.EngineN1(e)));
                regulated = true;
            }
        }
        // Recomputed per engine, so the last engine handled decides the flag.
        l.athrIdleFlag_ = athrOn && l.n1Target_ < l.idleN1_ && highest != kZoneToga ? 1 : 0;
        peers.SendKeyEvent(kEventEngineThrottle[e], ownIdle ? 0 : l.commandedThrottle_);
    }
}
