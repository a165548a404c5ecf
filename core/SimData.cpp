#include "core/SimData.h"

#include "core/Host.h"
#include "platform/gauge/Gauge.h"

#include <array>

namespace {

// Pause detection: the simulation counts as paused while the last eight time readings are equal.
struct PauseDetector {
    std::array<double, 8> timeRing{};
    int index = 0;
    bool paused = false;

    void Sample(double simulationTime) {
        paused = true;
        for (size_t i = 1; i < timeRing.size(); ++i) {
            if (timeRing[i] != timeRing[i - 1]) {
                paused = false;
                break;
            }
        }
        timeRing[index] = simulationTime;
        index = (index + 1) % static_cast<int>(timeRing.size());
    }
};

struct ReaderState {
    TokenRecord simulationTimeToken{SimData::kSimulationTimeToken};
    double simulationTime = 0.0;
    PauseDetector pause;
    bool firstRun = true;
};

ReaderState gReader;

void ReadTime(ReaderState& s) {
    Host::RefreshToken(s.simulationTimeToken);
    s.simulationTime = s.simulationTimeToken.value.d;
}

void UpdateDerivedValues(ReaderState& s, bool first) {
    s.pause.Sample(s.simulationTime);
}

} // namespace

void ReadSimulatorState() {
    ReaderState& s = gReader;
    ReadTime(s);
    UpdateDerivedValues(s, s.firstRun);
    s.firstRun = false;
}

double SimData::GetFrameTime() {
    return gReader.simulationTime;
}

bool SimData::IsPaused() {
    return gReader.pause.paused;
}

double SimData::RefreshSimulationTimeToken() {
    Host::RefreshToken(gReader.simulationTimeToken);
    return gReader.simulationTimeToken.value.d;
}

void SimData::ResetForTesting() {
    gReader = ReaderState{};
}
