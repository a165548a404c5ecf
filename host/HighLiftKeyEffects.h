// The simulator's flaps, slats and spoilers (host/HighLiftKeyEffects.cpp): the key events of the
// high-lift system and the travel of the surfaces from frame to frame.
#pragma once

#include <array>

namespace simhost {

class Host;
class KeyEffects;

constexpr const char* EXPRESSION_FLAP_ANGLE = "(A:TRAILING EDGE FLAPS LEFT ANGLE, degree)";
constexpr const char* EXPRESSION_SLAT_ANGLE = "(A:LEADING EDGE FLAPS LEFT ANGLE, degree)";

// The surface angles of the flap handle's six detents: the same as the engine/warning display's
// configured "FlapPositions" and "SlatPositions", so that every detent is a configuration at rest.
constexpr int HIGH_LIFT_DETENTS = 6;
constexpr std::array<double, HIGH_LIFT_DETENTS> kHighLiftFlapAngles{0, 0, 10, 15, 20, 35};
constexpr std::array<double, HIGH_LIFT_DETENTS> kHighLiftSlatAngles{0, 18, 18, 22, 22, 27};

// Travel with full hydraulic power, degrees per second of simulation time.
constexpr double FLAP_RATE_DEG_PER_S = 1.5;
constexpr double SLAT_RATE_DEG_PER_S = 1.0;

void AddHighLiftKeyEffects(KeyEffects& effects);

// Moves the surfaces toward the handle's detent for the given simulation time; once per frame.
void StepHighLift(Host& host, double seconds);

} // namespace simhost
