// The simulator's landing gear and parking brake as the pedestal's handles drive them
// (host/LandingGearKeyEffects.cpp).
#pragma once

namespace simhost {

class Host;
class KeyEffects;

constexpr double GEAR_TRAVEL_SECONDS = 10.0; // from up to down and locked, or back

void AddLandingGearKeyEffects(KeyEffects& effects);

// Moves the three legs toward the handle's position; once per frame.
void StepLandingGear(Host& host, double seconds);

} // namespace simhost
