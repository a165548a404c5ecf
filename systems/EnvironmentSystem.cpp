/*
 * Advances a simple cabin and ground-supply model by one step per Update call. Pressurisation is
 * recomputed from the current altitude, whereas zone and IDG temperatures creep from their
 * previous values, so their speed depends on how often Update runs. Ground power depends on a
 * parked timer held outside the object and therefore shared by all instances.
 */
#include "systems/EnvironmentSystem.h"

#include "core/GlobalObjects.h"
#include "core/Preferences.h"
#include "core/SimData.h"
#include "systems/AircraftSystems.h"

#include <algorithm>

namespace {

// Simulation time the aircraft was first seen parked; 0.0 while not parked.
double gGroundPowerTimer = 0.0;

// At 39000 ft the product is about 8000 ft, just reaching the cap; the pressure factor there gives
// 8.2 psi.
constexpr double kCabinAltitudeRatio = 0.20513;
constexpr double kMaxCabinAltitude = 8000.0;
constexpr double kDifferentialPressurePerFoot = 0.00021025641025641022;
constexpr double kGroundPowerDelay = 60.0;
constexpr float kZoneRatePerFrame = 0.005f;

bool AreAllEnginesOff() { return gAircraftSystems && gAircraftSystems->AreAllEnginesOff(); }

} // namespace

EnvironmentSystem::EnvironmentSystem()
    : irsAlignmentTime_(Preferences::GetIrsAlignmentTime()), pushbackType_(Preferences::GetPushbackType()) {}

void EnvironmentSystem::Update() {
    UpdatePressurisation();
    UpdateGroundPower();
    UpdateZones();
    UpdateIdgTemperatures();
}

void EnvironmentSystem::UpdatePressurisation() {
    // With the gear not retracted the cabin simply follows the aircraft, so there is no pressure
    // difference.
    if (!SimData::IsGearRetracted()) {
        cabinAltitude_ = SimData::GetAltitude();
        cabinVerticalSpeed_ = SimData::GetVerticalSpeed();
        differentialPressure_ = 0.0;
        return;
    }
    const double altitude = SimData::GetAltitude();
    cabinAltitude_ = std::min(altitude * kCabinAltitudeRatio, kMaxCabinAltitude);
    cabinVerticalSpeed_ = SimData::GetVerticalSpeed() * kCabinAltitudeRatio;
    differentialPressure_ = altitude * kDifferentialPressurePerFoot;
}

void EnvironmentSystem::UpdateGroundPower() {
    const bool allOff = AreAllEnginesOff();
    const double speed = SimData::GetGroundSpeedMps();
    const double now = SimData::GetFrameTime();
    // The timer starts only from 0.0, so staying parked does not restart it. Started at 100, it
    // makes power available once the time exceeds 160.
    if (allOff && speed < 1.0 && SimData::IsParkingBrakeSet() != 0 && gGroundPowerTimer == 0.0)
        gGroundPowerTimer = now;
    if (gGroundPowerTimer != 0.0 && now - gGroundPowerTimer > kGroundPowerDelay) gpuAvailable_ = 1;
    // The ground power unit goes with a pushback, a taxi or an engine start.
    if (SimData::IsPushbackActive() != 0 || speed > 1.0 || !allOff) {
        gpuAvailable_ = 0;
        if (gAircraftSystems) gAircraftSystems->SetGpuEnergy(0);
        gGroundPowerTimer = 0.0;
    }
}

void EnvironmentSystem::UpdateZones() {
    const bool conditioned = gAircraftSystems && gAircraftSystems->GetHotAir1Switch() != 0;
    const float outside = static_cast<float>(SimData::GetTokenVar341());
    for (ZoneTemperature& zone : zones_) {
        const float goal = conditioned ? zone.target : outside;
        // The step is fixed, so one degree takes about 200 updates. There is no dead band: at the
        // goal the value keeps moving within about a step of it.
        zone.temperature += goal > zone.temperature ? kZoneRatePerFrame : -kZoneRatePerFrame;
    }
}

void EnvironmentSystem::UpdateIdgTemperatures() {
    const double outside = SimData::GetTokenVar341();
    const int engines = SimData::GetEngineCount();
    for (int engine = 0; engine < engines; ++engine) {
        const double target = 1.6 * SimData::GetEngineVar625(engine);
        double& t = idgTemperature_[engine];
        // Warming closes 1% of the gap per update, but a value above the target drops to it at
        // once. With 15 outside and a reading of 60, the target is 96 and 15 becomes 15.81.
        t = std::min(t + (target - t) * 0.01, target);
        // The outside temperature is the floor, which also lifts the initial 0.0 in warmer air.
        if (t <= outside) t = outside;
    }
}

double EnvironmentSystem::GetIdgTemperature(int engine) const {
    return engine >= 0 && engine < 4 ? idgTemperature_[engine] : 0.0;
}

void ResetEnvironmentProcessStateForTesting() { gGroundPowerTimer = 0.0; }
