/*
 * Reads the simulation time from the host, works out from a history of readings whether the
 * simulation is paused, and serves both results through static getters. ReadSimulatorState drives
 * a run in a fixed order: the token is refreshed, its value is copied, and the copy goes to the
 * pause detector. This state sits in one file-local object, so GetFrameTime and IsPaused only
 * report what the last run left there. RefreshSimulationTimeToken shares the token record with the
 * run but leaves the copied time and the pause history alone. The other getters return fixed
 * values and do not touch that object.
 */
#include "core/SimData.h"

#include "core/Host.h"
#include "platform/gauge/Gauge.h"

#include <array>
#include <span>

namespace {

// Pause detection: the simulation counts as paused while the last eight time readings are equal.
struct PauseDetector {
    // Once the ring has wrapped, the slots are no longer in time order, which is harmless because
    // Sample only asks whether they are all equal. The initial zeros count as readings until eight
    // runs have overwritten them. If time stands at 5.0 from load, run 1 sees only zeros and
    // reports paused, runs 2 to 8 see a mix of 5.0 and 0 and report running, and run 9 sees eight
    // times 5.0 and reports paused again.
    std::array<double, 8> timeRing{};
    // The slot the next reading goes into, 0 to 7. Once eight readings are in, it is also the slot
    // of the oldest one.
    int index = 0;
    // False until the first Sample, so a query before any run reports not paused.
    bool paused = false;

    // Judges the history first and stores the new reading afterwards, so a reading counts only
    // from the following call. If time stops at 20.0, the eighth equal reading fills the ring and
    // the call after it is the first to report paused. On resuming, the call that brings 20.1
    // still finds eight equal values and reports paused; the next call finds the difference and
    // clears the flag. Storing before comparing would move both changes one call earlier and end
    // the paused result of the first run when its time is not zero.
    void Sample(double simulationTime) {
        paused = true;
        // Seven neighbour comparisons are enough: if each slot equals the one before it, all eight
        // are equal, so the last and first slots need no check of their own. The comparison is
        // exact, with no tolerance, so even the smallest advance in time counts as running.
        for (size_t i = 1; i < timeRing.size(); ++i) {
            if (timeRing[i] != timeRing[i - 1]) {
                paused = false;
                break;
            }
        }
        // Overwrites the oldest reading, which keeps the window at eight without moving the
        // others.
        timeRing[index] = simulationTime;
        // Wraps from 7 to 0, since (7 + 1) % 8 is 0. The cast keeps the arithmetic in int; without
        // it the unsigned size would turn the whole expression unsigned.
        index = (index + 1) % static_cast<int>(timeRing.size());
    }
};

// Everything a run changes lives here with a default initialiser, which is what lets
// ResetForTesting restore the load state with one assignment. A value kept outside this struct
// would survive that reset.
struct ReaderState {
    // The record carries the token id and receives the host's value at each refresh. A run and
    // RefreshSimulationTimeToken both write it, so it can be newer than simulationTime.
    TokenRecord simulationTimeToken{SimData::kSimulationTimeToken};
    // The time in seconds as of the last run, 0.0 before the first. It is a copy, so that a
    // refresh between runs cannot change what GetFrameTime returns in the middle of a frame.
    double simulationTime = 0.0;
    PauseDetector pause;
    bool firstRun = true;
};

// There is no lock around it, so runs, refreshes and getters must stay on the one gauge thread.
ReaderState gReader;

// Refreshes the token itself, so a run does not depend on an earlier call to
// RefreshSimulationTimeToken.
void ReadTime(ReaderState& s) {
    Host::RefreshToken(s.simulationTimeToken);
    s.simulationTime = s.simulationTimeToken.value.d;
}

// Works on the copied time, so ReadTime must have run before it in the same pass; otherwise the
// detector would be given the previous run's time a second time.
void UpdateDerivedValues(ReaderState& s, bool first) { s.pause.Sample(s.simulationTime); }

} // namespace

// Each call adds one reading to the pause history, so the history spans eight calls and not a
// fixed length of time. Calling it more than once within a frame would store the same time
// repeatedly and could report a pause while the simulation is running.
void ReadSimulatorState() {
    ReaderState& s = gReader;
    ReadTime(s);
    UpdateDerivedValues(s, s.firstRun);
    s.firstRun = false;
}

