#include "panels/AudioPanelGauge.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/ModuleGaugeCallback.h"
#include "core/SimData.h"
#include "panels/OverheadArt.h"
#include "systems/AircraftSystems.h"

#include <optional>

namespace {

constexpr int kWidth = 216;
constexpr int kHeight = 118;
constexpr int kKey = 28;

// The host token a light shows; VHF lights read SimData, ident lights their own token record.
struct KeyLight {
    int x, y;
    VhfChannel vhf;   // VHF lights only
    int32_t token;    // ident lights: the host token; 0 for the VHF lights
    TokenRecord record{};
};

KeyLight gLights[] = {
    {19, 33, VhfChannel::Vhf1, 0}, {45, 33, VhfChannel::Vhf2, 0}, {19, 93, VhfChannel::Vhf1, 877},
    {45, 93, VhfChannel::Vhf1, 878}, {70, 93, VhfChannel::Vhf1, 881}, {94, 93, VhfChannel::Vhf1, 877},
    {147, 93, VhfChannel::Vhf1, 880},
};

double LightImage(bool lit) {
    return (lit && IsPowerAvailable() ? 1 : 0) + 2 * PanelLitFlag();
}

const ImageStrip gBackground = PanelBackground(kWidth, kHeight, 0xFF3C4046);
const ImageStrip gOverlay = PanelOverlay(kWidth, kHeight);
const ImageStrip gLamp = LampStrip(kKey, kKey, 0xFF30E060);

struct Elements {
    ElementHeader overlay = IconElement(0, 0, gOverlay, PanelOverlayState);
    ElementHeader lights[std::size(gLights)];
    ElementHeader* children[std::size(gLights) + 2]{};
    ElementHeader background;
    Elements() {
        children[0] = &overlay;
        for (size_t i = 0; i < std::size(gLights); ++i) {
            KeyLight& light = gLights[i];
            light.record.id = light.token;
            lights[i] = IconElement(light.x, light.y, gLamp,
                                    light.token ? IdentChannelLightState : VhfChannelLightState, &light);
            children[i + 1] = &lights[i];
        }
        background = StaticElement(gBackground, children);
    }
};
Elements gElements;

int32_t OnVhf1(PixPoint*, uint32_t) {
    return ToggleVhfChannel(VhfChannel::Vhf1);
}
int32_t OnVhf2(PixPoint*, uint32_t) {
    return ToggleVhfChannel(VhfChannel::Vhf2);
}

constexpr MouseRow Area(int x, int y, MouseCallback callback, uint32_t keyEvent) {
    return MouseRow{MOUSE_AREA, x, y, kKey, kKey, CURSOR_HAND, 0, MOUSE_LEFT_PRESS, keyEvent, callback, nullptr};
}
constexpr MouseRow Tooltip(const char* text) {
    return MouseRow{MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, text};
}
constexpr MouseRow kEnd{MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};

MouseRow gMouseRows[] = {
    Area(19, 33, OnVhf1, 0),  Tooltip("Toggle VHF1 Channel"), kEnd,
    Area(45, 33, OnVhf2, 0),  Tooltip("Toggle VHF2 Channel"), kEnd,
    Area(19, 93, nullptr, kEventVor1Ident), Tooltip("Toggle VOR1 Ident Channel"), kEnd,
    Area(45, 93, nullptr, kEventVor2Ident), Tooltip("Toggle VOR2 Ident Channel"), kEnd,
    Area(147, 93, nullptr, kEventAdfIdent), Tooltip("Toggle ADF Ident Channel"), kEnd,
    Area(70, 93, nullptr, kEventMarker), Tooltip("Toggle Marker Channel"), kEnd,
    Area(94, 93, nullptr, kEventVor1Ident), Tooltip("Toggle ILS Ident Channel"), kEnd,
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

std::optional<int32_t> gPanelLitSeen;

} // namespace

int32_t ToggleVhfChannel(VhfChannel channel) {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayButton();
    const bool vhf1 = channel == VhfChannel::Vhf1;
    const int32_t own = vhf1 ? SimData::GetTokenVar874() : SimData::GetTokenVar875();
    const int32_t other = vhf1 ? SimData::GetTokenVar875() : SimData::GetTokenVar874();
    if (SimData::GetTokenVar876() != 0) {
        // Both received: keep the other channel only.
        Host::SendKeyEvent(vhf1 ? kEventVhf2Select : kEventVhf1Select, 0);
        Host::SendKeyEvent(kEventVhfBoth, 0);
    } else if (other != 0) {
        Host::SendKeyEvent(kEventVhfBoth, 1);
    } else if (own == 0) {
        Host::SendKeyEvent(vhf1 ? kEventVhf1Select : kEventVhf2Select, 0);
    }
    return 1;
}

double VhfChannelLightState(ElementHeader* element) {
    const auto* light = element ? static_cast<const KeyLight*>(element->user) : nullptr;
    const int32_t own = light && light->vhf == VhfChannel::Vhf2 ? SimData::GetTokenVar875() : SimData::GetTokenVar874();
    return LightImage(own != 0 || SimData::GetTokenVar876() != 0);
}

double IdentChannelLightState(ElementHeader* element) {
    auto* light = element ? static_cast<KeyLight*>(element->user) : nullptr;
    if (!light) return LightImage(false);
    Host::RefreshToken(light->record);
    const bool on = light->record.type == TOKEN_INT ? light->record.value.i != 0 : light->record.value.d != 0.0;
    return LightImage(on);
}

void AudioPanelGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    if (service != SERVICE_PRE_DRAW || !gauge || !gauge->elements) return;
    const int lit = PanelLitFlag();
    if (gPanelLitSeen != lit) gauge->elements->image_flags &= ~IMAGE_ON_SCREEN;
    gPanelLitSeen = lit;
}

void ResetAudioPanelGaugeForTesting() {
    gPanelLitSeen.reset();
}

GaugeHeader gAudioPanelGauge = [] {
    GaugeHeader header;
    header.name = "Audio Management Panel";
    header.elements = &gElements.background;
    header.size_mm = kWidth;
    header.mouse_rows = gMouseRows;
    header.callback = AudioPanelGaugeCallback;
    return header;
}();
