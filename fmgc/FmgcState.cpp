/*
 * Writes the FMGC's state to the ini section of a file and brings it back, together with the
 * active flight plan kept under the same path. Loading runs in a fixed order: the FMGC's own
 * fields, then the plan, then the weights, whose profile calculation reads the plan. Values read
 * from the file pass through helpers that mark missing entries, and phases, alignment and flap
 * setting are checked against their ranges before they reach the members that drive the frame.
 */
#include "fmgc/Fmgc.h"

#include "core/TextUtils.h"
#include "fmgc/StateFile.h"

#include <cmath>

namespace {

constexpr const char* kSection = "FMGC";
constexpr int kFlightPhaseCount = 11;
constexpr int kLandingConfigFull = 5;
// A saved IRS offset further than this from the simulator's position is no offset the FMGC made.
constexpr double kMaxOffsetDegrees = 10.0;

int ReadInt(const std::string& path, const char* key) {
    return ReadIniIntOrSentinel(path, kSection, key);
}
// NaN and infinity turn into the missing mark, so nothing that is not finite gets from the file
// into the weights or offsets.
double ReadDouble(const std::string& path, const char* key) {
    const double value = ReadIniDoubleOrSentinel(path, kSection, key);
    return std::isfinite(value) ? value : kIniMissingDouble;
}
bool Present(int value) {
    return value != kIniMissingInt;
}

// Zero, negative and NaN all fail the comparison and are written as undefined, so the file never
// shows such a value as an entered weight, CG or fuel.
void SetPositiveOrUndefined(StateFile& file, const char* key, double value, int decimals) {
    if (value > 0.0)
        file.SetDouble(kSection, key, value, decimals);
    else
        file.Set(kSection, key, kIniUndefinedText);
}

} // namespace

int Fmgc::SaveFmgcState(const std::string& path) {
    if (path.empty()) return 0;
    StateFile file(path);
    auto setInt = [&](const char* key, int value) { file.SetInt(kSection, key, value); };
    // Mach numbers keep two decimals: 0.784 goes into the file as 0.78.
    auto setMach = [&](const char* key, double value) { file.SetDouble(kSection, key, value, 2); };
    setInt("FlightPhase", flightPhase_);
    setInt("FMSFlightPhase", fmsPhase_);
    setInt("IRSAlignment", irsAlignmentState_);
    file.SetDouble(kSection, "DeltaLat", irsOffset_[0]);
    file.SetDouble(kSection, "DeltaLon", irsOffset_[1]);
    SetPositiveOrUndefined(file, "ZFWCG", zfwCg_, 2);
    SetPositiveOrUndefined(file, "ZFW", zeroFuelWeight_, 0);
    SetPositiveOrUndefined(file, "BlockFuel", blockFuel_, 0);
    setInt("V1", v1_);
    setInt("VR", vr_);
    setInt("V2", v2_);
    setInt("FlexTemp", flexTemp_);
    const char* modeKeys[3] = {"ClimbSpeedMode", "CruiseSpeedMode", "DescentSpeedMode"};
    const char* speedKeys[3] = {"PreselectedClimbSpeed", "PreselectedCruiseSpeed", "PreselectedDescentSpeed"};
    const char* machKeys[3] = {"PreselectedClimbMach", "PreselectedCruiseMach", "PreselectedDescentMach"};
    // Index 0 is climb, 1 cruise and 2 descent, the order in which the speed calculation indexes
    // the same arrays. The key tables here and in LoadFmgcState must stay in step, or a saved
    // flight gives one phase the speed of another.
    for (int phase = 0; phase < 3; ++phase) {
        setInt(modeKeys[phase], speedMode_[phase]);
        setInt(speedKeys[phase], preselectedSpeed_[phase]);
        setMach(machKeys[phase], preselectedMach_[phase]);
    }
    setInt("DescentAutoSpeed", descentAutoSpeed_);
    setMach("DescentAutoMach", descentAutoMach_);
    setInt("Vapp", vappEntered_);
    setInt("MDA", minimumDescentAltitude_);
    setInt("DH", decisionHeight_);
    setInt("FlapConfig", landingConfig_);
    file.Commit();
    return 1;
}

int Fmgc::SaveState(const std::string& path) {
    const int result = SaveFmgcState(path);
    // The plan follows once the FMGC's section is committed. The returned result is that of the
    // FMGC's section alone.
    GetActivePlan()->Save(path);
    return result;
}

