// The flight management and guidance computer: one object for the process. It holds the four flight
// plans, the pilot's entries (weights, fuel, speeds, altitudes), the FMGC position with its IRS
// alignment, the flight phase (0..10) and the FMS phase, and the results of guidance, speeds and
// vertical profile. The frame chain calls Update once per simulator frame.
//
// Weights and fuel are stored in kilograms; the accessors marked "display" work in the unit system's
// unit (kilograms or pounds) and convert through the unit factor, nowhere else. Values not entered or
// not computed read -1.
#pragma once

#include "fmgc/CharacteristicSpeeds.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/FmgcPeers.h"
#include "fmgc/NavDatabase.h"

#include <cstdint>
#include <memory>
#include <string>

enum FmsPhase : std::int32_t {
    FmsPhaseNone = 0,
    FmsPhasePreflight = 1,
    FmsPhaseTakeoff = 2,
    FmsPhaseClimb = 3,
    FmsPhaseCruise = 4,
    FmsPhaseDescent = 5,
    FmsPhaseApproach = 6,
    FmsPhaseGoAround = 7,
    FmsPhaseDone = 8,
};

enum IrsAlignmentState : std::int32_t { IrsOff = 0, IrsAligning = 1, IrsAligned = 2 };

// The preference "UnitSystem" is 0 for kilograms; Fmgc's unit system is 1 for kilograms. The one
// conversion between the two encodings.
inline int FmgcUnitSystemFromPreference(int preferenceUnitSystem) {
    return preferenceUnitSystem == 0 ? 1 : 0;
}

class Fmgc {
public:
    static constexpr int kPlanCount = 4;
    static constexpr int kVorCandidates = 1000;
    static constexpr double kDefaultZfwCg = 25.0; // percent MAC
    static constexpr const char* kStatePath = "Tovra\\Orvav2\\FMGC\\fmgc.cfg";

    Fmgc();
    ~Fmgc();
    Fmgc(const Fmgc&) = delete;
    Fmgc& operator=(const Fmgc&) = delete;

    // Tests script the simulator and the neighbours through their own peers (null: the module's).
    void SetPeers(FmgcPeers* peers);

    // --- Frame work --------------------------------------------------------------------------
    void Update();
    void UpdateFlightPhase();
    void ResetPlans(int full);
    void ResetForNewFlight(int showMessage);
    void SetAircraftConfig(int v2Margin, const std::string& aircraftType, const std::string& engineType);
    void ActivateApproachPhase();
    void AutoTuneNearbyVors();
    // Refreshes the module's imported list (GpsPlanImport::Module) from the host's block.
    void ImportGpsPlan();
    // The flight state file: the FMGC values and the active plan. LoadState is true when both came
    // back; SaveState's result is that of the FMGC values.
    bool LoadState(const std::string& path);
    int SaveState(const std::string& path);
    // Section "FMGC": 1 when written (path not empty).
    int SaveFmgcState(const std::string& path);
    // Section "FMGC" back; the result is whether the FMGC position came back with an aligned IRS.
    int LoadFmgcState(const std::string& path);
    // The saved active plan, refused with the message box when its data cycle is not the database's.
    bool LoadStoredPlan(const std::string& path);
    // The readings of the last Update.
    const FmgcInputs& GetInputs() const { return in_; }

    // --- IRS and position --------------------------------------------------------------------
    void UpdateIrsAlignment(const double position[2]);
    void SetPositionOffset(const double position[2]);
    void ClearPositionOffset();
    void ResetIrs();
    int GetAdirsMode(int unit) const { return ValidUnit(unit) ? irModeSelector_[unit] : 0; }
    void SetAdirsMode(int unit, int mode);
    int IsIrAligned(int unit) const { return ValidUnit(unit) ? irAligned_[unit] : 0; }
    int IsPositionValid() const { return in_.userExperience == 0 ? 1 : positionInitialised_; }
    const double* GetPosition() const { return position_; }
    const double* GetPresentPosition() const { return GetPosition(); }
    const double* GetPositionOffset() const { return irsOffset_; }
    int GetIrsAlignmentState() const { return irsAlignmentState_; }
    double GetRemainingAlignmentTime() const {
        return irsAlignmentState_ == IrsAligning ? alignmentStart_ + in_.irsAlignmentTime - in_.time : 0.0;
    }