// Returns the copy and not the token's value, so all callers between two runs see the same time.
double SimData::GetFrameTime() { return gReader.simulationTime; }

// Returns the stored verdict without sampling, so asking repeatedly does not alter the history.
bool SimData::IsPaused() { return gReader.pause.paused; }

// Suppose the last run read 12.00 and the host is now at 12.05: this returns 12.05, while
// GetFrameTime stays at 12.00 until the next run. It takes no pause sample either, so it can be
// called several times per frame without filling the history with equal readings.
double SimData::RefreshSimulationTimeToken() {
    Host::RefreshToken(gReader.simulationTimeToken);
    return gReader.simulationTimeToken.value.d;
}

void SimData::ResetForTesting() { gReader = ReaderState{}; }

// Placeholders until the reader keeps these values.
double SimData::GetBankDegrees() { return 0.0; }
// The getters from here on read nothing from gReader, so neither a run nor ResetForTesting changes
// their results.
double SimData::GetBankRadians() { return 0.0; }
double SimData::GetPitchDegrees() { return 0.0; }
double SimData::GetAirspeedRaw() { return 0.0; }
double SimData::GetAltitude() { return 0.0; }
double SimData::GetHeadingDegrees() { return 0.0; }
double SimData::GetHeadingRadians() { return 0.0; }
double SimData::GetVerticalSpeed() { return 0.0; }
double SimData::GetGroundSpeedMps() { return 0.0; }
double SimData::GetGroundSpeed() { return 0.0; }
double SimData::GetSpeedKnots832() { return 0.0; }
double SimData::GetDisplayHeadingDegrees() { return 0.0; }
double SimData::GetDisplayHeadingRadians() { return 0.0; }
double SimData::GetDriftAngle() { return 0.0; }
double SimData::GetTrack() { return 0.0; }
double SimData::GetBaroSettingA() { return 0.0; }
double SimData::GetBaroSettingB() { return 0.0; }
double SimData::GetGroundElevation() { return 0.0; }
double SimData::GetMach() { return 0.0; }
double SimData::GetMaxOperatingSpeed() { return 0.0; }
double SimData::GetStoredMinimumSpeed() { return 0.0; }
double SimData::GetPredictedAirspeed() { return 0.0; }
double SimData::GetPredictedMach() { return 0.0; }
double SimData::GetHeightAboveGround() { return 0.0; }
double SimData::GetAircraftHeight() { return 0.0; }
double SimData::GetFlightPathAngle() { return 0.0; }
// The array is a function-local static, so the returned pointer stays valid after the call and is
// the same each time. Callers may read three elements, indices 0 to 2.
const double* SimData::GetPosition() { static const double zero[3]{}; return zero; }
double SimData::GetSlipBall() { return 0.0; }
double SimData::GetTrueAirspeed() { return 0.0; }
double SimData::GetElevatorTrimPercent() { return 0.0; }
double SimData::GetAileronDeflectionPercent() { return 0.0; }
double SimData::GetElevatorDeflectionPercent() { return 0.0; }
double SimData::GetTokenVar786() { return 0.0; }
double SimData::GetTokenVar349() { return 0.0; }
double SimData::GetTokenVar789() { return 0.0; }
double SimData::GetWindDirectionRadians() { return 0.0; }
double SimData::GetWindDirection() { return 0.0; }
double SimData::GetTokenVar341() { return 0.0; }
double SimData::GetNav1Course() { return 0.0; }
double SimData::GetTokenAngle550() { return 0.0; }
double SimData::GetTokenAngle59() { return 0.0; }
double SimData::GetTokenVar849() { return 0.0; }
double SimData::GetAdfRelativeBearing() { return 0.0; }
double SimData::GetAdfBearing() { return 0.0; }
double SimData::GetTokenVar850() { return 0.0; }
double SimData::GetTokenVar849B() { return 0.0; }
double SimData::GetTokenVar759() { return 0.0; }
double SimData::GetTokenVar333() { return 0.0; }
double SimData::GetTokenVar334() { return 0.0; }
double SimData::GetTokenVar332() { return 0.0; }
double SimData::GetTokenVar331() { return 0.0; }
double SimData::GetFlapHandle() { return 0.0; }
double SimData::GetTrailingEdgeFlapAngle() { return 0.0; }
double SimData::GetLeadingEdgeFlapAngle() { return 0.0; }
double SimData::GetTokenVar326() { return 0.0; }
double SimData::GetTokenVar327() { return 0.0; }
double SimData::GetTokenVar320() { return 0.0; }
double SimData::GetTokenVar321() { return 0.0; }
double SimData::GetApHeading() { return 0.0; }
double SimData::GetApMach() { return 0.0; }
double SimData::GetTokenVar794() { return 0.0; }
double SimData::GetTokenVar793() { return 0.0; }
double SimData::GetTokenVar835Scaled() { return 0.0; }
double SimData::GetApuRpm() { return 0.0; }
double SimData::GetApuEgt() { return 0.0; }
double SimData::GetYokeX() { return 0.0; }
double SimData::GetYokeY() { return 0.0; }
double SimData::GetRudderPedal() { return 0.0; }
double SimData::GetZeroFuelWeight() { return 0.0; }
double SimData::GetZeroFuelWeightKg() { return 0.0; }
double SimData::GetTotalWeight() { return 0.0; }
double SimData::GetTotalWeightKg() { return 0.0; }
double SimData::GetEmptyWeightKg() { return 0.0; }
double SimData::GetTokenVar351() { return 0.0; }
double SimData::GetTokenVar351Scaled() { return 0.0; }
double SimData::GetMagneticVariation() { return 0.0; }
double SimData::GetTimeSinceSlew() { return 0.0; }
double SimData::GetFuelTank123() { return 0.0; }
double SimData::GetFuelTank125() { return 0.0; }
double SimData::GetFuelTank129() { return 0.0; }
double SimData::GetFuelTank12B() { return 0.0; }
double SimData::GetFuelLeftSum() { return 0.0; }
double SimData::GetFuelRightSum() { return 0.0; }
double SimData::GetFuelTank121() { return 0.0; }
double SimData::GetFuelTank17F() { return 0.0; }
double SimData::GetTotalFuel() { return 0.0; }
double SimData::GetFuelLeftSumKg() { return 0.0; }
double SimData::GetFuelRightSumKg() { return 0.0; }
double SimData::GetFuelTank121Kg() { return 0.0; }
double SimData::GetTotalFuelKg() { return 0.0; }
int32_t SimData::GetAirspeedRounded() { return 0; }
int32_t SimData::GetPredictedAirspeedRounded() { return 0; }
int32_t SimData::GetAirspeedTrendRounded() { return 0; }
int32_t SimData::GetAltitudeInt() { return 0; }
int32_t SimData::GetHeightAboveGroundRounded() { return 0; }
int32_t SimData::GetVerticalSpeedInt() { return 0; }
int32_t SimData::IsOnGround() { return 0; }
int32_t SimData::IsParkingBrakeSet() { return 0; }
int32_t SimData::IsSpoilersArmed() { return 0; }
int32_t SimData::IsApYawDamper() { return 0; }
int32_t SimData::GetHeightAboveGroundFeetInt() { return 0; }
int32_t SimData::GetWindDirectionRounded() { return 0; }
int32_t SimData::GetWindSpeed() { return 0; }
int32_t SimData::GetTokenVar800Rounded() { return 0; }
int32_t SimData::GetTokenVar350Scaled() { return 0; }
int32_t SimData::GetUtcHour() { return 0; }
int32_t SimData::GetUtcMinute() { return 0; }
int32_t SimData::GetTimeOfDay() { return 0; }
int32_t SimData::GetTokenVar874() { return 0; }
int32_t SimData::GetTokenVar875() { return 0; }
int32_t SimData::GetTokenVar876() { return 0; }
int32_t SimData::GetTokenVar853() { return 0; }
int32_t SimData::GetTokenVar852() { return 0; }
int32_t SimData::GetTokenVar851() { return 0; }
int32_t SimData::GetTokenVar20() { return 0; }
int32_t SimData::GetEngineCount() { return 0; }
int32_t SimData::GetTokenVar381() { return 0; }
int32_t SimData::GetTokenVar378() { return 0; }
int32_t SimData::GetTokenVar288() { return 0; }
int32_t SimData::GetTokenVar364() { return 0; }
int32_t SimData::GetTokenVar740() { return 0; }
int32_t SimData::GetTokenVar341Int() { return 0; }
int32_t SimData::IsApEngaged() { return 0; }
int32_t SimData::GetTokenVar123() { return 0; }
int32_t SimData::GetApAltitude() { return 0; }
int32_t SimData::IsApAltitudeHold() { return 0; }
int32_t SimData::GetApAirspeed() { return 0; }
int32_t SimData::IsApAirspeedHold() { return 0; }
int32_t SimData::IsApMachHold() { return 0; }
int32_t SimData::IsApNavHold() { return 0; }
int32_t SimData::IsTokenVar848Set() { return 0; }
int32_t SimData::GetApVerticalSpeed() { return 0; }
int32_t SimData::IsApHeadingHold() { return 0; }
int32_t SimData::IsApGlideslopeHold() { return 0; }
int32_t SimData::IsApApproachHold() { return 0; }
int32_t SimData::IsApWingLeveler() { return 0; }
int32_t SimData::GetTokenVar792() { return 0; }
int32_t SimData::GetTokenVar836Degrees() { return 0; }
int32_t SimData::GetPanelLights() { return 0; }
int32_t SimData::GetTokenVar14() { return 0; }
int32_t SimData::GetTokenVar369() { return 0; }
int32_t SimData::GetTokenVar619() { return 0; }
int32_t SimData::GetStrobeLights() { return 0; }
int32_t SimData::GetTokenVar279() { return 0; }
int32_t SimData::GetTokenVar905() { return 0; }
int32_t SimData::GetProbeHeat() { return 0; }
int32_t SimData::IsAutoCoordination() { return 0; }
int32_t SimData::IsPushbackActive() { return 0; }
int32_t SimData::IsSlewActive() { return 0; }
// A string literal lives as long as the module, so the pointer is never null and the caller must
// not free it.
const char* SimData::GetTokenVar19() { return ""; }
int32_t SimData::GetAutobrakeSetting() { return 0; }
const char* SimData::GetTokenVar839() { return ""; }
void* SimData::GetHostWindow() { return nullptr; }
int32_t SimData::GetGearStateA() { return 0; }
int32_t SimData::GetGearStateB() { return 0; }
int32_t SimData::GetGearStateC() { return 0; }
bool SimData::IsTokenVar354One() { return false; }
bool SimData::IsTokenVar354Two() { return false; }
bool SimData::IsTokenVar354Three() { return false; }
bool SimData::IsGearRetracted() { return false; }
bool SimData::AreAllGearStatesTwo() { return false; }
bool SimData::IsTokenVar868Positive() { return false; }
bool SimData::IsExitOpen() { return false; }
bool SimData::IsTokenVar824Zero() { return false; }
bool SimData::IsNight() { return false; }
bool SimData::IsTwilight() { return false; }
bool SimData::IsTokenVar308Set() { return false; }
bool SimData::HasEngineOrExternalPower() { return false; }
bool SimData::IsGroundConditionMet() { return false; }
double SimData::GetEngineVar624(int engine) { return 0.0; }
double SimData::GetEngineVar624Scaled(int engine) { return 0.0; }
double SimData::GetEngineVar625(int engine) { return 0.0; }
double SimData::GetEngineVar630(int engine) { return 0.0; }
double SimData::GetEngineComputedEpr(int engine) { return 0.0; }
double SimData::GetEngineVar140(int engine) { return 0.0; }
double SimData::GetEngineEgt(int engine) { return 0.0; }
double SimData::GetEngineItt(int engine) { return 0.0; }
double SimData::GetEngineVar638(int engine) { return 0.0; }
double SimData::GetEngineVar638Kg(int engine) { return 0.0; }
double SimData::GetEngineOilTemperature(int engine) { return 0.0; }
double SimData::GetEngineOilPressure(int engine) { return 0.0; }
double SimData::GetEngineOilQuantity20(int engine) { return 0.0; }
double SimData::GetEngineOilQuantity(int engine) { return 0.0; }
double SimData::GetEngineHydraulicPressure(int engine) { return 0.0; }
double SimData::GetEngineHydraulicQuantity(int engine) { return 0.0; }
double SimData::GetEngineVar899Scaled(int engine) { return 0.0; }
double SimData::GetEngineVar634(int engine) { return 0.0; }
double SimData::GetEngineVar560(int engine) { return 0.0; }
int32_t SimData::GetEngineVar887(int engine) { return 0; }
int32_t SimData::GetEngineVar883(int engine) { return 0; }
double SimData::GetEngineVar641(int engine) { return 0.0; }
double SimData::GetEngineVibration(int engine) { return 0.0; }
int32_t SimData::IsEngineVar624AboveOne(int engine) { return 0; }
int32_t SimData::GetEngineVar131(int engine) { return 0; }
double SimData::GetEngineVar558(int engine) { return 0.0; }
int32_t SimData::GetEngineVar565(int engine) { return 0; }
double SimData::GetGeneratorLevel(int engine) { return 0.0; }
int32_t SimData::GetEngineVar895(int engine) { return 0; }
int32_t SimData::GetBrakeTemperature(int wheel) { return 0; }
int32_t SimData::CountRunningEngines() { return 0; }
int32_t SimData::GetNavCourse(int receiver) { return 0; }
double SimData::GetNavToken31(int receiver) { return 0.0; }
const char* SimData::GetNavToken47(int receiver) { return ""; }
int32_t SimData::GetNavToken49(int receiver) { return 0; }
int32_t SimData::GetNavToken46(int receiver) { return 0; }
const char* SimData::GetUtcTimeText() { return ""; }
const char* SimData::GetCom1FrequencyText() { return ""; }
const char* SimData::GetCom1StandbyFrequencyText() { return ""; }
const char* SimData::GetCom2FrequencyText() { return ""; }
const char* SimData::GetCom2StandbyFrequencyText() { return ""; }
const char* SimData::GetNav1FrequencyText() { return ""; }
const char* SimData::GetNav2FrequencyText() { return ""; }
const char* SimData::GetNav1StandbyFrequencyText() { return ""; }
const char* SimData::GetNav2StandbyFrequencyText() { return ""; }
const char* SimData::GetAdfFrequencyText() { return ""; }
const char* SimData::GetTransponderCodeText() { return ""; }
void SimData::SetAircraftHeight(double metres) {  }
void SimData::SetCabinFlagA(int32_t value) {  }
int32_t SimData::GetCabinFlagA() { return 0; }
void SimData::SetCabinFlagB(int32_t value) {  }
int32_t SimData::GetCabinFlagB() { return 0; }
void SimData::SetUserExperience(int32_t value) {  }
int32_t SimData::GetUserExperience() { return 0; }
void SimData::SetDebugSelector(int32_t value) {  }
int32_t SimData::GetDebugSelector() { return 0; }
void SimData::SetPredictionFactor(double factor) {  }
void SimData::SetLookAheadTime(double seconds) {  }
void SimData::SetEprBreakpoints(double n1Low, double n1High, double eprLow, double eprHigh) {  }
double SimData::InterpolateEpr(double n1) { return 0.0; }
int32_t SimData::EncodeFrequencyBcd(double mhz) { return 0; }
void SimData::SetRadioFrequencyA(double mhz) {  }
void SimData::SetRadioFrequencyB(double mhz) {  }
void SimData::SetAdfFrequency(double khz) {  }
void SimData::SetNavCourse(int receiver, int32_t course) {  }
void SimData::SendKeyEvent101A2(int32_t value) {  }
void SimData::StepAutobrakeTo(int32_t target) {  }
void SimData::SetBankLimit(float radians) {  }
// Empty braces give a span of size zero, so a range-for over it runs no iterations; callers must
// check the size before indexing.
std::span<const SimData::IndicatorBinding> SimData::IndicatorTable(IndicatorUnits units) { return {}; }
// For a pointer return type, empty braces mean null, so callers must test the result before using
// its getters.
const SimData::IndicatorBinding* SimData::FindIndicator(std::string_view units, std::string_view keyword) { return {}; }
