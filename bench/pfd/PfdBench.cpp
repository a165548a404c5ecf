// One full draw of the primary flight display at its panel size, with the project's configuration: on
// an ILS approach with LS shown, so that every group draws (tapes, annunciator, heading with its
// symbols, ILS scales and identification, marker, radio height, info fields, lower strip).
#include "display/pfd/PrimaryFlightDisplayGauge.h"
#include "systems/EcamMessage.h"
#include "platform/profile/Profile.h"
#include "tests/display/DisplayHost.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

// Times repeated redraws of a primary flight display whose data sources are overridden with
// constants, so that each draw works on the same picture. The overrides fill the inherited flight
// and systems records and hand out a shared block owned by the gauge itself. The benchmark
// function loads the configuration from memory, opens the gauge, lets it process its events and
// draws once before the timing starts.
class BenchPfd : public PrimaryFlightDisplayGauge {
public:
    void ReadFlightData() override {
        flight_.pitch = -10;
        flight_.bank = 30;
        flight_.onGround = false;
        flight_.flightDirectorOn = true;
        flight_.flightDirectorPitch = -12;
        flight_.simulationTime = 1000;
        flight_.airspeed = 259.5;
        flight_.maxOperatingSpeed = 340;
        flight_.apAirspeed = 270;
        flight_.speedTrend = 6;
        flight_.altitude = 12345;
        // The integer altitude is given beside the real one, as is the vertical speed below: this
        // override does not call the base class's read, so nothing here derives one from the
        // other.
        flight_.altitudeInt = 12345;
        flight_.heightAboveGround = 11000;
        flight_.verticalSpeed = 1500;
        flight_.verticalSpeedInt = 1500;
        flight_.apAltitude = 15000;
        flight_.heading = 265;
        flight_.apHeading = 263;
        flight_.navCourse = 263;
        flight_.nav1Signal = flight_.localizerSignal = flight_.glideSlopeSignal = true;
        flight_.nav1Ident = "IFRA";
        flight_.nav1Frequency = "110.30";
        flight_.nav1CodeFlags = 0x80;
        flight_.nav1Dme = 6.2;
        flight_.localizerDeviation = 0.15;
        flight_.glideSlopeDeviation = 0.5;
        flight_.outerMarker = true;
        flight_.radioHeight = 2200;
        flight_.apGlideslopeHold = flight_.apApproachHold = true;
    }
    SharedCockpitBlock* SharedBlock() override { return &block_; }
    void ReadSystems() override {
        systems_.radioHeightRounded = 2000;
        systems_.autoflightPresent = systems_.thrustLeversPresent = true;
        systems_.allEnginesOff = false;
        systems_.athrState = 2;
        systems_.highestLeverZone = 3;
        // The four levers agree with the highest zone given above; a change to one has to keep 3
        // as their maximum or change that field too.
        systems_.leverZones[0] = systems_.leverZones[1] = systems_.leverZones[2] = systems_.leverZones[3] = 3;
        systems_.thrustMode = 3;
        systems_.verticalMode = 6;
        systems_.lateralMode = 5;
        systems_.userExperience = 0;
        systems_.driftAngle = 3;
        systems_.selectedAltitude = 3000;
        systems_.decisionHeight = 200;
        systems_.flapHandleDetent = 3;
        systems_.anySurfaceExtended = true;
        systems_.leadingEdgeFlaps = 20;
        systems_.trailingEdgeFlaps = 12;
        systems_.maxSpeed = 200;
        systems_.grossWeight = 272160;
        systems_.warningDisplayPresent = true;
        systems_.memoCount = 3;
        // The record holds pointers only. The messages are members of this object, so they live as
        // long as the gauge that draws them.
        for (int i = 0; i < 3; ++i)
            systems_.memos[i] = &memos_[i];
        const double flaps[6] = {0, 0, 10, 15, 20, 35}, slats[6] = {0, 18, 18, 22, 22, 27};
        // Entry 3, the number also given as the handle detent, is flaps 15 and slats 22. The
        // surface positions above, 12 and 20, lie between entries 2 and 3, so the surfaces stand
        // short of the listed position.
        for (int i = 0; i < 6; ++i)
            systems_.flapPositions[i] = flaps[i], systems_.slatPositions[i] = slats[i];
    }
    bool IsPowered() override { return true; }

private:
    // The braces zero the whole block first, so brightness and LS have to be switched on here;
    // left alone, both would stay at 0.
    SharedCockpitBlock block_ = [] {
        SharedCockpitBlock b{};
        b.PfdBrightness = 1.0f;
        b.LsShown = 1;
        return b;
    }();
    EcamMessage memos_[3] = {{L"LDG INHIBIT", EcamMessage::kInhibitionMemo},
                             {L"PARK BRK", EcamMessage::kMemo},
                             {L"STROBE LT OFF", EcamMessage::kMemo}};
};

void BM_PrimaryFlightDisplayDraw(benchmark::State& state) {
    InstallFakeEnvironment();
    gEnv.visibleWindows.insert(WINDOW_MAIN);
    std::ifstream in(std::string(ORVA_SOURCE_DIR) + "/data/config/Orva.ini");
    std::stringstream text;
    text << in.rdbuf();
    plat::ini::SetMemoryFile("bench-pfd.ini", text.str());
    // Declared before the gauge and therefore destroyed after it, so the header passed to OnOpen
    // and Redraw outlives the display.
    PlacedCopy copy(360, 504);
    BenchPfd pfd;
    pfd.LoadConfig("bench-pfd.ini");
    pfd.OnOpen(&copy.header);
    pfd.ProcessEvents();
    pfd.Redraw(&copy.header);
    for (auto _ : state)
        pfd.Redraw(&copy.header);
    plat::ini::RemoveMemoryFile("bench-pfd.ini");
    RemoveFakeEnvironment();
}
BENCHMARK(BM_PrimaryFlightDisplayDraw)->Unit(benchmark::kMicrosecond);

} // namespace