    // --- Plans -------------------------------------------------------------------------------
    FlightPlan* GetPlan(int i) { return plans_[i >= 0 && i < kPlanCount ? i : 0].get(); }
    FlightPlan* GetActivePlan() { return plans_[0].get(); }
    FlightPlan* GetTemporaryPlan() { return plans_[1].get(); }
    FlightPlan* GetSecondaryPlan() { return plans_[2].get(); }
    const FlightPlan* GetActivePlan() const { return plans_[0].get(); }
    void CopyActiveToTemporary() { plans_[1]->CopyFrom(*plans_[0]); }
    void CopyTemporaryToActive() { plans_[0]->CopyFrom(*plans_[1]); }
    // A record of that exact name at or after (next index - 1); plan -1: the active plan, and the
    // temporary plan too while the MCDU shows it.
    bool IsWaypointInPlan(const wchar_t* name, int plan);

    // --- Guidance results --------------------------------------------------------------------
    double GetDesiredTrack() const; // degrees magnetic
    double GetCrossTrackError() const { return crossTrackError_; }
    double GetDistanceToNextWaypoint() const;
    double GetNextWaypointDistance() const;
    int GetCommandedHeading() const { return commandedHeading_; }
    int IsInHold() const { return inHold_; }
    void ToggleHoldExit() { holdExitRequest_ = holdExitRequest_ ? 0 : 1; }
    int IsHoldExitRequested() const { return holdExitRequest_; }

    // --- Entries -----------------------------------------------------------------------------
    int GetCostIndex() const { return costIndex_; }
    void SetCostIndex(int costIndex);
    // The entered speed; with none and UserExperience 0, the table's for the present configuration.
    int GetV1() const;
    int GetVr() const;
    int GetV2() const;
    void SetV1(int kt) { v1_ = kt; }
    void SetVr(int kt) { vr_ = kt; }
    void SetV2(int kt) { v2_ = kt; }
    int GetV2Margin() const { return v2Margin_; }
    // The entered VAPP; with none, 1.23 x the stall speed of the configuration (-1: the present one)
    // and weight (-1.0: the present one) plus a third of the head wind, that between 5 and 15 kt.
    int GetApproachSpeed(int landingConfig, double weight) const;
    void SetApproachSpeed(int kt) { vappEntered_ = kt; }

    int GetTransitionAltitude() const { return transitionAltitude_; }
    int GetReductionAltitude() const { return reductionAltitude_; }
    int GetAccelerationAltitude() const { return accelerationAltitude_; }
    int GetDefaultReductionAltitude() const { return defaultReductionAltitude_; }
    void SetTransitionAltitude(int ft) { transitionAltitude_ = ft; }
    void SetReductionAltitude(int ft) { reductionAltitude_ = ft > 0 ? ft : defaultReductionAltitude_; }
    void SetAccelerationAltitude(int ft) { accelerationAltitude_ = ft > 0 ? ft : defaultReductionAltitude_; }
    void SetDefaultReductionAltitude(int ft) { defaultReductionAltitude_ = ft; }

    int GetFlexTemp() const;
    int GetDefaultFlexTemp() const { return defaultFlexTemp_; }
    bool HasFlexTemp() const { return !(flexTemp_ == -1 && in_.userExperience != 0); }
    void SetFlexTemp(int degrees) { flexTemp_ = degrees; }

