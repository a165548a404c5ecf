/*
 * Gathers the weights, air data, wind and flap state on which the performance calculations rest
 * into one struct. A test can install a fixed set of inputs, which then replaces every live
 * reading.
 */
#include "fmgc/PerformanceInputs.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "fmgc/Fmgc.h"
#include "systems/HighLiftSystem.h"

namespace {
// Not owned: the test's struct must stay alive until the pointer is replaced or cleared with null,
// which brings back the live readings.
const PerformanceInputs* gTestInputs = nullptr;
} // namespace

void SetPerformanceInputsForTesting(const PerformanceInputs* inputs) {
    gTestInputs = inputs;
}

PerformanceInputs ReadPerformanceInputs() {
    // Tested before anything else, so a test run touches neither the simulator nor the global
    // objects; the caller gets a copy.
    if (gTestInputs) return *gTestInputs;
    PerformanceInputs in;
    in.totalWeightKg = SimData::GetTotalWeightKg();
    in.totalWeightLb = SimData::GetTotalWeight();
    in.emptyWeightKg = SimData::GetEmptyWeightKg();
    in.altitude = SimData::GetAltitude();
    in.airspeed = SimData::GetAirspeedRaw();
    in.mach = SimData::GetMach();
    in.maxOperatingSpeed = SimData::GetMaxOperatingSpeed();
    in.outsideTemperature = SimData::GetTokenVar341();
    in.headingRadians = SimData::GetHeadingRadians();
    in.windDirectionRadians = SimData::GetWindDirectionRadians();
    in.windSpeed = SimData::GetWindSpeed();
    in.engineCount = SimData::GetEngineCount();
    in.gearUp = SimData::AreAllGearStatesZero();
    // The flap values and all six handle values come from one object, so they are either all read
    // or all left at their initial values.
    if (HighLiftSystem* highLift = gHighLiftSystem) {
        in.flapHandleDetent = highLift->GetFlapHandleDetent();
        in.flapConfiguration = highLift->GetFlapConfiguration();
        in.flapDeflection = highLift->GetFlapDeflection();
        for (int i = 0; i < 6; ++i)
            in.handleValues[i] = highLift->GetSlatHandleValue(i);
    }
    if (gFmgc) in.fmsPhase = gFmgc->GetFmsPhase();
    return in;
}
