/*
 * Keeps the recorded winds and the MCDU's part of a saved flight on disk and brings them back. The
 * winds go key by key straight into their own file, while SaveState sets its keys on one StateFile
 * and commits once at the end. LoadState restores the names and altitudes from the file, then
 * works out from the FMGC and its active plan which page lines count as entered. The speeds, fuel,
 * minimums and plan must therefore be back in the FMGC before LoadState runs.
 */
#include "mcdu/McduState.h"

#include "core/GlobalObjects.h"
#include "core/Preferences.h"
#include "core/TextUtils.h"
#include "display/BoundedText.h"
#include "fmgc/FlightPlan.h"
#include "fmgc/Fmgc.h"
#include "fmgc/StateFile.h"
#include "mcdu/McduDisplay.h"

#include "platform/profile/Profile.h"

#include <string>

namespace {

constexpr const char* kSection = "MCDU";
constexpr int kLevels = 4;

std::string WindsPath() {
    return Preferences::GetFmgcFolder() + "\\winds.rec";
}
// Level 2 of "WindDirection" has the key "WindDirection.2"; writer and reader both build their
// keys here, so they stay in step.
std::string LevelKey(const char* name, int level) {
    return std::string(name) + "." + std::to_string(level);
}

} // namespace

// A level outside 0 to 3 is ignored. The file has one cruise altitude for all levels, overwritten
// by each record and 0 when there is no FMGC.
void RecordWind(int level, std::int32_t direction, std::int32_t speed) {
    if (level < 0 || level >= kLevels) return;
    const std::string path = WindsPath();
    const int cruise = gFmgc ? gFmgc->GetCruiseAltitude() : 0;
    plat::ini::WriteString(path, kSection, "CRZ", plat::ini::FormatInt(cruise));
    plat::ini::WriteString(path, kSection, LevelKey("WindDirection", level), plat::ini::FormatInt(direction));
    plat::ini::WriteString(path, kSection, LevelKey("WindVelocity", level), plat::ini::FormatInt(speed));
}

int ReadRecordedWind(int level, std::int32_t wind[2]) {
    if (level < 0 || level >= kLevels) return 0;
    const std::string path = WindsPath();
    const int direction = ReadIniIntOrSentinel(path, kSection, LevelKey("WindDirection", level));
    // The direction decides whether the level was recorded. The sentinel is needed because 0 is a
    // real direction and can't stand for a missing one.
    if (direction == kIniMissingInt) return 0;
    const int speed = ReadIniIntOrSentinel(path, kSection, LevelKey("WindVelocity", level));
    wind[0] = direction;
    wind[1] = speed == kIniMissingInt ? 0 : speed;
    return 1;
}

int ReadRecordedCruiseLevel() {
    const int cruise = ReadIniIntOrSentinel(WindsPath(), kSection, "CRZ");
    return cruise == kIniMissingInt ? 0 : cruise;
}

// --- The MCDU's part of the flight state file ----------------------------------------------------

namespace {

constexpr const char* kFmgcSection = "FMGC";
constexpr int kStandardTransitionAltitude = 18000;

} // namespace

// Without an FMGC only the two names are written. An empty path writes nothing.
void McduDisplay::SaveState(const std::string& path) {
    if (path.empty())
        return;
    StateFile file(path);
    file.Set(kSection, "CoRte", ToNarrowText(coRouteName_));
    file.Set(kSection, "FlightNumber", ToNarrowText(flightNumber_));
    if (gFmgc) {
        const Fmgc& f = *gFmgc;
        file.SetInt(kFmgcSection, "ReductionAltitude", f.GetReductionAltitude());
        file.SetInt(kFmgcSection, "ReductionAltitudeGenerated", reductionAltitudeGenerated_);
        file.SetInt(kFmgcSection, "AccelerationAltitude", f.GetAccelerationAltitude());
        file.SetInt(kFmgcSection, "AccelerationAltitudeGenerated", accelerationAltitudeGenerated_);
        file.SetInt(kFmgcSection, "TransitionAltitude", f.GetTransitionAltitude());
        // This flag has no member of its own: it is 1 unless the transition altitude line of PERF
        // TAKE OFF is marked as entered.
        file.SetInt(kFmgcSection, "TransitionAltitudeGenerated", Page(McduPageId::PerfTakeOff).entered[mcdu::L(4)] ? 0 : 1);
    }
    file.Commit();
}

