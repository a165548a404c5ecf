/*
 * Paints the audio panel and connects its seven keys to the simulator. A click on a VHF key runs
 * ToggleVhfChannel, while a click on an ident key has the mouse row send its host event directly.
 * Neither path touches a light: the state callbacks read the simulator again and choose an image,
 * so a key changes once the simulator has taken the event. The key table feeds the painted images,
 * the elements and the callbacks, which share its entries by pointer.
 */
#include "panels/AudioPanelGauge.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "core/ModuleGaugeCallback.h"
#include "core/SimData.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "systems/AircraftSystems.h"

namespace {

constexpr int kWidth = 216;
constexpr int kHeight = 118;
constexpr int kKey = 28;

using namespace panelart;

// The host token a light shows; VHF lights read SimData, ident lights their own token record.
struct KeyLight {
    int x, y;
    VhfChannel vhf; // VHF lights only
    int32_t token;  // ident lights: the host token; 0 for the VHF lights
    const wchar_t* legend;
    TokenRecord record{};
};

// VOR1 and ILS read the same token, 877, and their mouse areas send the same event, so the two
// light up and go out together. The channel in the ident rows is a filler. The table is writable
// because each token record is refreshed in place.
KeyLight gLights[] = {
    {19, 33, VhfChannel::Vhf1, 0, L"VHF1"},   {45, 33, VhfChannel::Vhf2, 0, L"VHF2"},
    {19, 93, VhfChannel::Vhf1, 877, L"VOR1"}, {45, 93, VhfChannel::Vhf1, 878, L"VOR2"},
    {70, 93, VhfChannel::Vhf1, 881, L"MKR"},  {94, 93, VhfChannel::Vhf1, 877, L"ILS"},
    {147, 93, VhfChannel::Vhf1, 880, L"ADF"},
};

// The legends, in the order of the mouse areas below.
constexpr ControlLegend kLegends[] = {
    {19, 33, kKey, kKey, L"VHF1"}, {45, 33, kKey, kKey, L"VHF2"}, {19, 93, kKey, kKey, L"VOR1"},
    {45, 93, kKey, kKey, L"VOR2"}, {147, 93, kKey, kKey, L"ADF"}, {70, 93, kKey, kKey, L"MKR"},
    {94, 93, kKey, kKey, L"ILS"},
};
constexpr ControlLegendTable kLegendTable{kLegends};

// Picks one of a key's four images: bit 0 is the light, and 2 is added under panel lighting. A lit
// key with the panel lights on gives 1 + 2 = 3; without power it gives 2. The key strips below are
// painted in this order.
double LightImage(bool lit) {
    return (lit && IsPowerAvailable() ? 1 : 0) + 2 * PanelLitFlag();
}

void PaintLegends(PanelPainter& p, bool panelLit) {
    const Color ink = LegendColour(panelLit);
    p.Text(L"AUDIO CONTROL", RectF{4, 3, kWidth - 8.0f, 11}, 8.5f, ink);
    p.Text(L"RECEPTION", RectF{10, 20, 70, 10}, 6.5f, ink, Align::Left);
    p.Text(L"NAV IDENT", RectF{10, 80, 90, 10}, 6.5f, ink, Align::Left);
}

struct Art {
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter& p) {
        Plate(p, kWidth, kHeight);
        PaintLegends(p, false);
    });
    // Image 0 stays blank so the background's unlit legends show through; image 1 paints the same
    // legends over them in the lit colour.
    ImageStrip overlay = PaintStrip(kWidth, kHeight, 2, [](PanelPainter& p, int lit) {
        if (lit) PaintLegends(p, true);
    });
    std::vector<ImageStrip> keys;
    // Strips are added in the order of gLights, because Elements picks them by the same index.
    Art() {
        for (const KeyLight& light : gLights)
            keys.push_back(PaintStrip(kKey, kKey, 4, [&](PanelPainter& p, int i) {
                // A little shorter than its area: the lower row would pass the panel's edge.
                KeyCap(p, RectF{0, 0, kKey, kKey - 4}, light.legend, i % 2 == 1, i >= 2, kGreen, 7.0f);
            }));
    }
};

// Members initialise in declaration order, so art has to come before the elements built from its
// strips.
struct Elements {
    Art art;
    ElementHeader overlay = IconElement(0, 0, art.overlay, PanelLightIconState);
    ElementHeader lights[std::size(gLights)];
    // Overlay first, then the seven keys, then one slot left null by the braces to end the list:
    // nine in all.
    ElementHeader* children[std::size(gLights) + 2]{};
    ElementHeader background;
    Elements() {
        children[0] = &overlay;
        for (size_t i = 0; i < std::size(gLights); ++i) {
            KeyLight& light = gLights[i];
            // A nonzero token marks an ident key and selects its callback. The entry's address
            // travels as the element's user pointer, from which both callbacks recover it.
            light.record.id = light.token;
            lights[i] = IconElement(light.x, light.y, art.keys[i],
                                    light.token ? IdentChannelLightState : VhfChannelLightState, &light);
            children[i + 1] = &lights[i];
        }
        background = StaticElement(art.background, children);
    }
};
// Holds pointers into itself, so it has to stay in place; a copy would still point at this
// object's children.
Elements gElements;

