/*
 * Builds the snapshot from which the primary flight display draws, so that one pass works on one
 * set of values. It reads the FMGC, systems, autoflight, fly-by-wire, warning display, levers and
 * high-lift objects in turn, each behind a null test, and the simulator values without one.
 * Separate presence flags tell a missing object from one that reports zeros. The characteristic
 * speeds are computed here from a fresh set of performance inputs, and the memos are borrowed
 * pointers that must not outlive the warning display's messages.
 */
#include "display/pfd/PfdSystemInputs.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "ecam/EngineWarningDisplay.h"
#include "ecam/EngineWarningDisplayGauge.h"
#include "fmgc/CharacteristicSpeeds.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/GpsPlanImport.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"
#include "systems/FlyByWire.h"
#include "systems/HighLiftSystem.h"
#include "systems/ThrustLeverSet.h"

#include <algorithm>

// Each object that does not exist leaves the values of an absent one: idle levers, normal-law limits,
// IRS off, no performance speeds.
PfdSystemInputs ReadPfdSystemInputs() {
    PfdSystemInputs in;
    in.powerAvailable = IsPowerAvailable();
    in.userExperience = SimData::GetUserExperience();
    // Everything up to the GPS plan count hangs on the FMGC, including the characteristic speeds,
    // although those are calculated from separate inputs.
    if (gFmgc) {
        const Fmgc& f = *gFmgc;
        in.fmgcPresent = true;
        in.irsAlignment = f.GetIrsAlignmentState();
        in.flightPhase = f.GetFlightPhase();
        in.fmsPhase = f.GetFmsPhase();
        in.v1 = f.GetV1();
        in.vr = f.GetVr();
        in.v2 = f.GetV2();
        // The landing flap configuration chosen in the FMGC is passed in, so this speed follows
        // that choice and not the present flap position.
        in.approachSpeed = f.GetApproachSpeed(f.GetLandingFlapConfig(), -1.0);
        // All the speeds below share this one reading of weight, air data and flaps, so they agree
        // with each other. Inputs installed for testing reach the display through this call as
        // well.
        const CharacteristicSpeeds speeds(ReadPerformanceInputs());
        // The cast cuts off the fraction and does not round: a stall speed of 118.9 becomes 118.
        // The low speed limit below is assigned without a cast, so the two may differ by that
        // fraction.
        in.stallSpeed = static_cast<int>(speeds.GetStallSpeed(-1, -1.0));
        in.lowSpeedLimit = speeds.GetLowSpeedLimit(-1, -1.0);
        in.maxSpeed = static_cast<int>(speeds.GetMaxSpeed());
        in.nextConfigMaxSpeed = static_cast<int>(speeds.GetNextConfigMaxSpeed());
        in.greenDotSpeed = static_cast<int>(speeds.GetGreenDotSpeed(-1.0));
        in.slatRetractSpeed = static_cast<int>(speeds.GetSlatRetractSpeed(-1.0));
        in.flapRetractSpeed = static_cast<int>(speeds.GetFlapRetractSpeed(-1.0));
        in.descentTargetSpeed = f.GetDescentTargetSpeed();
        in.speedMarginLow = f.GetSpeedMarginLow();
        in.speedMarginHigh = f.GetSpeedMarginHigh();
        in.machTarget = f.IsMachTarget();
        in.cruiseAltitude = f.GetCruiseAltitude();
        in.reductionAltitude = f.GetReductionAltitude();
        in.flexTemp = f.GetFlexTemp();
        in.minimumDescentAltitude = f.GetMinimumDescentAltitude();
        in.decisionHeight = f.GetDecisionHeight();
        in.transitionAltitude = f.GetTransitionAltitude();
        // The plan is used without a null test here, so this block relies on an existing FMGC
        // always having an active plan.
        const FlightPlan* active = f.GetActivePlan();
        in.activePlanCount = int(active->GetCount());
        in.distanceToDestination = active->GetDistanceToDestination();
        in.grossWeight = f.GetGrossWeight();
        in.unitSystem = f.GetUnitSystem();
        in.gpsPlanCount = int(GpsPlanImport::Module().GetCount());
    }
    if (gAircraftSystems) {
        in.allEnginesOff = gAircraftSystems->AreAllEnginesOff();
        in.allEnginesRunning = gAircraftSystems->AreAllEnginesRunning();
    }
    in.flightDirectorOn = SimData::GetTokenVar792() != 0;
    // Set outside the block so that it is written as false too; the display can then tell a
    // missing computer from one whose modes are all zero.
    in.autoflightPresent = gAutoflightComputer != nullptr;
    if (const AutoflightComputer* afc = gAutoflightComputer) {
        in.athrState = afc->GetAthrState();
        in.trackMode = afc->IsTrackMode() != 0;
        in.verticalMode = afc->GetVerticalMode();
        in.lateralMode = afc->GetLateralMode();
        in.landMode = afc->GetLandMode();
        in.landModeActive = afc->IsLandModeActive();
        in.srsMaxPitch = afc->GetSrsMaxPitch();
        in.srsMinPitch = afc->GetSrsMinPitch();
        in.runwayReference = afc->HasRunwayReference();
        in.runwayDeviation = afc->GetRunwayDeviation();
        // Comparing with 0 turns the integer status into a plain bool; the mode numbers around it
        // are copied unchanged.
        in.speedManaged = afc->IsSpeedManaged() != 0;
        in.verticalArmedMode = afc->GetVerticalArmedMode();
        in.lateralArmedMode = afc->GetLateralArmedMode();
        in.expedite = afc->IsExpedite() != 0;
        in.fpaMode = afc->IsFpaMode() != 0;
        in.selectedFpa = afc->GetSelectedFpa();
        in.targetAltitude = afc->GetTargetAltitude();
        in.constraintAltitude = afc->GetConstraintAltitude();
        in.verticalTrend = afc->GetVerticalTrend();
        in.thrustMode = afc->GetThrustMode();
        in.apState = afc->GetApState();
        in.landed = afc->GetLandedFlag() != 0;
        in.altitudeAlert = afc->IsAltitudeAlert() != 0;
        in.altitudeDeviationAlert = afc->IsAltitudeDeviationAlert() != 0;
        in.selectedHeading = afc->GetSelectedHeading();
        in.lateralManaged = afc->IsLateralManaged() != 0;
        in.selectedAltitude = afc->GetSelectedAltitude();
        in.metricAltitude = afc->IsMetricAltitude() != 0;
    }
    // Without the fly-by-wire object the limits keep the struct's initial values, which stand for
    // normal law.
    if (const FlyByWire* fbw = gFlyByWire) {
        in.maxBankAngle = fbw->GetMaxBankAngle();
        in.maxPitchUp = fbw->GetMaxPitchUp();
        in.maxPitchDown = fbw->GetMaxPitchDown();
        in.normalLaw = fbw->IsNormalLaw();
    }
    if (HighLiftSystem* h = gHighLiftSystem)
        in.anySurfaceExtended = h->IsAnySurfaceExtended();
    if (const EngineWarningDisplay* ewd = GetEngineWarningDisplay()) {
        in.warningDisplayPresent = true;
        // The count is both the next index and the number stored. With two memos the calls for 0
        // and 1 succeed, the call for 2 returns null and the count ends at 2; a full array stops
        // the loop before a further request, so extra memos are left out.
        while (in.memoCount < PfdSystemInputs::kMemoCapacity) {
            const EcamMessage* memo = ewd->GetMemo(in.memoCount);
            if (!memo)
                break;
            in.memos[in.memoCount++] = memo;
        }
        // The detent positions come from the warning display, not from the high-lift system, so
        // they are read even if the latter is absent.
        for (int i = 0; i < PfdSystemInputs::kDetentCount; ++i) {
            in.flapPositions[i] = ewd->GetFlapPosition(i);
            in.slatPositions[i] = ewd->GetSlatPosition(i);
        }
    }
    // Has to be read before the lever block, which uses it as its loop bound.
    in.engineCount = SimData::GetEngineCount();
    in.thrustLeversPresent = gThrustLeverSet != nullptr;
    if (const ThrustLeverSet* levers = gThrustLeverSet) {
        in.highestLeverZone = levers->GetHighestLeverZone();
        // Only the loop bound is limited: a count of 6 reads four levers and a negative one reads
        // none, while the stored engine count stays as the simulator gave it.
        const int engines = std::clamp(in.engineCount, 0, 4);
        for (int i = 0; i < engines; ++i)
            in.leverZones[i] = levers->GetLeverZone(i);
        in.alphaFloor = levers->IsAlphaFloorActive() != 0;
        in.togaLock = levers->IsTogaLocked() != 0;
        in.athrOffWarning = levers->IsAthrOffWarning() != 0;
    }
    // As with the levers, presence is recorded apart from the values, because a detent of 0 is
    // also a valid reading.
    in.highLiftPresent = gHighLiftSystem != nullptr;
    if (HighLiftSystem* highLift = gHighLiftSystem) {
        in.flapHandleDetent = highLift->GetFlapHandleDetent();
        in.flapConfiguration = highLift->GetFlapConfiguration();
    }
    // From here on the values come straight from the simulator and are filled in whatever objects
    // exist.
    in.heightAboveGround = SimData::GetHeightAboveGround();
    in.radioHeightRounded = SimData::GetHeightAboveGroundRounded();
    in.flightPathAngle = SimData::GetFlightPathAngle();
    in.driftAngle = SimData::GetDriftAngle();
    in.yokeX = SimData::GetYokeX();
    in.yokeY = SimData::GetYokeY();
    in.trailingEdgeFlaps = SimData::GetTrailingEdgeFlapAngle();
    in.leadingEdgeFlaps = SimData::GetLeadingEdgeFlapAngle();
    in.gearRetracted = SimData::IsGearRetracted();
    in.totalAirTemperature = SimData::GetTokenVar350Scaled();
    in.staticAirTemperature = SimData::GetTokenVar800Rounded();
    in.utcHour = SimData::GetUtcHour();
    in.utcMinute = SimData::GetUtcMinute();
    in.loadFactor = SimData::GetTokenVar351Scaled();
    return in;
}
