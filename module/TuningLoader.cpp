/*
 * Turns one section of a configuration text into a TuningParameters value and passes its groups to
 * the objects that use them. Reading starts from the structure's defaults and overwrites field by
 * field, so it needs none of the receivers. Loading stores the result for the process first and
 * then calls the setters of those receivers that exist at that moment; one created later has to
 * fetch the stored values itself.
 */
#include "module/TuningLoader.h"

#include "core/GlobalObjects.h"
#include "display/ConfigReaders.h"
#include "fmgc/Fmgc.h"
#include "systems/AutoflightComputer.h"
#include "systems/FlyByWire.h"
#include "systems/HighLiftSystem.h"
#include "systems/ThrustLeverSet.h"

#include <array>

namespace {

constexpr const char* kSection = "Orva_DATA";

// Replaced as a whole by each load and handed out by reference, so a holder of that reference sees
// the new values after a reload.
TuningParameters gLoaded;

class SectionReader {
public:
    explicit SectionReader(const std::string& path) : path_(path) {}

    // The field is both the fallback and the destination: its current value goes in as the default
    // and comes back when the key is missing.
    void Read(const char* key, double& value) const { value = ReadConfigDouble(path_, kSection, key, value); }
    void Read(const char* key, int& value) const { value = ReadConfigInt(path_, kSection, key, value); }
    // The file holds the opposite sign of the field. A default of -2 goes in as 2 and a missing
    // key brings it back as -2, while a 3 in the file becomes -3. Dropping either minus would flip
    // the default or the read value.
    void ReadNegated(const char* key, double& value) const {
        value = -ReadConfigDouble(path_, kSection, key, -value);
    }
    // A divisor or a count of steps: 0 or less would divide by zero, so it keeps the default.
    void ReadPositive(const char* key, double& value) const {
        value = ReadConfigPositiveDouble(path_, kSection, key, value);
    }
    void ReadPositive(const char* key, int& value) const {
        value = ReadConfigPositiveInt(path_, kSection, key, value);
    }
    // Text beyond the given length is cut off, the default included; shorter text passes whole,
    // since substr accepts a count past the end.
    void Read(const char* key, std::string& value, std::size_t longest) const {
        value = ReadConfigString(path_, kSection, key, value).substr(0, longest);
    }

private:
    // A reference, not a copy: the string must outlive the reader, as it does for the local one in
    // ReadTuningParameters.
    const std::string& path_;
};

void ReadFadecLoop(const SectionReader& in, const char* kind, FadecLoopTuning& loop) {
    // Both loops share one set of key endings: kind "Fixed" gives FADECFixedProportionalFactor,
    // "Variable" gives FADECVariableProportionalFactor.
    const std::string prefix = std::string("FADEC") + kind;
    in.Read((prefix + "ProportionalFactor").c_str(), loop.proportionalFactor);
    in.Read((prefix + "IntegralFactor").c_str(), loop.integralFactor);
    in.Read((prefix + "DerivativeFactor").c_str(), loop.derivativeFactor);
    in.Read((prefix + "ProportionalMax").c_str(), loop.proportionalMax);
    in.Read((prefix + "IntegralMax").c_str(), loop.integralMax);
    in.Read((prefix + "DerivativeMax").c_str(), loop.derivativeMax);
    in.Read((prefix + "VariationMax").c_str(), loop.variationMax);
}

} // namespace

