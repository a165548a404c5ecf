/*
 * Holds the pilot's entries and flight state, and keeps dependent values in step with them. Weight
 * and fuel setters convert to kilograms, store, then start the recomputation that depends on the
 * entry, so the store has to come first. Several getters fall back to simulator readings or
 * defaults when nothing is entered and UserExperience is 0. Messages, warning counts and the
 * navigation display are reached through the peers object.
 */
#include "fmgc/Fmgc.h"

#include "core/GlobalObjects.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

Fmgc::Fmgc() : peers_(&FmgcPeers::Module()) {
    // The plans must exist before ResetPlans, which dereferences them unchecked.
    for (auto& plan : plans_)
        plan = std::make_unique<FlightPlan>();
    ResetPlans(0);
    GetActivePlan()->RenameTurnPoints();
    // A new object during a running session takes over from the flight of the old one.
    peers_->SetNavigationDisplayFirstLeg(0);
    peers_->ClearWarningCounts();
    peers_->ResetFuelUsed();
}

Fmgc::~Fmgc() = default;

// The pointer is borrowed, so the caller keeps the peers alive while they are set. Null selects
// the module's, because peers_ is used without a check.
void Fmgc::SetPeers(FmgcPeers* peers) {
    peers_ = peers ? peers : &FmgcPeers::Module();
}

void Fmgc::ResetPlans(int full) {
    plans_[0]->Reset();
    plans_[1]->Reset();
    plans_[3]->Reset();
    // A partial reset keeps the secondary plan, the IRS state and the entered weights; the
    // predictions, speeds and limits below are cleared either way.
    if (full) {
        plans_[2]->Reset();
        ResetIrs();
        zfwCg_ = kDefaultZfwCg;
        zeroFuelWeight_ = -1.0;
        blockFuel_ = -1.0;
        takeoffWeight_ = -1.0;
        grossWeight_ = -1.0;
        taxiFuel_ = 200.0;
        fobOffset_ = 0.0;
    }
    landingWeight_ = -1.0;
    for (int phase = 0; phase < 3; ++phase) {
        speedAuto_[phase] = 1;
        speedMode_[phase] = 0;
        preselectedMach_[phase] = -1.0;
        preselectedSpeed_[phase] = -1;
    }
    tripFuel_ = -1.0;
    tripTime_ = -1;
    finalFuel_ = 0.0;
    finalTime_ = 0;
    extraFuel_ = -1.0;
    extraTime_ = -1;
    routeReserveFuel_ = -1.0;
    routeReservePercent_ = 5.0;
    v1_ = vr_ = v2_ = vappEntered_ = -1;
    descentAutoMach_ = -1.0;
    descentAutoSpeed_ = -1;
    decisionHeight_ = minimumDescentAltitude_ = -1;
    landingConfig_ = 5;
    flexTemp_ = -1;
    transitionAltitude_ = 18000;
    takeoffTime_ = -1;
    climbSpeedLimitAltitude_ = descentSpeedLimitAltitude_ = 10000;
    climbSpeedLimit_ = descentSpeedLimit_ = 250;
    descentSpeedLimitTarget_ = -1;
}

// Does not go through ResetPlans, so entered weights, fuel and speeds survive.
void Fmgc::ResetForNewFlight(int showMessage) {
    if (showMessage) peers_->ShowMessage("The flight has just been reset correctly", "");
    flightPhase_ = 0;
    GetActivePlan()->RenameTurnPoints();
    peers_->SetNavigationDisplayFirstLeg(0);
    peers_->ClearWarningCounts();
    peers_->ResetFuelUsed();
}

void ResetFlight() {
    FmgcPeers::Module().NotifyConfigReset();
    if (gFmgc) gFmgc->ResetForNewFlight(0);
}

void Fmgc::SetAircraftConfig(int v2Margin, const std::string& aircraftType, const std::string& engineType) {
    v2Margin_ = v2Margin;
    // Names longer than 49 characters are cut, and the result is still terminated.
    std::snprintf(aircraftType_, sizeof aircraftType_, "%s", aircraftType.c_str());
    std::snprintf(engineType_, sizeof engineType_, "%s", engineType.c_str());
}


