// The simulator's radio panel events: the COM and NAV standby frequencies stepped by the tuning
// knobs and swapped with the active ones, the radio master and the transponder code's digits
// (host/RadioKeyEffects.cpp).
#pragma once

#include <cstdint>

namespace simhost {

class KeyEffects;

void AddRadioKeyEffects(KeyEffects& effects);

// The frequency of a COM BCD word (the four digits of MHz - 100 in 10 kHz, where a last digit of 2
// or 7 stands for 25 or 75 kHz) in kHz, and back.
int32_t ComKhzFromBcd(int32_t bcd);
int32_t ComBcdFromKhz(int32_t khz);

} // namespace simhost