TuningParameters ReadTuningParameters(const std::string& path) {
    const SectionReader in(path);
    TuningParameters t;

    AutothrustTuningKeys& a = t.autothrust;
    // Key strings have to match the configuration letter for letter, this spelling included. A
    // changed key raises no error; its field just stays at the default.
    in.Read("AcclerationFactor", a.accelerationFactor);
    in.Read("SpeedModePredictionFactor", a.speedModePredictionFactor);
    in.Read("VSModePredictionFactor", a.vsModePredictionFactor);
    in.Read("SpeedFactor", a.speedFactor);
    in.Read("MachFactor", a.machFactor);
    in.Read("N1Amplificator", a.n1Amplificator);
    in.Read("N1PredictionFactor", a.n1PredictionFactor);
    in.Read("N1DeltaMax", a.n1DeltaMax);
    in.Read("IdleN1", a.idleN1);
    in.Read("N1Tolerance", a.n1Tolerance);
    in.Read("N1Ratio", a.n1Ratio);
    in.Read("VSSpeedFactor", a.vsSpeedFactor);
    in.Read("VSMachFactor", a.vsMachFactor);
    in.Read("VSDownMin", a.vsDownMin);
    in.Read("VSDownMax", a.vsDownMax);
    in.Read("VSUpMin", a.vsUpMin);
    in.Read("VSUpMax", a.vsUpMax);
    in.Read("MaxReverse", a.maxReverse);

    ReadFadecLoop(in, "Fixed", t.fadec.fixed);
    ReadFadecLoop(in, "Variable", t.fadec.variable);

    FlyByWireLawTuning& law = t.flyByWireLaws;
    in.Read("BankFactor", law.bankFactor);
    in.ReadNegated("PitchFactor", law.pitchFactor);
    in.Read("LoadFactorCorrector", law.loadFactorCorrector);
    in.Read("TakeOffElevTrim", law.takeOffElevTrim);
    in.Read("AileronTolerance", law.aileronTolerance);
    in.Read("ElevatorTolerance", law.elevatorTolerance);
    in.ReadNegated("AlphaProtMaxTrim", law.alphaProtMaxTrim);
    in.Read("FakeFlareTrim", law.fakeFlareTrim);
    in.Read("FakeFlareStep", law.fakeFlareStep);

    FlyByWirePidTuning& pid = t.flyByWirePid;
    in.Read("FBWPitchProportionalFactor", pid.pitch.proportional);
    in.Read("FBWPitchIntegralFactor", pid.pitch.integral);
    in.Read("FBWPitchDerivativeFactor", pid.pitch.derivative);
    in.Read("FBWLoadFactorProportionalFactor", pid.loadFactor.proportional);
    in.Read("FBWLoadFactorIntegralFactor", pid.loadFactor.integral);
    in.Read("FBWLoadFactorDerivativeFactor", pid.loadFactor.derivative);
    in.Read("FBWPitchProportionalMax", pid.pitchMax.proportional);
    in.Read("FBWPitchIntegralMax", pid.pitchMax.integral);
    in.Read("FBWPitchDerivativeMax", pid.pitchMax.derivative);
    in.Read("FBWPitchTotalMax", pid.pitchMax.total);
    in.Read("FBWLoadFactorProportionalMax", pid.loadFactorMax.proportional);
    in.Read("FBWLoadFactorIntegralMax", pid.loadFactorMax.integral);
    in.Read("FBWLoadFactorDerivativeMax", pid.loadFactorMax.derivative);
    in.Read("FBWLoadFactorTotalMax", pid.loadFactorMax.total);
    in.Read("FBWCorrectorN1Min", pid.correctorN1Min);
    in.ReadPositive("FBWCorrectorN1Divider", pid.correctorN1Divider);

    in.Read("AltitudeCaptureDelta", t.autoflight.altitudeCaptureDelta);
    in.Read("AltitudeTolerance", t.autoflight.altitudeTolerance);
    in.Read("AutolandFlareVS", t.autoflight.autolandFlareVs);

    in.Read("SpoilerHalfPos", t.spoilers.halfPosition);
    in.ReadPositive("SpoilerNumberOfHandlePositions", t.spoilers.handlePositions);
    in.Read("SpoilerMinimumPosition", t.spoilers.minimumPosition);

    in.Read("V2Margin", t.aircraft.v2Margin);
    in.Read("AircraftType", t.aircraft.aircraftType, AircraftConfigTuning::kTypeMax);
    in.Read("EngineType", t.aircraft.engineType, AircraftConfigTuning::kTypeMax);
    return t;
}

namespace {

// Flattens both loops for a receiver that takes them by position: the fixed loop fills indexes 0
// to 6 and the variable loop 7 to 13, so index 7 is the variable proportional factor. A value left
// out would still compile, shifting those after it and leaving a 0 at the end.
std::array<double, 14> FadecGainList(const FadecTuning& fadec) {
    const auto& f = fadec.fixed;
    const auto& v = fadec.variable;
    return {f.proportionalFactor, f.integralFactor, f.derivativeFactor, f.proportionalMax, f.integralMax,
            f.derivativeMax,      f.variationMax,   v.proportionalFactor, v.integralFactor, v.derivativeFactor,
            v.proportionalMax,    v.integralMax,    v.derivativeMax,      v.variationMax};
}

} // namespace

// Each group goes to its object when that object exists, in the order the groups are read.
void LoadTuningParameters(const std::string& path) {
    // Assigning a freshly read value means a key removed since the last load returns to its
    // default instead of keeping the earlier setting.
    gLoaded = ReadTuningParameters(path);
    const TuningParameters& t = gLoaded;
    if (ThrustLeverSet* levers = gThrustLeverSet) {
        const AutothrustTuningKeys& a = t.autothrust;
        // The 18 arguments are matched by position, so two of the same type could be swapped
        // without a compile error.
        levers->SetAutothrustTuning(a.accelerationFactor, a.speedModePredictionFactor, a.vsModePredictionFactor,
                                    a.speedFactor, a.machFactor, a.n1Amplificator, a.n1PredictionFactor,
                                    a.n1DeltaMax, a.idleN1, a.n1Tolerance, a.n1Ratio, a.vsSpeedFactor,
                                    a.vsMachFactor, a.vsDownMin, a.vsDownMax, a.vsUpMin, a.vsUpMax, a.maxReverse);
        levers->SetFadecTuning(FadecGainList(t.fadec));
    }
    if (FlyByWire* fbw = gFlyByWire) {
        fbw->SetLawTuning(t.flyByWireLaws);
        fbw->SetPidTuning(t.flyByWirePid);
    }
    if (AutoflightComputer* afc = gAutoflightComputer)
        afc->SetTuning(t.autoflight.altitudeCaptureDelta, t.autoflight.altitudeTolerance,
                       t.autoflight.autolandFlareVs);
    // The minimum position comes before the number of handle positions here, unlike the order in
    // which they are read.
    if (HighLiftSystem* highLift = gHighLiftSystem)
        highLift->SetSpoilerTuning(t.spoilers.halfPosition, t.spoilers.minimumPosition, t.spoilers.handlePositions);
    if (Fmgc* fmgc = gFmgc)
        fmgc->SetAircraftConfig(t.aircraft.v2Margin, t.aircraft.aircraftType, t.aircraft.engineType);
}

const TuningParameters& GetLoadedTuningParameters() {
    return gLoaded;
}

// Restores the stored copy alone; objects that were already given values keep them.
void ResetTuningParametersForTesting() {
    gLoaded = TuningParameters{};
}