bool Fmgc::IsWaypointInPlan(const wchar_t* name, int plan) {
    auto inPlan = [name](const FlightPlan& p) {
        // Starting one record early includes the waypoint that the present leg comes from.
        const std::uint32_t from = p.GetNextWaypointIndex() - 1;
        for (std::uint32_t i = from; i < p.GetWaypointCount(); ++i)
            if (std::wcscmp(p.GetWaypoint(i)->name, name) == 0) return true;
        return false;
    };
    // A plan number of 4 or more searches the active plan, through the fallback in GetPlan.
    if (plan >= 0) return inPlan(*GetPlan(plan));
    return inPlan(*GetActivePlan()) || (peers_->McduIsTemporaryPlanActive() && inPlan(*GetTemporaryPlan()));
}

double Fmgc::GetDesiredTrack() const {
    // Converts true radians to magnetic degrees; 5 degrees true with variation 10 gives 355.
    double track = desiredTrack_ * 57.29577951 - in_.magneticVariation + 360.0;
    track = std::fmod(track, 360.0);
    return track < 0.0 ? track + 360.0 : track;
}

double Fmgc::GetDistanceToNextWaypoint() const {
    return GetActivePlan()->GetDistanceToNextWaypoint(position_);
}

double Fmgc::GetNextWaypointDistance() const {
    const FlightPlanWaypoint* next = GetActivePlan()->GetNextWaypoint();
    double d = distanceToNext_;
    // A computed point's leg length runs to the next real waypoint, so 10 NM before a point with
    // 75 NM remaining this returns 85.
    if (next && next->legType == LegComputedPoint) d += next->legLength;
    return d;
}

void Fmgc::SetCostIndex(int costIndex) {
    costIndex_ = costIndex;
    UpdateEconSpeeds();
}

int Fmgc::GetFlexTemp() const {
    // With no entry, UserExperience 0 gets the default temperature, and other levels get the
    // stored value, -1 after a reset.
    if (flexTemp_ > 0) return flexTemp_;
    return in_.userExperience == 0 ? defaultFlexTemp_ : flexTemp_;
}

int Fmgc::GetSpeedLimitAltitude() const {
    return fmsPhase_ == FmsPhaseDescent ? descentSpeedLimitAltitude_ : climbSpeedLimitAltitude_;
}

int Fmgc::GetSpeedLimitSpeed() const {
    return fmsPhase_ == FmsPhaseDescent ? descentSpeedLimit_ : climbSpeedLimit_;
}

void Fmgc::SetPreselected(int phase, int kt, double mach) {
    preselectedSpeed_[phase] = kt;
    preselectedMach_[phase] = mach;
}

void Fmgc::SetSpeedMode(int phase, int mode) {
    // An unchanged mode skips the costly part, the new vertical profile.
    if (speedMode_[phase] == mode) return;
    speedMode_[phase] = mode;
    speedAuto_[phase] = mode == 0 ? 1 : 0;
    ComputeVerticalProfile();
}

void Fmgc::SetCruiseTemp(int degrees) {
    cruiseTemp_ = degrees;
    UpdateEconSpeeds();
}

void Fmgc::SetCruiseAltitude(int ft) {
    FlightPlan* plan = GetActivePlan();
    // Must read the old altitude before it is overwritten. A change from 33000 to 35000 in cruise
    // records 33000 as previous; in other phases both become 35000.
    plan->SetPreviousCruiseAltitude(fmsPhase_ == FmsPhaseCruise ? plan->GetCruiseAltitude() : ft);
    plan->SetCruiseAltitude(ft);
    ComputeVerticalProfile();
}

double Fmgc::GetZeroFuelWeight() const {
    if (zeroFuelWeight_ <= 0.0 && in_.userExperience == 0) return ToDisplay(in_.zeroFuelWeightKg);
    return ToDisplay(zeroFuelWeight_);
}

