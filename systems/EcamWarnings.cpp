// The ECAM logic of the aircraft systems: which warning and memo records are active, the counts of
// new warnings and cautions, the master lights, the inhibits, the take-off and landing memos with
// the take-off configuration check, and the posting of the records to the engine/warning display.

#include "systems/AircraftSystems.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "systems/ApuSystem.h"
#include "systems/EcamInputs.h"
#include "systems/EcamMessageSink.h"
#include "systems/EcamRecords.h"
#include "systems/HydraulicSystem.h"
#include "systems/SystemsPeers.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace ecam;

namespace {

// The timers and latches of the memos, kept once per process.
struct EcamProcessState {
    // Last autopilot state seen; the memo starts on the change to 0, not on the state itself.
    int previousApState = 0;
    int32_t apOffMemo = 0;
    double apOffTime = 0.0;
    bool previousAthrOn = false;
    int32_t athrOffMemo = 0;
    double athrOffTime = 0.0;
    bool oilWarningSeen = false;
    // Meaningful only while oilWarningSeen is set; the same pairing holds for enginesRunningSince
    // and enginesSeenRunning.
    double oilWarningSince = 0.0;
    bool enginesSeenRunning = false;
    double enginesRunningSince = 0.0;
    // Set while every engine is off, so that the take-off memo comes once per flight.
    int32_t takeoffMemoArmed = 1;
};

// Shared by all AircraftSystems objects and kept when one is rebuilt, so tests must reset it
// between cases.
EcamProcessState gEcam;

constexpr double kTakeoffMemoDelay = 120.0;
constexpr double kAutoflightMemoSeconds = 5.0;
constexpr double kOilWarningPersistence = 1.0;
constexpr double kWingTankLowKg = 750.0;
constexpr double kBothWingTanksLowKg = 500.0;

bool IsAirborne() {
    return SimData::IsOnGround() == 0;
}

bool IsDoorOpen() {
    return SimData::IsTokenVar868Positive() || SimData::IsExitOpen();
}

// Both readings must be above zero; one alone does not count as extended.
bool AreSpeedBrakesOut() {
    return SimData::GetTokenVar326() > 0.0 && SimData::GetTokenVar327() > 0.0;
}

// Widens char by char without decoding, so it suits plain ASCII text only.
std::wstring Widen(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// What the evaluation reads over all engines.
struct EngineSummary {
    // Stays at -1 with no engines, which counts as low N1 in the gear warning.
    double highestN1 = -1.0;
    double highestThrustLever = -1.0;
    bool someN1Above40 = false;
    bool someAntiIce = false;
    bool someFire = false;
};

EngineSummary SummariseEngines() {
    EngineSummary summary;
    const int engines = SimData::GetEngineCount();
    for (int engine = 0; engine < engines; ++engine) {
        const double n1 = SimData::GetEngineVar624(engine);
        summary.highestN1 = std::max(summary.highestN1, n1);
        summary.highestThrustLever = std::max(summary.highestThrustLever, SimData::GetEngineVar558(engine));
        summary.someN1Above40 = summary.someN1Above40 || n1 > 40.0;
        summary.someAntiIce = summary.someAntiIce || SimData::GetEngineVar883(engine) != 0;
        summary.someFire = summary.someFire || SimData::GetEngineVar887(engine) != 0;
    }
    return summary;
}

} // namespace

// Counts only the change from inactive to active. The active flag is stored even when inhibited or
// unpowered, so a record that rises then is not counted later unless it drops and rises again. The
// level is read here, so callers must set it first.
void AircraftSystems::SetMessageActive(EcamMessage& message, int32_t active) {
    const bool rising = message.IsActive() == 0 && active != 0;
    message.SetActive(active);
    if (!rising || takeoffInhibit_ != 0 || landingInhibit_ != 0) return;
    const int32_t level = message.GetLevel();
    if (level != EcamMessage::kWarning && level != EcamMessage::kCaution) return;
    if (!IsPowerAvailable()) return;
    if (level == EcamMessage::kWarning) {
        ++warningCount_;
    } else {
        ++cautionCount_;
        if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayCautionWarning();
    }
}

// Records stay active; a warning still present is not counted again until it has gone and come
// back.
void AircraftSystems::ClearWarningCounts() {
    warningCount_ = 0;
    cautionCount_ = 0;
    SystemsPeers::ResetEngineWarningBrightness();
}

// In the air a press is stored but starts no check. A release changes only the pressed flag and
// leaves a running check and the memo alone.
void AircraftSystems::SetTakeoffConfigTest(int32_t pressed) {
    takeoffConfigPressed_ = pressed;
    if (pressed != 0 && !IsAirborne()) {
        takeoffConfigActive_ = 1;
        takeoffMemoShown_ = 1;
    }
}

// The by-thrust mark lets UpdateMemoTiming end this check when the levers return to idle; a check
// started by the button alone is not ended that way.
void AircraftSystems::StartTakeoffConfigCheck() {
    if (IsAirborne()) return;
    SystemsPeers::ClearPositionOffset();
    takeoffConfigByThrust_ = 1;
    takeoffConfigActive_ = 1;
}

// Eight minutes or more share one text: 7 gives "IRS IN ALIGN 7 MIN", 8 gives "IRS IN ALIGN > 7
// MIN".
void AircraftSystems::SetIrsAlignMessage(int minutes) {
    char text[32];
    if (minutes < 8)
        std::snprintf(text, sizeof text, "IRS IN ALIGN %d MIN", minutes);
    else
        std::snprintf(text, sizeof text, "IRS IN ALIGN > 7 MIN");
    EcamMessage& record = warnings_[kIrsInAlign];
    // The new record starts as not shown; without restoring the flag, PostMessages would add it to
    // the display a second time. Setting it active directly, not through SetMessageActive, means
    // no count and no sound.
    const int32_t shown = record.IsShown();
    // Rebuilt in place: the display's list holds the record by address.
    record = EcamMessage(Widen(text), allEnginesOff_ != 0 ? EcamMessage::kMemo : EcamMessage::kCaution);
    record.SetShown(shown);
    record.SetActive(1);
}

void AircraftSystems::UpdateMemoTiming() {
    const int32_t height = SimData::GetHeightAboveGroundRounded();
    const int zone = EcamInputs::HighestLeverZone();
    const bool enginesOff = allEnginesOff_ != 0;
    const bool airborne = IsAirborne();

    // From 0 to 30 ft with an engine running the latch keeps its value. After a flight it
    // therefore stays cleared until the engines are all off.
    if (enginesOff)
        gEcam.takeoffMemoArmed = 1;
    else if (height > 30)
        gEcam.takeoffMemoArmed = 0;

    // Has to come before the next line, which clears the by-thrust mark that is tested here.
    if (height > 50 || (takeoffConfigByThrust_ != 0 && zone == 1)) takeoffConfigActive_ = 0;
    if (zone == 1) takeoffConfigByThrust_ = 0;

    if (!enginesOff) {
        const double now = SimData::GetFrameTime();
        if (!gEcam.enginesSeenRunning) {
            gEcam.enginesSeenRunning = true;
            gEcam.enginesRunningSince = now;
        }
        // With the first engine seen running at 100 s, the memo comes once the clock passes 220 s.
        // Starting further engines does not restart the delay.
        if (now - gEcam.enginesRunningSince > kTakeoffMemoDelay && !airborne && gEcam.takeoffMemoArmed != 0) {
            takeoffMemoShown_ = 1;
            gEcam.takeoffMemoArmed = 0;
        }
    } else {
        gEcam.enginesSeenRunning = false;
    }

    // Runs after the timer above, so a memo falling due with the levers beyond CL is removed in
    // the same pass, and its latch is already used up.
    if (zone > 3 || enginesOff) {
        takeoffMemoShown_ = 0;
        takeoffConfigPressed_ = 0;
    }

    // The memo starts up to 1500 ft with the gear down but only up to 800 ft with it up: at 1200
    // ft, lowering the gear brings it on. Take-off memo and take-off inhibit block the start.
    const bool gearDown = SimData::AreAllGearStatesTwo();
    if (takeoffMemoShown_ == 0 && takeoffInhibit_ == 0 && airborne &&
        ((height <= 1500 && gearDown) || (height <= 800 && !gearDown)))
        landingMemoShown_ = zone < 4 ? 1 : 0;

    // Separate from the start condition: the memo goes when the aircraft is on the ground below 80
    // kt, above 1500 ft, with levers beyond CL or with a master warning.
    const bool moving = airborne || SimData::GetSpeedKnots832() >= 80.0;
    if (!(moving && height <= 1500 && zone < 4 && masterWarning_ == 0)) landingMemoShown_ = 0;
}

// The order matters. The records are judged with the inhibits of the previous call, since these
// are renewed only afterwards, while the memos see the new ones. EvaluateMemos also needs the
// latches that UpdateAutoflightMemos has just set.
void AircraftSystems::EvaluateWarnings() {
    EvaluateWarningRecords();
    UpdateMasterFlags();
    UpdateAutoflightMemos();
    const int phase = SystemsPeers::FlightPhase();
    // Phases 3 to 5 inhibit for take-off, 7 and 8 for landing; phase 6 between them has neither.
    takeoffInhibit_ = phase >= 3 && phase <= 5 ? 1 : 0;
    landingInhibit_ = phase == 7 || phase == 8 ? 1 : 0;
    EvaluateMemos();
    // After the master flags on purpose: a computer fault lights the master caution a frame later.
    EvaluateFlightControlFaults();
}

void AircraftSystems::EvaluateWarningRecords() {
    const double now = SimData::GetFrameTime();
    // The signal must last more than one second without a break; one pass without it restarts the
    // timing.
    if (SimData::GetTokenVar381() != 0) {
        if (!gEcam.oilWarningSeen) {
            gEcam.oilWarningSeen = true;
            gEcam.oilWarningSince = now;
        }
    } else {
        gEcam.oilWarningSeen = false;
    }
    const bool oilWarning = gEcam.oilWarningSeen && now - gEcam.oilWarningSince > kOilWarningPersistence;

    const EngineSummary engines = SummariseEngines();
    // With an engine out the others run at higher thrust, so the limit rises: at 85 % N1 the gear
    // warning comes with one engine lost, but not with all running unless the flaps are full.
    const double gearN1Threshold = allEnginesRunning_ != 0 ? 75.0 : 97.0;
    // Gates the electrical, vacuum, oil, hydraulic and engine-parameter records; engine fire and
    // generator records do not depend on it.
    const bool novice = SimData::GetUserExperience() == 0;
    const bool airborne = IsAirborne();
    const bool inhibited = takeoffInhibit_ != 0 || landingInhibit_ != 0;
    const bool someEngineRunning = allEnginesOff_ == 0;
    const int zone = EcamInputs::HighestLeverZone();
    const int flaps = EcamInputs::FlapConfiguration();
    // Goes through SetMessageActive, so a record that rises here is counted; the helper of the
    // same name in EvaluateMemos does not count.
    auto set = [this](int record, bool active) { SetMessageActive(warnings_[record], active ? 1 : 0); };

    set(kElectrical, novice && SimData::GetTokenVar279() != 0);
    set(kVacuumWarning, novice && SimData::GetTokenVar288() != 0);
    set(kVacuumCaution, novice && SimData::GetTokenVar378() != 0);
    set(kOilWarning, novice && !inhibited && airborne && oilWarning);
    set(kHydraulics, novice && airborne && SimData::IsTokenVar824Zero());

    const double left = SimData::GetFuelLeftSumKg();
    const double right = SimData::GetFuelRightSumKg();
    // The joint record replaces the two single ones: 200 and 250 kg give 450 and only the joint
    // one, 200 and 400 kg give 600 and both single ones.
    const bool bothLow = left + right < kBothWingTanksLowKg;
    set(kBothWingTanksLow, bothLow);
    set(kLeftWingTankLow, !bothLow && left < kWingTankLowKg);
    set(kRightWingTankLow, !bothLow && right < kWingTankLowKg);

    set(kCentreTankPumpsOff, SimData::GetFuelTank121() > 0.0 && !EcamInputs::IsFuelPumpOn(3) &&
                                 !EcamInputs::IsFuelPumpOn(6) && flaps == 0);
    set(kGroundSpoilersArmed, EcamInputs::IsGroundSpoilerArmed());
    set(kDoor, airborne && IsDoorOpen());
    set(kGearNotDown, airborne && zone != 6 && SimData::GetTokenVar331() == 0.0 &&
                          SimData::GetHeightAboveGroundRounded() < 750 &&
                          (engines.highestN1 < gearN1Threshold || flaps == 5));
    set(kSeatBelts, SimData::GetCabinFlagA() != 0);
    set(kNoSmoking, SimData::GetCabinFlagB() != 0);
    set(kThrustLocked, EcamInputs::IsThrustLocked());
    set(kAutopilotOffWarning, EcamInputs::IsApOffWarning());
    // The level is set before the record is activated, because SetMessageActive decides by it
    // whether to count a caution.
    warnings_[kIrsInAlign].SetLevel(allEnginesOff_ != 0 ? EcamMessage::kMemo : EcamMessage::kCaution);
    set(kIrsInAlign, SystemsPeers::IrsAlignmentState() == 1);
    set(kBattery1Off, batterySwitch_[0] == 0 && someEngineRunning);
    set(kBattery2Off, batterySwitch_[1] == 0 && someEngineRunning);
    set(kOverspeed, SimData::GetAirspeedRaw() > EcamInputs::MaxSpeed() + 10.0);
    set(kFlexTempNotSet, someEngineRunning && zone == 4 && SystemsPeers::FlexTemp() < 0);
    // The three configuration records can be active only during a check; flap settings 2 to 4
    // pass.
    const bool checking = takeoffConfigActive_ != 0;
    set(kFlapsNotTakeoff, checking && (flaps < 2 || flaps > 4));
    set(kSpeedBrakeNotRetracted, checking && AreSpeedBrakesOut());
    set(kDoorNotClosed, checking && IsDoorOpen());
    set(kParkingBrakeOn, SimData::IsParkingBrakeSet() != 0 && engines.someN1Above40);
    set(kGpwsSystemOff, !EcamInputs::IsGpwsSystemOn());
    set(kGpwsGlideSlopeOff, !EcamInputs::IsGpwsGlideSlopeOn());

    // The engine records lie in blocks of consecutive places, so n is the offset in a block. The
    // cap keeps n within the engine data.
    const int engineCount = std::min(SimData::GetEngineCount(), SimData::kEngines);
    for (int n = 0; n < engineCount; ++n) {
        const bool running = SimData::IsEngineVar624AboveOne(n) != 0;
        const bool watched = novice && airborne;
        set(kEngineOff + n, watched && !running);
        set(kEngineOilPressure + n, watched && SimData::GetEngineOilPressure(n) < 10.0);
        set(kEngineFuelPressure + n, watched && SimData::GetEngineVar899Scaled(n) < 2000.0);
        set(kEngineFire + n, SimData::GetEngineVar887(n) != 0);
        set(kGeneratorOff + n, takeoffInhibit_ == 0 && running && SimData::GetEngineVar565(n) == 0);
    }
}

// Rebuilt from nothing on each call, so a light goes out once no active record of its level
// remains. Inhibits play no part here.
void AircraftSystems::UpdateMasterFlags() {
    masterCaution_ = 0;
    masterWarning_ = 0;
    for (const EcamMessage& record : warnings_) {
        if (record.IsActive() == 0) continue;
        if (record.GetLevel() == EcamMessage::kCaution) masterCaution_ = 1;
        if (record.GetLevel() == EcamMessage::kWarning) masterWarning_ = 1;
    }
}

void AircraftSystems::UpdateAutoflightMemos() {
    const double now = SimData::GetFrameTime();

    const int apState = EcamInputs::ApState();
    // Only the change to 0 starts the memo, so an autopilot that was off from the start raises
    // none.
    if (apState != gEcam.previousApState && apState == 0) {
        gEcam.apOffMemo = 1;
        gEcam.apOffTime = now;
    }
    // Switched off at 200 s, the memo lasts until the clock passes 205 s, or less if an autopilot
    // engages sooner.
    if (SimData::IsApEngaged() != 0 || now - gEcam.apOffTime > kAutoflightMemoSeconds) {
        gEcam.apOffMemo = 0;
        gEcam.apOffTime = 0.0;
    }
    gEcam.previousApState = apState;

    const bool athrOn = EcamInputs::IsAthrOn();
    // The sound needs power, more than 50 ft and a player; the memo comes without them.
    if (gEcam.previousAthrOn && EcamInputs::IsAthrOff()) {
        if (IsPowerAvailable() && SimData::GetHeightAboveGroundRounded() > 50 && gCockpitSoundPlayer)
            gCockpitSoundPlayer->PlayAthrDisengage();
        gEcam.athrOffMemo = 1;
        gEcam.athrOffTime = now;
    }
    // Arming autothrust again does not cancel the memo early; only the active state or the 5
    // seconds do.
    if (EcamInputs::IsAthrActive() || now - gEcam.athrOffTime > kAutoflightMemoSeconds) {
        gEcam.athrOffMemo = 0;
        gEcam.athrOffTime = 0.0;
    }
    gEcam.previousAthrOn = athrOn;
}

// Memos are set directly, without the counting, sound and inhibit tests of SetMessageActive, even
// where their level is raised to caution.
void AircraftSystems::EvaluateMemos() {
    const EngineSummary engines = SummariseEngines();
    const bool airborne = IsAirborne();
    auto set = [this](int record, bool active) { memos_[record].SetActive(active ? 1 : 0); };
    auto level = [](bool raised) { return raised ? EcamMessage::kCaution : EcamMessage::kMemo; };

    // The brake memo becomes a caution during pushback or with an engine above 40 % N1.
    memos_[kParkingBrake].SetLevel(level(SimData::IsPushbackActive() != 0 || engines.someN1Above40));
    set(kParkingBrake, SimData::IsParkingBrakeSet() != 0);
    memos_[kSpeedBrake].SetLevel(level(engines.highestThrustLever > 1000.0));
    set(kSpeedBrake, AreSpeedBrakesOut());
    set(kAutopilotOff, gEcam.apOffMemo != 0);
    set(kAutothrustOff, gEcam.athrOffMemo != 0);
    set(kTakeoffInhibit, takeoffInhibit_ != 0);
    set(kLandingInhibit, landingInhibit_ != 0);
    // 0 stands for maximum here, not for off; a setting of 1 shows no autobrake memo.
    const int32_t autobrake = SimData::GetAutobrakeSetting();
    set(kAutobrakeLow, autobrake == 2);
    set(kAutobrakeMedium, autobrake == 3 || autobrake == 4);
    set(kAutobrakeMax, autobrake == 0);
    set(kAutobrakeHigh, autobrake == 5);
    // At most one of the two is active, since bleed hides the available memo. Without an APU
    // object both keep their last state.
    if (gApuSystem) {
        set(kApuAvailable, gApuSystem->IsAvailable() && !gApuSystem->IsBleedOn());
        set(kApuBleed, gApuSystem->IsBleedOn());
    }
    set(kLandingLights, SimData::GetTokenVar14() != 0);
    set(kStrobeOff, airborne && SimData::GetStrobeLights() == 0);
    set(kEngineAntiIce, engines.someAntiIce);
    set(kWingAntiIce, SimData::GetTokenVar905() != 0);
    set(kIgnition, engines.someAntiIce);
    memos_[kNoseWheelSteeringDisc].SetLevel(allEnginesOff_ != 0 ? EcamMessage::kMemo : EcamMessage::kCaution);
    set(kNoseWheelSteeringDisc,
        pushbackInProgress_ != 0 && gHydraulicSystem && gHydraulicSystem->GetPushbackType() == 0);
    set(kPtu, gHydraulicSystem && gHydraulicSystem->GetPtuState() != 0);
    // Uses the same 500 kg sum as the joint wing tank warning, so in flight the two appear
    // together.
    const double wingFuel = SimData::GetFuelLeftSumKg() + SimData::GetFuelRightSumKg();
    set(kLandAsap, airborne && (engines.someFire || wingFuel < kBothWingTanksLowKg));
    set(kGpwsFlap3, !EcamInputs::IsGpwsFlapModeOn());
}

// A switch at 0 is the fault. These records go through SetMessageActive, and so use the inhibits
// just renewed by EvaluateWarnings.
void AircraftSystems::EvaluateFlightControlFaults() {
    for (int i = 0; i < 3; ++i)
        SetMessageActive(warnings_[kPrim1Fault + i], primSwitch_[i] == 0 ? 1 : 0);
    SetMessageActive(warnings_[kSec1Fault], secSwitch_[0] == 0 ? 1 : 0);
    SetMessageActive(warnings_[kSec2Fault], secSwitch_[1] == 0 ? 1 : 0);
}

// Posts only differences between active and shown. The shown flag is not changed here: the display
// must update it, or the same record is posted again on the next call. Without a display nothing
// is lost, as the differences remain for a later call.
void AircraftSystems::PostMessages(EcamMessageSink* display) {
    if (!display) return;
    for (EcamMessage& record : warnings_) {
        if (record.IsActive() != 0 && record.IsShown() == 0)
            display->AddWarning(&record);
        else if (record.IsShown() != 0 && record.IsActive() == 0)
            display->RemoveWarning(&record);
    }
    for (EcamMessage& record : memos_) {
        if (record.IsActive() != 0 && record.IsShown() == 0)
            display->AddMemo(&record);
        else if (record.IsShown() != 0 && record.IsActive() == 0)
            display->RemoveMemo(&record);
    }
}

// Restores the initial values, which include an armed take-off memo.
void ResetEcamProcessStateForTesting() {
    gEcam = EcamProcessState{};
}
