/*
 * Draws the DC schematic by deriving each transformer-rectifier's output from the powered state of
 * its AC bus, then routing green lines to the DC buses. The routing runs in a fixed order, ESS TR,
 * TR 1, TR 2, since each later step checks what the earlier ones have fed. Batteries take over
 * only when none of those three delivers.
 */
#include "ecam/ElecDcPage.h"

#include "core/SimData.h"
#include "ecam/EcamDisplay.h"

using plat::gfx::StringAlignment;

namespace {

// Centres of the four columns. The boxes start 60 to the left, for example 100 - 60 = 40 for TR 1.
constexpr float kDc1 = 100.0f, kEss = 366.66f, kDc2 = 633.33f, kApuTr = 900.0f;
constexpr float kTieY = 120.0f;
// A fed transformer-rectifier's output.
constexpr float kTrVolts = 28.0f, kTrAmps = 50.0f;

} // namespace

void ElecDcPage::Draw() {
    constexpr int G = EcamDisplay::GREEN;
    sd_.DrawPageTitle(L"ELEC", 50.0f, 0.0f);
    sd_.DrawPageTitle(L"DC", 65.0f, 50.0f);

    const auto& bus = In().acBusPowered;
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);
    const struct {
        const wchar_t* name;
        float x;
    } sources[] = {{L"AC1-1", kDc1}, {L"AC1-2", kEss}, {L"AC2-3", kDc2}, {L"AC2-4", kApuTr}};
    for (std::size_t i = 0; i < 4; ++i) {
        // An unpowered AC bus turns both its arrow and its name orange.
        const int colour = bus[i] ? EcamDisplay::FOREGROUND : EcamDisplay::ORANGE;
        sd_.DrawUpArrowhead(Pen(colour), PointF{sources[i].x, 800.0f}, 30.0f, true);
        Text(sources[i].name, EcamDisplay::LEGEND_FONT, colour, PointF{sources[i].x, 810.0f});
    }

    const bool apuOn = In().apuAvailable && In().apuGeneratorOn;
    const float tr1 = bus[0] ? kTrVolts : 0.0f;
    const float essTr = bus[1] ? kTrVolts : 0.0f;
    const float tr2 = bus[2] ? kTrVolts : 0.0f;
    // The || binds before the ?:, so either the APU generator or AC 2-4 is enough for 28 volts.
    const float apuTr = apuOn || bus[3] ? kTrVolts : 0.0f;
    const auto amps = [](float volts) { return volts > 0.0f ? kTrAmps : 0.0f; };
    sd_.DrawVoltAmpBox(PointF{40.0f, 640.0f}, L"TR 1", tr1, amps(tr1));
    sd_.DrawVoltAmpBox(PointF{306.66f, 640.0f}, L"ESS TR", essTr, amps(essTr));
    sd_.DrawVoltAmpBox(PointF{573.33f, 640.0f}, L"TR 2", tr2, amps(tr2));
    sd_.DrawVoltAmpBox(PointF{840.0f, 640.0f}, L"APU TR", apuTr, amps(apuTr));

    // These record what has been fed so far in this draw and decide the fallback routes below.
    bool tr1Fed = false, tr2Fed = false, essFed = false;
    if (essTr > 0.0f) {
        Line(G, kEss, 640.0f, kEss, 470.0f);
        essFed = true;
    }
    // TR 1 runs up through DC 1 to the tie and on to DC BAT, even when ESS TR already feeds DC
    // ESS.
    if (tr1 > 0.0f) {
        Line(G, kDc1, 640.0f, kDc1, kTieY);
        Line(G, kDc1, kTieY, kEss, kTieY);
        tr1Fed = true;
        if (!essFed) {
            // Through the DC BAT column down to DC ESS.
            Line(G, kEss, 110.0f, kEss, 470.0f);
            essFed = true;
        }
    }
    if (tr2 > 0.0f) {
        Line(G, kDc2, 640.0f, kDc2, 470.0f);
        tr2Fed = true;
        // Without TR 1, TR 2 also supplies DC 1: up from DC 2, along the tie past DC BAT, and down
        // at x 100. With both fed, TR 2 stops at DC 2.
        if (!tr1Fed) {
            Line(G, kDc2, 470.0f, kDc2, kTieY);
            Line(G, kDc2, kTieY, kDc1, kTieY);
            Line(G, kDc1, kTieY, kDc1, 470.0f);
        }
    }
    if (apuTr > 0.0f) Line(G, kApuTr, 640.0f, kApuTr, kTieY);
    // The APU transformer-rectifier feeds only DC APU.
    if (!tr1Fed && !tr2Fed && !essFed) {
        // One line under each battery down to DC ESS; the negative size turns the arrowhead
        // downwards.
        for (float x : {263.33f, 469.995f}) {
            Line(G, x, 365.0f, x, 420.0f);
            sd_.DrawUpArrowhead(Pen(G), PointF{x, 420.0f}, -30.0f, false);
        }
        // On the ground the batteries also feed upwards into DC BAT.
        if (SimData::IsOnGround())
            for (float x : {263.33f, 469.995f}) {
                Line(G, x, 230.0f, x, 180.0f);
                sd_.DrawUpArrowhead(Pen(G), PointF{x, 180.0f}, 30.0f, false);
            }
    }

    // Battery voltages come straight from the inputs, while their current is shown as 0 even when
    // they feed a bus.
    sd_.DrawVoltAmpBox(PointF{173.33f, 230.0f}, L"BAT 1", In().batteryVoltage[0], 0.0f);
    sd_.DrawVoltAmpBox(PointF{439.995f, 230.0f}, L"BAT 2", In().batteryVoltage[1], 0.0f);
    sd_.DrawVoltAmpBox(PointF{706.665f, 230.0f}, L"APU BAT", In().apuBatteryVoltage, 0.0f);

    // Last, so that their grey boxes cover the line ends beneath them.
    sd_.DrawBusLabel(PointF{kDc1, 460.0f}, L"  DC 1 .");
    sd_.DrawBusLabel(PointF{kEss, 460.0f}, L"    DC ESS   .");
    sd_.DrawBusLabel(PointF{kDc2, 460.0f}, L"  DC 2 .");
    sd_.DrawBusLabel(PointF{840.0f, 100.0f}, L"  DC APU .");
    sd_.DrawBusLabel(PointF{kEss, 100.0f}, L"      DC BAT     .");
}