void Fmgc::SetEntryWeight(double& field, double value) {
    // Negative values pass unscaled, so -1 still means no entry. In pounds, 100000 is stored as
    // 45360 kg.
    field = FromDisplay(value);
    weightsEntered_ = 1;
    UpdateWeights();
}

void Fmgc::SetZeroFuelWeight(double value) {
    SetEntryWeight(zeroFuelWeight_, value);
}
void Fmgc::SetBlockFuel(double value) {
    SetEntryWeight(blockFuel_, value);
}
void Fmgc::SetTaxiFuel(double value) {
    SetEntryWeight(taxiFuel_, value);
}

double Fmgc::GetGrossWeightKg() const {
    if (grossWeight_ <= 0.0 && in_.userExperience == 0) return in_.totalWeightKg;
    return grossWeight_;
}

void Fmgc::SetGrossWeight(double value) {
    grossWeight_ = FromDisplay(value);
    // Positive when the simulator is heavier than the entry: 64000 against 63500 gives 500.
    grossWeightOffset_ = in_.totalWeightKg - grossWeight_;
}

void Fmgc::SetRouteReserveFuel(double value) {
    routeReserveFuel_ = FromDisplay(value);
    // Fuel and percent describe one reserve, so each setter must deal with the other value. With a
    // trip fuel of 8000 kg, a reserve of 400 gives 5 percent. Without a trip fuel there is nothing
    // to divide by, and the percent reads -1 until it can be derived.
    if (tripFuel_ > 0.0) {
        routeReservePercent_ = routeReserveFuel_ / tripFuel_ * 100.0;
        UpdateWeights();
    } else {
        routeReservePercent_ = -1.0;
    }
}

void Fmgc::SetRouteReservePercent(double percent) {
    routeReservePercent_ = percent;
    // The mirror case: without a trip fuel the percent stands and the fuel is marked as not
    // computed.
    if (tripFuel_ > 0.0)
        UpdateWeights();
    else
        routeReserveFuel_ = -1.0;
}

void Fmgc::SetFinalFuel(double value) {
    finalFuel_ = FromDisplay(value);
    const double flow = HoldingFuelFlow();
    // Whole minutes, rounded down: 1500 kg at 40 kg per minute gives 37. The flow is -1 without a
    // landing weight, which makes the time -1 as well.
    finalTime_ = flow > 0.0 ? static_cast<int>(finalFuel_ / flow) : -1;
    ComputeExtraFuel();
}

void Fmgc::SetFinalTime(int minutes) {
    finalTime_ = minutes;
    const double flow = HoldingFuelFlow();
    finalFuel_ = flow > 0.0 ? flow * minutes : -1.0;
    ComputeExtraFuel();
}

void Fmgc::SetUnitSystem(int unitSystem) {
    unitSystem_ = unitSystem;
    // Kilograms per display unit. Stored weights stay in kilograms, so a change of unit needs no
    // conversion of them.
    unitFactor_ = unitSystem == 1 ? 1.0 : 0.4536;
}

void Fmgc::CopyNavaid(MapItem& destination, const MapItem* source) {
    // A null source leaves the tuned navaid as it was.
    if (!source) return;
    destination.latitude = source->latitude;
    destination.longitude = source->longitude;
    destination.elevation = source->elevation;
    std::wmemcpy(destination.ident, source->ident, std::size(destination.ident));
    std::wmemcpy(destination.name, source->name, std::size(destination.name));
    // The copies above take whole arrays without looking for a terminator, so the last character
    // is forced to zero.
    destination.ident[std::size(destination.ident) - 1] = L'\0';
    destination.name[std::size(destination.name) - 1] = L'\0';
}

void Fmgc::RecomputeActivePlan() {
    // The argument 1 makes Recompute finish with UpdateWeights, called through gFmgc rather than
    // on this object.
    GetActivePlan()->Recompute(1);
}