    int GetClimbSpeedLimitAltitude() const { return climbSpeedLimitAltitude_; }
    int GetClimbSpeedLimit() const { return climbSpeedLimit_; }
    int GetDescentSpeedLimitAltitude() const { return descentSpeedLimitAltitude_; }
    int GetDescentSpeedLimit() const { return descentSpeedLimit_; }
    int GetSpeedLimitAltitude() const;
    int GetSpeedLimitSpeed() const;
    void SetClimbSpeedLimitAltitude(int ft) { climbSpeedLimitAltitude_ = ft; }
    void SetClimbSpeedLimit(int kt) { climbSpeedLimit_ = kt; }
    void SetDescentSpeedLimitAltitude(int ft) { descentSpeedLimitAltitude_ = ft; }
    void SetDescentSpeedLimit(int kt) { descentSpeedLimit_ = kt; }
    int GetDescentSpeedLimitTarget() const { return descentSpeedLimitTarget_; }

    int GetPreselectedClimbSpeed() const { return preselectedSpeed_[0]; }
    int GetPreselectedCruiseSpeed() const { return preselectedSpeed_[1]; }
    int GetPreselectedDescentSpeed() const { return preselectedSpeed_[2]; }
    double GetPreselectedClimbMach() const { return preselectedMach_[0]; }
    double GetPreselectedCruiseMach() const { return preselectedMach_[1]; }
    double GetPreselectedDescentMach() const { return preselectedMach_[2]; }
    void SetPreselectedClimbSpeed(int kt) { SetPreselected(0, kt, -1.0); }
    void SetPreselectedCruiseSpeed(int kt) { SetPreselected(1, kt, -1.0); }
    void SetPreselectedDescentSpeed(int kt) { SetPreselected(2, kt, -1.0); }
    void SetPreselectedClimbMach(double mach) { SetPreselected(0, -1, mach); }
    void SetPreselectedCruiseMach(double mach) { SetPreselected(1, -1, mach); }
    void SetPreselectedDescentMach(double mach) { SetPreselected(2, -1, mach); }
    void SetPreselectedClimbSpeedAndMach(int kt, double mach) { SetPreselected(0, kt, mach); }
    void SetPreselectedCruiseSpeedAndMach(int kt, double mach) { SetPreselected(1, kt, mach); }
    void SetPreselectedDescentSpeedAndMach(int kt, double mach) { SetPreselected(2, kt, mach); }
    int GetDescentAutoSpeed() const { return descentAutoSpeed_; }
    double GetDescentAutoMach() const { return descentAutoMach_; }
    int GetEconClimbSpeed() const { return econSpeed_[0]; }
    int GetEconCruiseSpeed() const { return econSpeed_[1]; }
    int GetEconDescentSpeed() const { return econSpeed_[2]; }
    double GetEconClimbMach() const { return econMach_[0]; }
    double GetEconCruiseMach() const { return econMach_[1]; }
    double GetEconDescentMach() const { return econMach_[2]; }

    int GetClimbSpeedMode() const { return speedMode_[0]; }
    int GetCruiseSpeedMode() const { return speedMode_[1]; }
    int GetDescentSpeedMode() const { return speedMode_[2]; }
    int IsClimbSpeedAuto() const { return speedAuto_[0]; }
    int IsCruiseSpeedAuto() const { return speedAuto_[1]; }
    int IsDescentSpeedAuto() const { return speedAuto_[2]; }
    void SetClimbSpeedMode(int mode) { SetSpeedMode(0, mode); }
    void SetCruiseSpeedMode(int mode) { SetSpeedMode(1, mode); }
    void SetDescentSpeedMode(int mode) { SetSpeedMode(2, mode); }
    bool IsMachTarget() const { return machTarget_ != 0; }

    int GetEnteredTropopause() const { return enteredTropopause_; }
    int GetDefaultTropopause() const { return defaultTropopause_; }
    int GetCruiseTemp() const { return cruiseTemp_; }
    void SetEnteredTropopause(int ft) { enteredTropopause_ = ft; }
    void SetCruiseTemp(int degrees);
    int GetCruiseAltitude() const { return GetActivePlan()->GetCruiseAltitude(); }
    void SetCruiseAltitude(int ft);