// A missing or empty name leaves the present one and its entered mark alone. Without an FMGC the
// work ends after the names.
void McduDisplay::LoadState(const std::string& path) {
    using mcdu::L;
    using mcdu::R;
    const std::wstring coRoute = ToWideText(ReadIniStringOrEmpty(path, kSection, "CoRte"));
    McduPage& initA = Page(McduPageId::InitA);
    if (!coRoute.empty()) {
        SetCoRouteName(coRoute);
        initA.entered[L(1)] = 1;
    }
    const std::wstring flightNumber = ToWideText(ReadIniStringOrEmpty(path, kSection, "FlightNumber"));
    if (!flightNumber.empty()) {
        SetFlightNumber(flightNumber);
        initA.entered[L(3)] = 1;
    }
    if (!gFmgc)
        return;
    Fmgc& f = *gFmgc;
    // A missing flag counts as generated, so only a stored 0 marks an altitude as not generated.
    const auto generated = [&](const char* key) {
        const int value = ReadIniIntOrSentinel(path, kFmgcSection, key);
        return value == kIniMissingInt || value != 0;
    };
    // A missing altitude (the sentinel) gives the default reduction altitude.
    f.SetReductionAltitude(ReadIniIntOrSentinel(path, kFmgcSection, "ReductionAltitude"));
    f.SetAccelerationAltitude(ReadIniIntOrSentinel(path, kFmgcSection, "AccelerationAltitude"));
    SetAltitudesGenerated(generated("ReductionAltitudeGenerated"), generated("AccelerationAltitudeGenerated"));
    const int transition = ReadIniIntOrSentinel(path, kFmgcSection, "TransitionAltitude");
    // The default set here is the same value the entered test for PERF TAKE OFF L(4) excludes, so
    // a missing altitude isn't shown as an entry.
    f.SetTransitionAltitude(transition == kIniMissingInt ? kStandardTransitionAltitude : transition);

    McduPage& takeOff = Page(McduPageId::PerfTakeOff);
    // These marks aren't stored in the file. A value above zero in the FMGC is taken as entered.
    takeOff.entered[L(1)] = f.GetV1() > 0;
    takeOff.entered[L(2)] = f.GetVr() > 0;
    takeOff.entered[L(3)] = f.GetV2() > 0;
    takeOff.entered[L(4)] = f.GetTransitionAltitude() > 0 && f.GetTransitionAltitude() != kStandardTransitionAltitude;
    takeOff.entered[R(4)] = f.GetFlexTemp() > 0;
    if (f.GetBlockFuel() > 0.0) {
        McduPage& initB = Page(McduPageId::InitB);
        // The mark alone is not enough: the label and the handler are set too, so that the line
        // works as the block fuel line at once.
        initB.entered[R(2)] = 1;
        CopyBounded(initB.labelText[R(2)], L"BLOCK");
        initB.handlers[R(2)] = &McduDisplay::OnInitBBlock;
    }
    McduPage& approach = Page(McduPageId::PerfAppr);
    approach.entered[R(2)] = f.GetMinimumDescentAltitude() > 0;
    approach.entered[R(3)] = f.GetDecisionHeight() > 0;

    FlightPlan& plan = *f.GetActivePlan();
    // INIT A's cruise line with the restored plan's level.
    if (plan.GetCruiseAltitude() > 0)
        SetCruiseIsaTemp(plan.GetCruiseAltitude());
    const FlightPlanWaypoint* departure = plan.GetDepartureWaypoint();
    // INIT A is filled only from a plan with both ends, whose arrival lies beyond record 0.
    if (plan.GetArrivalIndex() > 0 && departure && plan.GetArrivalWaypoint()) {
        FillInitAFromActivePlan();
        initA.entered[R(3)] = f.GetIrsAlignmentState() == IrsOff ? 1 : 0;
        // With a plan already present the company route is no longer required, so the line changes
        // from mandatory to a bracket field.
        initA.mandatory[L(1)] = 0;
        initA.bracketField[L(1)] = 1;
        // The default lies 1500 above the departure's altitude: 433 gives 1933.
        f.SetDefaultReductionAltitude(int(departure->altitude) + 1500);
    }
    // A display without power stays dark: forced on, it would fade out as a power loss and empty the
    // plans just restored.
    if (f.GetIrsAlignmentState() == IrsAligned && IsPowered())
        SetPoweredOn();
}
