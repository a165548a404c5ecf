/*
 * Draws the AC schematic from the page inputs and the simulation's engine state, using the shared
 * display for lines, boxes and text. Draw fixes the generators' random scatter first, because
 * GeneratorValues multiplies by it, then turns voltages into on/off flags for DrawFeeds. DrawFeeds
 * works out which buses are powered and routes the green lines, while DrawSources draws the boxes
 * those lines start from. Whether a side counts as powered is worked out afresh on every draw and
 * not kept; the scatter is the state that lasts.
 */
#include "ecam/ElecAcPage.h"

#include "core/Random.h"
#include "core/SimData.h"
#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

using plat::gfx::StringAlignment;

namespace {

constexpr float kExtA = 610.0f, kExtB = 390.0f, kApu = 500.0f;
// Height of the horizontal run on which a source crosses to its bus. Y grows downward, so 300 lies
// above the main bus labels at 460 and below AC ESS at 200.
constexpr float kTie = 300.0f;
// Fixed readings for external power and the APU generator while they are on; no scatter is applied
// to them.
constexpr float kExtVolts = 116.0f, kFrequency = 400.0f;

} // namespace

// An all-zero result means the generator is off: Draw tests volts above zero, and DrawSources
// prints the zeros in the box.
ElecAcPage::Generator ElecAcPage::GeneratorValues(int i) const {
    if (!EicasDisplay::IsEngineRunning(i) || SimData::GetEngineVar565(i) == 0) return {};
    // Needs the scatter that Draw fills in. Before the first draw it is 0, which gives 0 volts and
    // so reads as off.
    const double r = scatter_[std::size_t(i)];
    // Generator 1 runs a volt lower than the others.
    const double nominal = i == 0 ? 115.0 : 116.0;
    // Load swings three times as far as voltage. With r = 1.05, generator 2 shows 34 * 1.15 = 39.1
    // load and 116 * 1.05 = 121.8 volts.
    return {float(34.0 * (1.0 + 3.0 * (r - 1.0))), float(nominal * r), kFrequency};
}

void ElecAcPage::UpArrow(int pen, PointF at) const {
    sd_.DrawUpArrowhead(Pen(pen), at, 30.0f, true);
}

void ElecAcPage::Draw() {
    // Drawn once and kept, so the readings differ between generators but do not flicker from frame
    // to frame.
    if (!scatterDrawn_) {
        scatterDrawn_ = true;
        for (double& r : scatter_)
            r = 0.9 + 0.2 * NextRandom() / 32767.0;
    }
    sd_.DrawPageTitle(L"ELEC", 50.0f, 0.0f);
    sd_.DrawPageTitle(L"AC", 65.0f, 50.0f);
    std::array<bool, 4> on{};
    for (int i = 0; i < 4; ++i)
        on[std::size_t(i)] = GeneratorValues(i).volts > 0.0f;
    const bool apuOn = In().apuAvailable && In().apuGeneratorOn;
    DrawFeeds(on, apuOn);
    DrawSources(apuOn);
    // The bus labels follow DrawFeeds so that their boxes cover the line ends beneath them; the
    // feed lines stop at y 460 to 490, inside or at the edge of the labels.
    sd_.DrawBusLabel(PointF{500.0f, 200.0f}, L"   AC ESS  .");
    sd_.DrawBusLabel(PointF{120.0f, 460.0f}, L" AC 1-1.");
    sd_.DrawBusLabel(PointF{280.0f, 460.0f}, L" AC 1-2.");
    sd_.DrawBusLabel(PointF{720.0f, 460.0f}, L" AC 2-3.");
    sd_.DrawBusLabel(PointF{880.0f, 460.0f}, L" AC 2-4.");
    DrawFixedLabels();
    DrawIdgs();
}

