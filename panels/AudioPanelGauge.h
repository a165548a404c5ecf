// The "Audio Management Panel" gauge: the VHF reception keys and the ident keys of the radios. It
// keeps no state of its own: it selects through host key events and its lights show the simulator.
#pragma once

#include "platform/gauge/Gauge.h"

#include <cstdint>

extern GaugeHeader gAudioPanelGauge;

void AudioPanelGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra);

enum class VhfChannel { Vhf1, Vhf2 };

// Adds or removes a VHF reception; the last channel received always stays.
int32_t ToggleVhfChannel(VhfChannel channel);

double VhfChannelLightState(ElementHeader* element);
double IdentChannelLightState(ElementHeader* element);

// Host key events of the audio selection.
constexpr int32_t kEventVhf1Select = 0x1039F;
constexpr int32_t kEventVhf2Select = 0x103A0;
constexpr int32_t kEventVhfBoth = 0x103A2;
constexpr int32_t kEventVor1Ident = 0x10132;
constexpr int32_t kEventVor2Ident = 0x10133;
constexpr int32_t kEventAdfIdent = 0x10136;
constexpr int32_t kEventMarker = 0x103AD;

void ResetAudioPanelGaugeForTesting();