    int GetDecisionHeight() const { return decisionHeight_; }
    int GetMinimumDescentAltitude() const { return minimumDescentAltitude_; }
    int GetLandingFlapConfig() const { return landingConfig_; }
    void SetDecisionHeight(int ft) { decisionHeight_ = ft; }
    void SetMinimumDescentAltitude(int ft) { minimumDescentAltitude_ = ft; }
    void SetLandingFlapConfig(int config) { landingConfig_ = config; }
    int GetApproachWindDirection() const { return approachWind_[0]; }
    int GetApproachWindSpeed() const { return approachWind_[1]; }
    void SetApproachWindDirection(int degrees) { approachWind_[0] = degrees; }
    void SetApproachWindSpeed(int kt) { approachWind_[1] = kt; }
    double GetZfwCg() const { return zfwCg_; }
    void SetZfwCg(double percent) { zfwCg_ = percent; }

    // --- Weights and fuel (display units unless named Kg) -------------------------------------
    double GetZeroFuelWeight() const;
    void SetZeroFuelWeight(double value);
    double GetBlockFuel() const { return ToDisplay(blockFuel_); }
    void SetBlockFuel(double value);
    double GetTaxiFuel() const { return ToDisplay(taxiFuel_); }
    void SetTaxiFuel(double value);
    double GetTakeoffWeight() const { return ToDisplay(takeoffWeight_); }
    double GetTakeoffWeightKg() const { return takeoffWeight_; }
    void SetTakeoffWeight(double value) { takeoffWeight_ = FromDisplay(value); }
    double GetGrossWeight() const { return ToDisplay(GetGrossWeightKg()); }
    double GetGrossWeightKg() const;
    void SetGrossWeight(double value);
    double GetLandingWeight() const { return ToDisplay(landingWeight_); }
    double GetTripFuel() const { return ToDisplay(tripFuel_); }
    int GetTripTime() const { return tripTime_; }
    int GetEstimatedGwAtTd() const { return estimatedGwAtTd_; }
    double GetRouteReserveFuel() const { return ToDisplay(routeReserveFuel_); }
    double GetRouteReservePercent() const { return routeReservePercent_; }
    void SetRouteReserveFuel(double value);
    void SetRouteReservePercent(double percent);
    double GetFinalFuel() const { return ToDisplay(finalFuel_); }
    int GetFinalTime() const { return finalTime_; }
    void SetFinalFuel(double value);
    void SetFinalTime(int minutes);
    double GetExtraFuel() const { return ToDisplay(extraFuel_); }
    int GetExtraTime() const { return extraTime_; }
    // The fuel the predictions start from: BLOCK less TAXI, kg.
    double GetTakeoffFuelKg() const { return BlockFuelKg() - taxiFuel_; }
    double GetFuelOnBoard() const { return ToDisplay(fuelOnBoard_); }
    void SetFuelOnBoard(double value) { fobOffset_ = in_.totalFuelKg - FromDisplay(value); }
    int AreWeightsEntered() const { return weightsEntered_; }
    double GetPerfFactor() const { return perfFactor_; }

    // 1 kilograms, anything else pounds.
    int GetUnitSystem() const { return unitSystem_; }
    void SetUnitSystem(int unitSystem);
    double GetUnitFactor() const { return unitFactor_; }
    void SetAutoPause(int autoPause) { autoPause_ = autoPause; }
    int GetAutoPause() const { return autoPause_; }
    const char* GetAircraftType() const { return aircraftType_; }
    const char* GetEngineType() const { return engineType_; }