// Without a file only the IRS is put back to off, with no offset and no initialised position;
// phases, weights and speeds keep the values they had.
int Fmgc::LoadFmgcState(const std::string& path) {
    if (!FileExists(path)) {
        irsOffset_[0] = irsOffset_[1] = 0.0;
        irsAlignmentState_ = IrsOff;
        positionInitialised_ = 0;
        return 0;
    }
    // Values outside their range are taken as missing: a phase or state the FMGC never has would
    // drive the phase logic and the pages somewhere they cannot leave.
    const int phase = ReadInt(path, "FlightPhase");
    // An out-of-range or missing phase leaves the present one standing instead of setting a
    // default.
    if (phase >= 0 && phase < kFlightPhaseCount) flightPhase_ = phase;
    const int fmsPhase = ReadInt(path, "FMSFlightPhase");
    if (fmsPhase >= FmsPhaseNone && fmsPhase <= FmsPhaseDone) fmsPhase_ = fmsPhase;
    const int alignment = ReadInt(path, "IRSAlignment");
    if (alignment >= IrsOff && alignment <= IrsAligned)
        irsAlignmentState_ = alignment;
    else
        ResetIrs();

    bool restored = false;
    // Only a completed alignment is taken up again: it needs both offsets within range, and then
    // marks the position initialised and all three IRs aligned together. An offset of 12 degrees
    // on one axis discards both.
    if (irsAlignmentState_ == IrsAligned) {
        const double dLat = ReadDouble(path, "DeltaLat");
        const double dLon = ReadDouble(path, "DeltaLon");
        if (std::fabs(dLat) <= kMaxOffsetDegrees && std::fabs(dLon) <= kMaxOffsetDegrees) {
            irsOffset_[0] = dLat;
            irsOffset_[1] = dLon;
            positionInitialised_ = 1;
            irAligned_[0] = irAligned_[1] = irAligned_[2] = 1;
            restored = true;
        } else {
            irsAlignmentState_ = IrsOff;
            irsOffset_[0] = irsOffset_[1] = 0.0;
        }
    }
    // This also catches a flight saved in the middle of an alignment, which goes through the reset
    // because it has no finished offset to restore.
    if (!restored) ResetIrs();

    // A CG not entered reads back as the default the pages show, not as the file's missing-value mark.
    const double zfwCg = ReadDouble(path, "ZFWCG");
    zfwCg_ = zfwCg > 0.0 ? zfwCg : kDefaultZfwCg;
    zeroFuelWeight_ = ReadDouble(path, "ZFW");
    blockFuel_ = ReadDouble(path, "BlockFuel");
    v1_ = ReadInt(path, "V1");
    vr_ = ReadInt(path, "VR");
    v2_ = ReadInt(path, "V2");
    flexTemp_ = ReadInt(path, "FlexTemp");
    const char* modeKeys[3] = {"ClimbSpeedMode", "CruiseSpeedMode", "DescentSpeedMode"};
    const char* speedKeys[3] = {"PreselectedClimbSpeed", "PreselectedCruiseSpeed", "PreselectedDescentSpeed"};
    const char* machKeys[3] = {"PreselectedClimbMach", "PreselectedCruiseMach", "PreselectedDescentMach"};
    for (int p = 0; p < 3; ++p) {
        const int mode = ReadInt(path, modeKeys[p]);
        // A missing mode falls back to 0, so the missing mark itself never becomes a speed mode.
        SetSpeedMode(p, Present(mode) ? mode : 0);
        preselectedSpeed_[p] = ReadInt(path, speedKeys[p]);
        preselectedMach_[p] = ReadDouble(path, machKeys[p]);
    }
    descentAutoSpeed_ = ReadInt(path, "DescentAutoSpeed");
    descentAutoMach_ = ReadDouble(path, "DescentAutoMach");
    minimumDescentAltitude_ = ReadInt(path, "MDA");
    decisionHeight_ = ReadInt(path, "DH");
    const int flaps = ReadInt(path, "FlapConfig");
    // Only 1 to 5 are accepted; 0, a missing entry or 6 all give the full configuration.
    landingConfig_ = flaps > 0 && flaps <= kLandingConfigFull ? flaps : kLandingConfigFull;
    SetUnitSystem(FmgcUnitSystemFromPreference(peers_->ReadUnitSystemPreference()));
    // The result is the position flag and not the success of the reading: a flight saved with the
    // IRS off still has its weights and speeds loaded.
    return positionInitialised_;
}

bool Fmgc::LoadStoredPlan(const std::string& path) {
    FlightPlan* plan = GetActivePlan();
    const FlightPlan::LoadResult result = plan->Load(path);
    if (result == FlightPlan::LoadResult::CycleMismatch)
        peers_->ShowMessage("The AIRAC cycle of the saved flight plan does not match",
                            "the current navigation database.\nFlight plan will not be loaded.");
    // Done whatever the outcome of the load, so that the display follows the plan now held. The
    // cast precedes the subtraction: a next waypoint of 0 gives leg -1.
    peers_->SetNavigationDisplayFirstLeg(int(plan->GetNextWaypointIndex()) - 1);
    return result == FlightPlan::LoadResult::Loaded;
}

// Both parts are loaded before their results are combined, so a failed FMGC part does not keep the
// plan from loading.
bool Fmgc::LoadState(const std::string& path) {
    const int fmgcRestored = LoadFmgcState(path);
    const bool planRestored = LoadStoredPlan(path);
    // The flag makes UpdateWeights set a new gross weight and its offset from the simulator's,
    // provided ZFW, block and taxi fuel are usable; UpdateWeights clears it again.
    weightsEntered_ = 1;
    UpdateWeights();
    return fmgcRestored && planRestored;
}
