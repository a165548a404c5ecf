// The simulator's flight controls as the fly-by-wire laws drive them (host/FlyByWireKeyEffects.cpp).
#pragma once

namespace simhost {

class KeyEffects;

constexpr const char* EXPRESSION_AILERON = "(A:AILERON LEFT DEFLECTION PCT, percent)";
constexpr const char* EXPRESSION_ELEVATOR = "(A:ELEVATOR DEFLECTION PCT, percent)";
constexpr const char* EXPRESSION_ELEVATOR_TRIM = "(A:ELEVATOR TRIM INDICATOR, percent)";
constexpr const char* EXPRESSION_YOKE_X = "(A:YOKE X POSITION, percent)";
constexpr const char* EXPRESSION_YOKE_Y = "(A:YOKE Y POSITION, percent)";

void AddFlyByWireKeyEffects(KeyEffects& effects);

} // namespace simhost