    // --- Phases ------------------------------------------------------------------------------
    int GetFlightPhase() const { return flightPhase_; }
    int GetFmsPhase() const { return fmsPhase_; }
    void SetFmsPhase(int phase);
    int GetRecommendedMaxFl() const { return recommendedMaxFl_; }
    int GetDescentTargetSpeed() const { return descentTargetSpeed_; }
    int GetSpeedMarginLow() const { return speedWindow_[0]; }
    int GetSpeedMarginHigh() const { return speedWindow_[1]; }
    int GetTakeoffTime() const { return takeoffTime_; }
    void SetTakeoffTime(int seconds) { takeoffTime_ = seconds; }
    // N1 percent of a thrust lever zone (2 and 3 CLB, 4 FLX, 5 MCT, 6 TOGA; 0 for the others), and of
    // the levers' highest zone now.
    double GetThrustLimit(int leverZone) const;
    double GetCurrentThrustLimit() const;
    // The performance tables at the last readings.
    PerformanceTables GetPerformanceTables() const { return Speeds().Tables(); }

    // --- Tuned VORs --------------------------------------------------------------------------
    const MapItem* GetVor1Navaid() const { return &vor1Navaid_; }
    const MapItem* GetVor2Navaid() const { return &vor2Navaid_; }
    void SetVor1Navaid(const MapItem* item) { CopyNavaid(vor1Navaid_, item); }
    void SetVor2Navaid(const MapItem* item) { CopyNavaid(vor2Navaid_, item); }

    // --- Computations of speeds, weights, guidance and the vertical profile ------------------
    void UpdateEconSpeeds();
    // The target speed of an FMS phase; -1 is the present phase, with the speed limit below its
    // altitude. Also sets the Mach target flag and, in managed descent, the speed window.
    int ComputeManagedSpeed(int phase);
    void UpdateWeights();
    void ComputeExtraFuel();
    void ComputeRecommendedMaxFl();
    void UpdateLateralGuidance();
    void ComputeVerticalProfile();

private:
    static bool ValidUnit(int unit) { return unit >= 0 && unit < 3; }
    static void CopyNavaid(MapItem& destination, const MapItem* source);
    double ToDisplay(double kg) const { return kg < 0.0 ? kg : kg / unitFactor_; }
    double FromDisplay(double value) const { return value < 0.0 ? value : value * unitFactor_; }
    void SetPreselected(int phase, int kt, double mach);
    void SetSpeedMode(int phase, int mode);
    void SetEntryWeight(double& field, double value);
    void RunFirstFrame();
    void UpdatePosition();
    void UpdateFmsPhase();
    void RecordWindHistory();
    void RecomputeActivePlan();
    // The characteristic speeds at the last readings, in this object's FMS phase.
    CharacteristicSpeeds Speeds() const;
    int EnRouteSpeed(int phase, bool applyLimit);
    int ApproachPhaseSpeed(const CharacteristicSpeeds& speeds) const;
    int ApplyDescentWindow(int target, int vls, const CharacteristicSpeeds& speeds);
    // Holding fuel flow at the landing weight, kg per minute; -1 without a landing weight.
    double HoldingFuelFlow() const;
    // BLOCK, kg; with none entered and UserExperience 0, the simulator's fuel.
    double BlockFuelKg() const;
    // Sequences the next waypoint n of the active plan, or at the plan's last waypoint hands NAV back
    // to heading mode.
    void SequenceWaypoint(FlightPlan& plan, std::uint32_t n);

    FmgcPeers* peers_;
    FmgcInputs in_;