void ElecAcPage::DrawFeeds(const std::array<bool, 4>& on, bool apuOn) {
    constexpr int G = EcamDisplay::GREEN;
    // The short riser from a generator's box at 560 up towards the bus directly above it.
    const auto feed = [&](int i, float x) {
        if (!on[std::size_t(i)]) return;
        Line(G, x, 560.0f, x, 525.0f);
        UpArrow(G, PointF{x, 525.0f});
    };
    feed(0, 120.0f);
    feed(1, 280.0f);
    const bool leftGenerator = on[0] || on[1];
    // With exactly one generator on, the pair shares it through the tie. This draws up from AC 1-2
    // and across to x 120, where the AC ESS riser below completes the path to AC 1-1. With both on
    // no tie is needed, and with both off fromSource draws the feeds.
    if (on[0] != on[1]) {
        Line(G, 280.0f, 490.0f, 280.0f, kTie);
        Line(G, 280.0f, kTie, 120.0f, kTie);
    }
    bool leftPowered = leftGenerator;
    feed(2, 720.0f);
    feed(3, 880.0f);
    const bool rightGenerator = on[2] || on[3];
    // Mirror of the left side, except that the AC ESS riser stands at x 880 only when the left
    // side is dead. The inner test repeats what leftPowered will become further down, since
    // external power B and the APU have not been applied to it yet.
    if (on[2] != on[3]) {
        Line(G, 720.0f, 490.0f, 720.0f, kTie);
        Line(G, 720.0f, kTie, 880.0f, kTie);
        // Here the AC ESS feed comes from the left side, so the tie runs on to AC 2-4.
        if (leftGenerator || In().extPowerB || apuOn) Line(G, 880.0f, kTie, 880.0f, 490.0f);
    }
    bool rightPowered = rightGenerator;

    // A side without a generator of its own takes external power, or else the APU generator.
    const auto fromSource = [&](bool external, float source, float bus) {
        // External power wins over the APU generator when both are available, so a bus never gets
        // lines from both.
        if (external) {
            Line(G, source, 715.0f, source, kTie);
            Line(G, source, kTie, bus, kTie);
            Line(G, bus, kTie, bus, 480.0f);
            return true;
        }
        if (apuOn) {
            Line(G, kApu, 525.0f, kApu, kTie);
            Line(G, kApu, kTie, bus, kTie);
            Line(G, bus, kTie, bus, 490.0f);
            return true;
        }
        return false;
    };
    // fromSource must stay on the left of the ||, because it also draws. With the operands
    // swapped, the first bus would set the flag and the second would get no line.
    if (!leftGenerator)
        for (float bus : {120.0f, 280.0f})
            leftPowered = fromSource(In().extPowerB, kExtB, bus) || leftPowered;
    if (!rightGenerator)
        for (float bus : {720.0f, 880.0f})
            rightPowered = fromSource(In().extPowerA, kExtA, bus) || rightPowered;

    if (leftPowered || rightPowered) {
        // AC ESS is fed from AC 1-1 whenever the left side is powered, and from AC 2-4 only as a
        // fallback.
        const float side = leftPowered ? 120.0f : 880.0f;
        Line(G, side, 460.0f, side, 175.0f);
        Line(G, side, 175.0f, 500.0f, 175.0f);
        Line(G, 500.0f, 115.0f, 500.0f, 230.0f);
        UpArrow(EcamDisplay::FOREGROUND, PointF{500.0f, 110.0f});
    }
}

