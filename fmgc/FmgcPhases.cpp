/*
 * Keeps two phase states. flightPhase_ follows engines, levers, speed and height; fmsPhase_ is
 * derived from it on the ground, but in the air from altitude, the plan and the selected altitude.
 * Entering the approach also tunes the arrival ILS, and TOGA during it engages the go-around.
 */
#include "fmgc/Fmgc.h"

#include "core/TextUtils.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {
constexpr int kLeverZoneFlex = 4;
constexpr int kLeverZoneToga = 6;
constexpr int kLateralModeNav = 5;
} // namespace

// Each step sees the one before, so a single frame may pass several phases.
void Fmgc::UpdateFlightPhase() {
    if (in_.timeSinceSlew <= 2.0) return;
    int& phase = flightPhase_;
    if (phase == 0 && in_.powerAvailable) phase = 1;
    if (phase == 1 && !in_.allEnginesOff) phase = 2;
    // Phase 9 is accepted too, so a new takeoff can follow a landing without an engine shutdown.
    if ((phase == 2 || phase == 9) && !in_.allEnginesOff && in_.highestLeverZone >= kLeverZoneFlex) phase = 3;
    if (phase == 3 && in_.onGround && in_.airspeedRaw > 80.0) phase = 4;
    // Each airborne pass starts again from 5 and the tests below raise it. Lift-off at time 1000
    // holds 5 until 1120 or above 1500 ft; zeroing liftOffTime_ then lets later passes reach 6 by
    // time alone, once the clock exceeds 120 s.
    if (!in_.onGround) {
        if (phase == 4) liftOffTime_ = in_.time;
        phase = 5;
    }
    if (phase == 5 && (in_.heightAboveGround > 1500.0 || in_.time > liftOffTime_ + 120.0)) {
        phase = 6;
        liftOffTime_ = 0.0;
    }
    if (phase == 6 && in_.heightAboveGround < 800.0) phase = 7;
    if (phase == 7 && in_.onGround) phase = 8;
    if (phase == 8 && in_.groundSpeed < 80.0) phase = 9;
    if (phase == 9 && in_.allEnginesOff) phase = 10;
}

void Fmgc::UpdateFmsPhase() {
    if (fmsPhase_ == FmsPhaseNone) {
        fmsPhase_ = in_.onGround ? FmsPhasePreflight : FmsPhaseClimb;
        descentSpeedLimitTarget_ = -1;
    }
    // Phases 5 to 8 match no branch, so fmsPhase_ survives touchdown until the rollout drops below
    // 80 knots.
    if (in_.onGround) {
        if (flightPhase_ < 3)
            fmsPhase_ = FmsPhasePreflight;
        else if (flightPhase_ <= 4)
            fmsPhase_ = FmsPhaseTakeoff;
        else if (flightPhase_ >= 9)
            fmsPhase_ = FmsPhaseDone;
        descentSpeedLimitTarget_ = -1;
        return;
    }
    FlightPlan* plan = GetActivePlan();
    const int crz = plan->GetCruiseAltitude();
    const int prev = plan->GetPreviousCruiseAltitude();
    const double altitude = in_.altitude;
    if (fmsPhase_ == FmsPhaseTakeoff) {
        if (in_.heightAboveGround > 800.0) fmsPhase_ = FmsPhaseClimb;
    } else if (fmsPhase_ == FmsPhaseCruise) {
        // With cruise at 37000, a lower selected altitude and the aircraft below 36900, a previous
        // cruise of 35000 means a step climb; a previous cruise of 0 or not below 37000 means
        // descent.
        if (crz > 0 && in_.selectedAltitude < crz && altitude < crz - 100.0) {
            if (prev > 0 && prev < crz) {
                fmsPhase_ = FmsPhaseClimb;
            } else {
                fmsPhase_ = FmsPhaseDescent;
                descentSpeedLimitTarget_ = -1;
            }
        }
    } else if (crz > 0 && fmsPhase_ == FmsPhaseClimb && std::fabs(altitude - crz) < 100.0) {
        fmsPhase_ = FmsPhaseCruise;
    }
    if (fmsPhase_ == FmsPhaseDescent && in_.lateralMode == kLateralModeNav) {
        // The 1.2 factor sets the target early: a limit altitude of 10000 applies from below
        // 12000.
        if (GetSpeedLimitAltitude() * 1.2 > altitude) descentSpeedLimitTarget_ = GetSpeedLimitSpeed();
        const FlightPlanWaypoint* next = plan->GetNextWaypoint();
        if (next && next->legType == LegPseudoWaypoint && next->category == PseudoDecelerate &&
            GetDistanceToNextWaypoint() < 1.0 && plan->GetDistanceToDestination() < 200.0)
            ActivateApproachPhase();
    }
    if (fmsPhase_ == FmsPhaseApproach && in_.highestLeverZone == kLeverZoneToga) {
        fmsPhase_ = FmsPhaseGoAround;
        peers_->EngageGoAround();
    }
}

void Fmgc::SetFmsPhase(int phase) {
    fmsPhase_ = phase;
    // On the ground UpdateFmsPhase derives its phase from flightPhase_, so a stale 9 would turn
    // preflight back into done.
    if (phase == FmsPhasePreflight) flightPhase_ = 0;
    if (phase == FmsPhaseDescent) descentSpeedLimitTarget_ = -1;
}

void Fmgc::ActivateApproachPhase() {
    fmsPhase_ = FmsPhaseApproach;
    descentSpeedLimitTarget_ = -1;
    const PlanRunway* runway = GetActivePlan()->GetArrivalRunway();
    // The approach phase is already set here; without an ILS only the tuning is skipped.
    if (runway->ilsFrequency <= 0.0) return;
    MapItem ils;
    std::wmemcpy(ils.ident, runway->ilsIdent, std::size(ils.ident));
    // The copy fills the whole array, so the last element is overwritten to guarantee termination.
    ils.ident[std::size(ils.ident) - 1] = L'\0';
    std::swprintf(ils.frequencyText, std::size(ils.frequencyText), L"%.3f", runway->ilsFrequency);
    ils.kind = MapItemIls;
    peers_->McduAutoTuneIls(ils, runway->ilsCourse);
}
