/*
 * Advances four independent engines through time from their throttle, starter and fuel inputs.
 * Each step first settles whether the engine is lit, then moves N1 and N2, and then derives EGT,
 * thrust and fuel flow from the new speeds, so that order matters. A lit engine at or above idle
 * N2 follows the throttle; otherwise the shared start and run-down routine moves the spools.
 * SetRunning puts the engines straight into a steady state without a start sequence.
 */
#include "host/flight/EngineModel.h"

#include "host/EngineStartKeyEffects.h"

#include <algorithm>
#include <cmath>

namespace simhost {
namespace {

constexpr double kFullReverseThrottle = -0.25;
constexpr double kSeaLevelDensity = 1.225;
constexpr double kKelvinToCelsius = -273.15;

// First-order approach toward a target, exact for any step length.
double Lag(double value, double target, double timeConstant, double seconds) {
    // After one time constant about 63% of the gap is closed. The time constant must not be 0.
    return target + (value - target) * std::exp(-seconds / timeConstant);
}

} // namespace

void EngineModel::SetRunning(bool running, double outsideC) {
    for (EngineState& e : engines_) {
        // Clears everything, thrust included, which stays 0 until the next Step even for a running
        // engine.
        e = EngineState{};
        e.egtC = outsideC;
        if (running) {
            e.n1 = figures_.idleN1;
            e.n2 = figures_.idleN2;
            e.lit = true;
            e.egtC = outsideC + figures_.egtIdleRiseC;
            e.fuelFlowKgH = figures_.idleFuelFlowKgH;
        }
    }
}

double EngineModel::CommandedN1(double throttle) const {
    const double t = std::clamp(throttle, kFullReverseThrottle, 1.0);
    if (t >= 0.0) return figures_.idleN1 + (figures_.maxN1 - figures_.idleN1) * t;
    // Both branches meet at idle N1 for throttle 0. With idle 25 and reverse maximum 70, a
    // throttle of -0.125 is half of full reverse and asks for 47.5.
    return figures_.idleN1 + (figures_.reverseMaxN1 - figures_.idleN1) * (t / kFullReverseThrottle);
}

double EngineModel::ThrustAt(double n1, double throttle, const Air& air, double mach) const {
    const double fraction = std::pow(std::clamp(n1 / figures_.maxN1, 0.0, 1.2), figures_.thrustExponent);
    // Thrust falls with thinner air and with Mach; at 1.225 kg/m3 and Mach 0 the factor is 1.
    const double lapse = std::pow(air.density / kSeaLevelDensity, 0.75) *
                         std::max(0.1, 1.0 - figures_.thrustMachLapse * std::clamp(mach, 0.0, 1.0));
    const double thrust = figures_.staticThrustN * fraction * lapse;
    // The sign follows the throttle, not N1, so it changes at once while N1 is still spooling.
    return throttle < 0.0 ? -figures_.reverseThrustFraction * thrust : thrust;
}

void EngineModel::Step(double seconds, const std::array<EngineInputs, kEngineCount>& inputs, const Air& air,
                       double mach) {
    const double outsideC = air.temperatureK + kKelvinToCelsius;
    for (int i = 0; i < kEngineCount; ++i) {
        EngineState& e = engines_[i];
        const EngineInputs& in = inputs[i];
        const bool fuel = in.fuelValve && in.fuelAvailable;
        // Losing fuel puts the engine out at once. With fuel, it lights at the light-off N2 and
        // then stays lit even if N2 falls below that.
        if (!fuel) e.lit = false;
        else if (e.n2 >= ENGINE_LIGHT_OFF_N2) e.lit = true;

        if (e.lit && e.n2 >= figures_.idleN2) {
            const double target = CommandedN1(in.throttle);
            e.n1 = Lag(e.n1, target, target > e.n1 ? figures_.spoolUpS : figures_.spoolDownS, seconds);
            const double span = (e.n1 - figures_.idleN1) / (figures_.maxN1 - figures_.idleN1);
            // N2 is tied to N1 with no lag of its own. The max holds it at idle N2 when N1 is
            // below idle, so a lit engine stays in this branch.
            e.n2 = figures_.idleN2 + (figures_.maxN2 - figures_.idleN2) * std::max(span, 0.0);
        } else {
            SpoolBelowIdle(e.n1, e.n2, in.starter, e.lit, figures_.idleN1, figures_.idleN2, seconds);
        }

        const double running = e.lit ? std::clamp(e.n2 / figures_.idleN2, 0.0, 1.0) : 0.0;
        // The lower limit matters: a negative span raised to 1.6 would be NaN.
        const double span = std::clamp((e.n1 - figures_.idleN1) / (figures_.maxN1 - figures_.idleN1), 0.0, 1.0);
        // The maximum rise is added on top of the idle rise, so at full N1 both apply.
        const double egtTarget =
            outsideC + running * (figures_.egtIdleRiseC + figures_.egtMaxRiseC * std::pow(span, 1.6));
        // The temperature settles with a 2 s constant while lit and cools with 20 s once out.
        e.egtC = Lag(e.egtC, egtTarget, e.lit ? 2.0 : 20.0, seconds);
        e.thrustN = ThrustAt(e.n1, in.throttle, air, mach);
        // Uses the thrust just computed. It is negative in reverse, hence fabs: 100,000 N either
        // way at 0.04 and Mach 0 adds 4,000 kg/h to the idle flow.
        e.fuelFlowKgH = e.lit ? running * figures_.idleFuelFlowKgH +
                                    figures_.tsfcKgPerNH * std::fabs(e.thrustN) * (1.0 + 0.5 * std::clamp(mach, 0.0, 1.0))
                              : 0.0;
    }
}

double EngineModel::TotalThrustN() const {
    double total = 0.0;
    // A signed sum, so engines in reverse subtract from those in forward thrust.
    for (const EngineState& e : engines_) total += e.thrustN;
    return total;
}

double EngineModel::TotalFuelFlowKgH() const {
    double total = 0.0;
    for (const EngineState& e : engines_) total += e.fuelFlowKgH;
    return total;
}

} // namespace simhost