void ElecAcPage::DrawSources(bool apuOn) {
    const struct {
        bool on;
        float x;
        const wchar_t* title;
    } externals[] = {{In().extPowerA, kExtA, L"EXT A"}, {In().extPowerB, kExtB, L"EXT B"}};
    for (const auto& ext : externals) {
        if (ext.on) {
            sd_.DrawVoltFrequencyBox(PointF{ext.x - 80.0f, 740.0f}, ext.title, kExtVolts, kFrequency);
            UpArrow(EcamDisplay::GREEN, PointF{ext.x, 730.0f});
        } else if (SimData::IsOnGround()) {
            sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);
            Text(ext.title, EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{ext.x, 750.0f});
            UpArrow(EcamDisplay::FOREGROUND, PointF{ext.x, 730.0f});
        }
    }
    // Left edges of the boxes, 70 left of the feed columns: 50 + 70 = 120 for GEN 1.
    const float boxX[] = {50.0f, 210.0f, 650.0f, 810.0f};
    const wchar_t* titles[] = {L"GEN 1", L"GEN 2", L"GEN 3", L"GEN 4"};
    for (int i = 0; i < 4; ++i) {
        const Generator gen = GeneratorValues(i);
        sd_.DrawGeneratorBox(boxX[i], 560.0f, titles[i], gen.load, gen.volts, gen.hertz);
    }
    if (apuOn) {
        sd_.DrawGeneratorBox(425.0f, 550.0f, L"APU GEN", float(In().apuGeneratorLoad), kExtVolts, kFrequency);
        UpArrow(EcamDisplay::GREEN, PointF{kApu, 540.0f});
    } else {
        sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);
        Text(L"APU GEN", EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{kApu, 560.0f});
        UpArrow(EcamDisplay::FOREGROUND, PointF{kApu, 540.0f});
    }
}

void ElecAcPage::DrawFixedLabels() {
    constexpr int F = EcamDisplay::FOREGROUND;
    constexpr int LEGEND = EcamDisplay::LEGEND_FONT;
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Near);
    Text(L"ESS TR", EcamDisplay::LABEL_FONT, F, PointF{500.0f, 50.0f});
    Text(L"TR 1", LEGEND, F, PointF{330.0f, 380.0f});
    UpArrow(F, PointF{330.0f, 440.0f});
    Text(L"TR 2", LEGEND, F, PointF{680.0f, 380.0f});
    UpArrow(F, PointF{680.0f, 440.0f});
    Text(L"APU", LEGEND, F, PointF{920.0f, 350.0f});
    Text(L"TR", LEGEND, F, PointF{920.0f, 380.0f});
    UpArrow(F, PointF{920.0f, 440.0f});
    Text(L"EMER GEN", LEGEND, F, PointF{320.0f, 115.0f});
    sd_.DrawRightArrowhead(Pen(F), PointF{410.0f, 135.0f}, 30.0f);
    Text(L"STAT INV", LEGEND, F, PointF{680.0f, 115.0f});
    // A negative size points it left.
    sd_.DrawRightArrowhead(Pen(F), PointF{590.0f, 135.0f}, -30.0f);
}

void ElecAcPage::DrawIdgs() {
    // Rounds down to steps of 5 degrees for positive readings: 87 * 0.2 = 17.4, cut to 17, shown
    // as 85.
    const auto temperature = [&](int e) {
        return page_text::Int(5 * page_text::Truncated(In().idgTemperature[std::size_t(e)] * 0.2));
    };
    // One entry per side: first is the zero-based index of its left IDG, and unit is the midpoint
    // of x1 and x2, so one degree sign serves both readings. The right side is aligned Far, which
    // makes its x values right-hand edges.
    const struct {
        StringAlignment alignment;
        int first;
        float x1, x2, unit;
    } sides[] = {{StringAlignment::Near, 0, 60.0f, 220.0f, 140.0f},
                 {StringAlignment::Far, 2, 780.0f, 940.0f, 860.0f}};
    for (const auto& side : sides) {
        sd_.SetAlignment(side.alignment, StringAlignment::Near);
        Text(L"IDG " + page_text::Int(side.first + 1), EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND,
             PointF{side.x1, 740.0f});
        Text(L"IDG " + page_text::Int(side.first + 2), EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND,
             PointF{side.x2, 740.0f});
        BaselineText(temperature(side.first), EcamDisplay::LABEL_FONT, EcamDisplay::GREEN,
                     PointF{side.x1, 810.0f});
        BaselineText(temperature(side.first + 1), EcamDisplay::LABEL_FONT, EcamDisplay::GREEN,
                     PointF{side.x2, 810.0f});
        BaselineText(L"\u00B0C", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{side.unit, 810.0f});
    }
}