int32_t OnVhf1(PixPoint*, uint32_t) {
    return ToggleVhfChannel(VhfChannel::Vhf1);
}
int32_t OnVhf2(PixPoint*, uint32_t) {
    return ToggleVhfChannel(VhfChannel::Vhf2);
}

// A row carries either a callback or a key event: the VHF areas pass 0 as the event, the ident
// areas a null callback.
constexpr MouseRow Area(int x, int y, MouseCallback callback, uint32_t keyEvent) {
    return MouseRow{MOUSE_AREA,       x,        y,        kKey,   kKey, CURSOR_HAND, 0,
                    MOUSE_LEFT_PRESS, keyEvent, callback, nullptr};
}
constexpr MouseRow Tooltip(const char* text) {
    return MouseRow{MOUSE_TOOLTIP, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, text};
}
constexpr MouseRow kEnd{MOUSE_AREA_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};

MouseRow gMouseRows[] = {
    Area(19, 33, OnVhf1, 0),
    Tooltip("Toggle VHF1 Channel"),
    kEnd,
    Area(45, 33, OnVhf2, 0),
    Tooltip("Toggle VHF2 Channel"),
    kEnd,
    Area(19, 93, nullptr, kEventVor1Ident),
    Tooltip("Toggle VOR1 Ident Channel"),
    kEnd,
    Area(45, 93, nullptr, kEventVor2Ident),
    Tooltip("Toggle VOR2 Ident Channel"),
    kEnd,
    Area(147, 93, nullptr, kEventAdfIdent),
    Tooltip("Toggle ADF Ident Channel"),
    kEnd,
    Area(70, 93, nullptr, kEventMarker),
    Tooltip("Toggle Marker Channel"),
    kEnd,
    Area(94, 93, nullptr, kEventVor1Ident),
    Tooltip("Toggle ILS Ident Channel"),
    kEnd,
    {MOUSE_END, 0, 0, 0, 0, CURSOR_NONE, 0, 0, 0, nullptr, nullptr},
};

LightingWatch gWatch;

} // namespace

int32_t ToggleVhfChannel(VhfChannel channel) {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayButton();
    const bool vhf1 = channel == VhfChannel::Vhf1;
    const int32_t own = vhf1 ? SimData::GetTokenVar874() : SimData::GetTokenVar875();
    const int32_t other = vhf1 ? SimData::GetTokenVar875() : SimData::GetTokenVar874();
    // Tested first because the other channel may also read as selected while both are received,
    // and the next branch would then ask for both again.
    if (SimData::GetTokenVar876() != 0) {
        // Both received: keep the other channel only.
        Host::SendKeyEvent(vhf1 ? kEventVhf2Select : kEventVhf1Select, 0);
        Host::SendKeyEvent(kEventVhfBoth, 0);
    } else if (other != 0) {
        // Just the other channel is received, so this one joins it: with VHF1 on, pressing VHF2
        // leads here.
        Host::SendKeyEvent(kEventVhfBoth, 1);
    } else if (own == 0) {
        // Reached with neither channel selected. Pressing the sole active channel fails this test
        // and sends nothing, which is how the last one stays on.
        Host::SendKeyEvent(vhf1 ? kEventVhf1Select : kEventVhf2Select, 0);
    }
    return 1;
}

double VhfChannelLightState(ElementHeader* element) {
    const auto* light = element ? static_cast<const KeyLight*>(element->user) : nullptr;
    const int32_t own =
        light && light->vhf == VhfChannel::Vhf2 ? SimData::GetTokenVar875() : SimData::GetTokenVar874();
    // The shared flag lights both keys, whatever the single selections read.
    return LightImage(own != 0 || SimData::GetTokenVar876() != 0);
}

double IdentChannelLightState(ElementHeader* element) {
    auto* light = element ? static_cast<KeyLight*>(element->user) : nullptr;
    if (!light) return LightImage(false);
    Host::RefreshToken(light->record);
    // The record's type says which member of the value is valid; reading the other would
    // misinterpret its bits.
    const bool on =
        light->record.type == TOKEN_INT ? light->record.value.i != 0 : light->record.value.d != 0.0;
    return LightImage(on);
}

void AudioPanelGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    gWatch.Service(gauge, service);
}

void ResetAudioPanelGaugeForTesting() {
    gWatch.Reset();
}

GaugeHeader gAudioPanelGauge = MakeGaugeHeader("Audio Management Panel", &gElements.background, kWidth,
                                               gMouseRows, AudioPanelGaugeCallback, &kLegendTable);
