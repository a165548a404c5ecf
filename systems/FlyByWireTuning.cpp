// The configuration file's tuning of the laws; apart from the laws, as the tuning header and the
// thrust levers' header each define the autothrust's tuning record.
#include "core/TuningParameters.h"
#include "systems/FlyByWire.h"

void FlyByWire::SetLawTuning(const FlyByWireLawTuning& t) {
    takeOffElevTrim = t.takeOffElevTrim;
    bankFactor = t.bankFactor;
    pitchFactor = t.pitchFactor;
    loadFactorCorrector = t.loadFactorCorrector;
    aileronTolerance = t.aileronTolerance;
    elevatorTolerance = t.elevatorTolerance;
    alphaProtElevatorFloor = t.alphaProtMaxTrim;
    fakeFlareTrim = t.fakeFlareTrim;
    fakeFlareStep = t.fakeFlareStep;
}

void FlyByWire::SetPidTuning(const FlyByWirePidTuning& t) {
    pitchGains = {t.pitch.proportional, t.pitch.integral, t.pitch.derivative};
    pitchMax = {t.pitchMax.proportional, t.pitchMax.integral, t.pitchMax.derivative, t.pitchMax.total};
    loadFactorGains = {t.loadFactor.proportional, t.loadFactor.integral, t.loadFactor.derivative};
    loadFactorMax = {t.loadFactorMax.proportional, t.loadFactorMax.integral, t.loadFactorMax.derivative,
                     t.loadFactorMax.total};
    correctorN1Min = t.correctorN1Min;
    // A divider of 0 would make the corrector infinite: keep the one before.
    if (t.correctorN1Divider > 0.0) correctorN1Divider = t.correctorN1Divider;
}