    double position_[2] = {0.0, 0.0};
    double irsOffset_[2] = {0.0, 0.0};
    int positionInitialised_ = 0;
    int irsAlignmentState_ = IrsOff;
    double alignmentStart_ = 0.0;
    double alignmentRemaining_ = 0.0;
    double alignmentPosition_[2] = {0.0, 0.0};
    int irModeSelector_[3] = {1, 1, 1};
    int irAligned_[3] = {0, 0, 0};
    int approachWind_[2] = {0, 0};
    char aircraftType_[50] = {};
    char engineType_[50] = {};
    MapItem vor1Navaid_;
    MapItem vor2Navaid_;
    int costIndex_ = 50;
    int v1_ = -1;
    int vr_ = -1;
    int v2_ = -1;
    int v2Margin_ = 0;
    int vappEntered_ = -1;
    int transitionAltitude_ = 18000;
    int reductionAltitude_ = 1500;
    int accelerationAltitude_ = 1500;
    int defaultReductionAltitude_ = 1500;
    int flexTemp_ = -1;
    int defaultFlexTemp_ = 41;
    int preselectedSpeed_[3] = {-1, -1, -1};
    int descentAutoSpeed_ = -1;
    int speedAuto_[3] = {1, 1, 1};
    double preselectedMach_[3] = {-1.0, -1.0, -1.0};
    double descentAutoMach_ = -1.0;
    int econSpeed_[3] = {0, 0, 0};
    double econMach_[3] = {0.0, 0.0, 0.0};
    int speedMode_[3] = {0, 0, 0};
    int climbSpeedLimitAltitude_ = 10000;
    int climbSpeedLimit_ = 250;
    int descentSpeedLimitAltitude_ = 10000;
    int descentSpeedLimit_ = 250;
    int machTarget_ = 0;
    int estimatedGwAtTd_ = -1;
    int decisionHeight_ = -1;
    int minimumDescentAltitude_ = -1;
    int landingConfig_ = 5;
    std::unique_ptr<FlightPlan> plans_[kPlanCount];
    int fmsPhase_ = FmsPhaseNone;
    int flightPhase_ = 0;
    int recommendedMaxFl_ = -1;
    double zfwCg_ = kDefaultZfwCg;
    double zeroFuelWeight_ = -1.0;
    double takeoffWeight_ = -1.0;
    double landingWeight_ = -1.0;
    double grossWeight_ = -1.0;
    double grossWeightOffset_ = 0.0;
    double taxiFuel_ = 200.0;
    double tripFuel_ = -1.0;
    int tripTime_ = -1;
    double routeReserveFuel_ = -1.0;
    double routeReservePercent_ = 5.0;
    double finalFuel_ = 0.0;
    int finalTime_ = 0;
    double extraFuel_ = -1.0;
    int extraTime_ = -1;
    double blockFuel_ = -1.0;
    double fuelOnBoard_ = 0.0;
    double fobOffset_ = 0.0;
    double desiredTrack_ = 0.0; // radians true
    float distanceToNext_ = 0.0f;
    double crossTrackError_ = 99999.99;
    int commandedHeading_ = -1;
    int takeoffTime_ = -1;
    int holdExitRequest_ = 0;
    double perfFactor_ = 0.0;
    int enteredTropopause_ = 0;
    int defaultTropopause_ = 36090;
    int cruiseTemp_ = 0;
    int unitSystem_ = 1;
    int autoPause_ = 0;
    double unitFactor_ = 1.0;
    int descentSpeedLimitTarget_ = -1;
    int descentTargetSpeed_ = 0;
    int speedWindow_[2] = {-1, -1};
    int inHold_ = 0;
    int weightsEntered_ = 0;
    // The distance to the waypoint that ends a hold turn at the last frame, -1 outside a turn.
    float arcLastDistance_ = -1.0f;
    // The simulator was paused before the top of descent in this flight.
    int autoPauseDone_ = 0;

    // Once per object: the saved flight is restored on the first frame that has an MCDU.
    bool firstFrameDone_ = false;
    double liftOffTime_ = 0.0;
    double windRecordTime_[4] = {0.0, 0.0, 0.0, 0.0};
};

// The exported flight reset: the configuration listeners first, then the flight as
// Fmgc::ResetForNewFlight resets it, without the message.
extern "C" __attribute__((visibility("default"))) void ResetFlight();
