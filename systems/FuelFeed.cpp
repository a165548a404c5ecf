/*
 * Turns the pump switches and the tank contents into a tank selection code and sends it to the
 * simulator as key events. A switch change recomputes the code at once; Update repeats this about
 * once a second, may draw a feed fault, and then replaces the code with one that leaves out the
 * faulted side. The same step adds each engine's flow to its fuel used. The selection clock and
 * the fault altitude belong to the process and outlast a FuelFeed object, while faults and fuel
 * totals belong to the object.
 */
#include "systems/FuelFeed.h"

#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/Random.h"
#include "systems/SystemsPeers.h"

#include <algorithm>

namespace {

constexpr double kSelectionInterval = 1.0; // seconds of simulation time
constexpr double kCruiseEventBase = 28000.0;
constexpr double kCruiseEventSpread = 4000.0;
constexpr double kFaultDraw = 0.97 * 32767.0;
// Pump switch indexes of the main pumps of engines 1 to 4.
constexpr std::array<int, 4> kEngineMainPump{0, 3, 1, 4};

struct ProcessState {
    bool firstRun = true;
    double cruiseEventAltitude = 0.0;
    double lastSelectionTime = 0.0;
};

ProcessState gProcess;

void Send(int32_t event, int32_t value) {
    Host::SendKeyEvent(event, static_cast<uint32_t>(value));
}

} // namespace

void ResetFuelFeedProcessStateForTesting() {
    gProcess = ProcessState{};
}

FuelFeed* CreateFuelFeed() {
    return new FuelFeed();
}

// Starting from the present frame time keeps the first Update from charging the engines with all
// the simulation time before the object existed.
FuelFeed::FuelFeed() : lastUpdateTime_(SimData::GetFrameTime()) {}

// The index is not checked: callers must pass 0 to 5.
void FuelFeed::SetPump(int index, int32_t on) {
    pumps_[index] = on;
    RecomputeTankSelection(true);
}

int32_t FuelFeed::GetEngineMainPump(int n) const {
    return n >= 1 && n <= 4 ? pumps_[kEngineMainPump[n - 1]] : 0;
}

void FuelFeed::SetEngineMainPump(int n, int32_t on) {
    if (n >= 1 && n <= 4) SetPump(kEngineMainPump[n - 1], on);
}

int32_t FuelFeed::GetStandbyPump(int n) const {
    return n >= 1 && n <= 4 ? standbyPumps_[n - 1] : 0;
}

void FuelFeed::SetStandbyPump(int n, int32_t on) {
    if (n >= 1 && n <= 4) standbyPumps_[n - 1] = on;
}

// One pump off is enough, and the level is compared with 0, not kLowLevel: 5 pounds in the left
// tank with pump 4 off gives true.
bool FuelFeed::HasUnfedTank() const {
    const auto both = [this](int a, int b) { return pumps_[a] != 0 && pumps_[b] != 0; };
    return (SimData::GetFuelTank123() > 0.0 && !both(0, 3)) || (SimData::GetFuelTank121() > 0.0 && !both(2, 5)) ||
           (SimData::GetFuelTank129() > 0.0 && !both(1, 4));
}

double FuelFeed::GetFuelUsed(int engine) const {
    return engine >= 0 && engine < SimData::kEngines ? fuelUsed_[engine] : 0.0;
}

void FuelFeed::ResetFuelUsed() {
    const int engines = std::clamp(SimData::GetEngineCount(), 0, SimData::kEngines);
    for (int e = 0; e < engines; ++e) fuelUsed_[e] = 0.0;
}

// Update tests selectionCode_ for faults, so a selection sent without passing through here would
// escape that test.
void FuelFeed::SendTankSelection(int32_t code) {
    selectionCode_ = code;
    Send(kEventFuelSelector, code);
    Send(kEventFuelSelectorSecond, code);
    if (SimData::IsTokenVar308Set()) Send(kEventFuelSelectorExtra, 0);
}

// Centre fuel goes first, then both wings, then one. A single pumped wing below 22 pounds is
// replaced by the other and marked low: right pumps alone with 10 pounds there give kSelectLeft.
// With both wings pumped no level is tested.
int32_t FuelFeed::ChooseSelection() {
    const bool left = pumps_[0] != 0 || pumps_[3] != 0;
    const bool centre = pumps_[2] != 0 || pumps_[5] != 0;
    const bool right = pumps_[1] != 0 || pumps_[4] != 0;
    const bool leftFuel = SimData::GetFuelLeftSum() >= kLowLevel;
    const bool rightFuel = SimData::GetFuelRightSum() >= kLowLevel;
    const bool secondCentreFuel = SimData::GetFuelTank17F() >= kLowLevel;
    const bool centreFuel = SimData::GetFuelTank121() >= kLowLevel || secondCentreFuel;
    const int32_t centres = secondCentreFuel ? kSelectCentres : kSelectCentre;
    const auto low = [this](int32_t code) {
        lowLevelSelection_ = 1;
        return code;
    };

    if (centre && centreFuel) return centres;
    if (left && right) return kSelectBoth;
    if (left) return leftFuel ? kSelectLeft : low(kSelectRight);
    if (right) return rightFuel ? kSelectRight : low(kSelectLeft);
    return low(kSelectBoth);
}

void FuelFeed::RecomputeTankSelection(bool notify) {
    // ChooseSelection only ever sets this flag, so it has to be cleared first.
    lowLevelSelection_ = 0;
    SendTankSelection(ChooseSelection());
    if (notify) SystemsPeers::NoteFuelSelection();
}

void FuelFeed::Update() {
    ProcessState& p = gProcess;
    if (p.firstRun) {
        p.firstRun = false;
        // A draw of 0 gives 28000 ft and one of 32767 gives 32000 ft; the value then holds for the
        // whole process.
        p.cruiseEventAltitude = NextRandom() / 32767.0 * kCruiseEventSpread + kCruiseEventBase;
    }
    const double now = SimData::GetFrameTime();
    if (now - p.lastSelectionTime > kSelectionInterval) {
        p.lastSelectionTime = now;
        RecomputeTankSelection(false);
        if (SimData::GetAltitude() > p.cruiseEventAltitude && lowLevelSelection_) {
            // The draws are separate, so both sides can fail in the same second. Nothing in the
            // class clears a fault again.
            if (NextRandom() > kFaultDraw) leftFeedFault_ = 1;
            if (NextRandom() > kFaultDraw) rightFeedFault_ = 1;
        }
        // Works on the code just sent: kSelectBoth with only a left fault is followed by
        // kSelectRight. Centre selections pass unchanged.
        if (selectionCode_ == kSelectLeft && leftFeedFault_)
            SendTankSelection(kSelectNone);
        else if (selectionCode_ == kSelectRight && rightFeedFault_)
            SendTankSelection(kSelectNone);
        else if (selectionCode_ == kSelectBoth && (leftFeedFault_ || rightFeedFault_))
            SendTankSelection(leftFeedFault_ && rightFeedFault_ ? kSelectNone
                              : leftFeedFault_                  ? kSelectRight
                                                                : kSelectLeft);
    }

    // A reload or slew can set the clock back; fuel once used is never given back.
    const double elapsed = now - lastUpdateTime_;
    if (elapsed > 0.0) {
        const int engines = std::clamp(SimData::GetEngineCount(), 0, SimData::kEngines);
        // Flow is per hour and elapsed is in seconds: a flow of 3600 over 0.5 s adds 0.5.
        for (int e = 0; e < engines; ++e) fuelUsed_[e] += elapsed * SimData::GetEngineVar638(e) / 3600.0;
    }
    lastUpdateTime_ = now;
}
