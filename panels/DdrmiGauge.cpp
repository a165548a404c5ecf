/*
 * Draws a compass card, two bearing pointers and two distance windows from simulator values. The
 * artwork is painted once into image strips, and small callbacks then supply an angle, an image
 * number or a text for each moving element. Card, pointers and cover share one pivot point, so
 * their sizes and offsets belong together. The card exists in a day and a lit version, and the
 * angle callback also decides which of the two is visible.
 */
#include "panels/DdrmiGauge.h"

#include "core/ModuleGaugeCallback.h"
#include "core/SimData.h"
#include "panels/PanelArt.h"
#include "panels/PanelElements.h"
#include "panels/PanelLighting.h"
#include "panels/PanelMouseAreas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using namespace panelart;

constexpr int kWidth = 110;
constexpr int kHeight = 130;
constexpr int kCardSize = 100;
constexpr int kCardPivot = 49;
constexpr int kPivotX = 54, kPivotY = 77;
constexpr int kPointerWidth = 87, kPointerHeight = 15;
constexpr int kPointerPivotX = 43, kPointerPivotY = 7;
constexpr int kCoverX = 6, kCoverY = 28;
constexpr int kDmeWidth = 38, kDmeHeight = 16, kDmeChars = 5;
constexpr int32_t kHeadingToken = 81;
constexpr int32_t kNav1DmeToken = 31;
constexpr int32_t kNav2DmeToken = 35;
// A larger value would need a sixth character, and the window's buffer holds five plus the
// terminator.
constexpr double kLargestShownDistance = 999.9;

constexpr ControlLegend kLegends[] = {{0, 0, kWidth, kHeight, L"DDRMI"}};
constexpr ControlLegendTable kLegendTable{kLegends};

void PaintCase(PanelPainter& p) {
    p.Fill(RectF{0, 0, kWidth, kHeight}, 0xFF202428);
    p.Frame(RectF{0.5f, 0.5f, kWidth - 1.0f, kHeight - 1.0f}, kPanelEdge);
    p.Disc(kPivotX, kPivotY, 50, 0xFF0C0D0E, 0xFF3A4046, 2.0f);
    for (const float x : {9.0f, 62.0f})
        Window(p, RectF{x, 5, kDmeWidth, kDmeHeight});
}

// Kept apart from the case so that the lighting overlay can repaint the legends alone.
void PaintCaseLegends(PanelPainter& p, Color colour) {
    p.Text(L"DME 1", RectF{9, 21, kDmeWidth, 8}, 6.0f, colour);
    p.Text(L"DME 2", RectF{62, 21, kDmeWidth, 8}, 6.0f, colour);
}

// The card: ticks every 5 degrees, longer every 10, and the headings every 30 degrees.
void PaintCard(PanelPainter& p, bool lit) {
    const Color ink = lit ? kLegendLit : kLegendWhite;
    const float c = kCardPivot;
    p.Disc(c, c, 46, 0xFF101113);
    for (int d = 0; d < 360; d += 5)
        p.Spoke(c, c, float(d), d % 10 == 0 ? 38.5f : 41.5f, 45.5f, ink, 1.0f);
    static const wchar_t* const kLabels[] = {L"N", L"3",  L"6",  L"E", L"12", L"15",
                                             L"S", L"21", L"24", L"W", L"30", L"33"};
    // The coordinates are turned and the label is drawn at the top: i = 3 turns by 90 degrees and
    // puts E on the right. The container restores the transform after each label, otherwise the
    // turns would add up.
    for (int i = 0; i < 12; ++i) {
        plat::gfx::Graphics& g = p.Graphics();
        const auto container = g.BeginContainer();
        g.TranslateTransform(c, c);
        g.RotateTransform(30.0f * i);
        // The four cardinal letters fall on i = 0, 3, 6 and 9 and are drawn larger than the
        // numbers.
        p.TextAt(kLabels[i], 0, -31.5f, i % 3 == 0 ? 9.5f : 8.0f, ink);
        g.EndContainer(container);
    }
}

// Pointer 1 a single needle, pointer 2 a double one, both pointing to the image's right end.
void PaintPointer(PanelPainter& p, bool doubleBar) {
    const float y = kPointerPivotY + 0.5f;
    const float tip = kPointerWidth - 1.0f;
    const Color ink = doubleBar ? 0xFFE8E8E8 : 0xFFFFFFFF;
    if (doubleBar) {
        p.Line(3, y - 2.5f, tip - 9, y - 2.5f, ink, 1.4f);
        p.Line(3, y + 2.5f, tip - 9, y + 2.5f, ink, 1.4f);
        p.Line(3, y - 2.5f, 3, y + 2.5f, ink, 1.4f);
    } else {
        p.Line(3, y, tip - 9, y, ink, 2.2f);
    }
    // The tip is at x 86 and the arrowhead's base at 75. The bars end at 77, two pixels inside the
    // head, so no gap shows.
    p.Polygon({{tip, y}, {tip - 11, y - 5}, {tip - 11, y + 5}}, ink);
}

void PaintCover(PanelPainter& p) {
    // The pivot in the cover's own coordinates: 54 - 6 = 48 and 77 - 28 = 49. Placed at its
    // offset, the cover is centred on the card's pivot.
    const float cx = kPivotX - kCoverX, cy = kPivotY - kCoverY;
    p.Ring(cx, cy, 48, 0xFF2E3338, 4.0f);
    // The lubber line at the top and the fixed marks at 45-degree steps.
    p.Polygon({{cx, cy - 38}, {cx - 4, cy - 46}, {cx + 4, cy - 46}}, kAmber);
    // Starts at 45 because the lubber line already marks the top.
    for (int d = 45; d < 360; d += 45)
        p.Spoke(cx, cy, float(d), 46, 49, kLegendWhite, 1.5f);
    p.Disc(cx, cy, 6, 0xFF2A2E33, 0xFF5B636B);
}

struct Art {
    ImageStrip background = PaintImage(kWidth, kHeight, [](PanelPainter& p) {
        PaintCase(p);
        PaintCaseLegends(p, kLegendWhite);
    });
    // One image for each lighting level: level 0 stays empty, 1 has the lit legends and 2 a
    // brighter colour.
    ImageStrip lighting = PaintStrip(kWidth, kHeight, 3, [](PanelPainter& p, int level) {
        if (level > 0) PaintCaseLegends(p, level == 2 ? 0xFFFFF6DC : kLegendLit);
    });
    ImageStrip dayCard = PaintImage(kCardSize, kCardSize, [](PanelPainter& p) { PaintCard(p, false); });
    ImageStrip litCard = PaintImage(kCardSize, kCardSize, [](PanelPainter& p) { PaintCard(p, true); });
    ImageStrip pointer1 =
        PaintImage(kPointerWidth, kPointerHeight, [](PanelPainter& p) { PaintPointer(p, false); });
    ImageStrip pointer2 =
        PaintImage(kPointerWidth, kPointerHeight, [](PanelPainter& p) { PaintPointer(p, true); });
    ImageStrip cover = PaintImage(kCardSize, kCardSize, PaintCover);
};

// What one distance window needs: the token it reads and the buffer its element displays. The
// element reaches it through its user pointer, so the two windows can share one callback.
struct DmeWindow {
    TokenRecord token;
    char text[kDmeChars + 1];
};
DmeWindow gLeftDme{{kNav1DmeToken}, {}};
DmeWindow gRightDme{{kNav2DmeToken}, {}};
TokenRecord gHeadingToken{kHeadingToken};

double LightingLevelState(ElementHeader*) {
    return PanelLightingLevel();
}

double DmeText(ElementHeader* element) {
    // Without an element or its window there is nothing to write to, and the result is 0.
    auto* window = element ? static_cast<DmeWindow*>(element->user) : nullptr;
    if (!window) return 0.0;
    const double d = ReadElementToken(window->token);
    SetElementText(element, DdrmiDmeText(d));
    return d;
}

// Both cards run this callback, and the flag matches exactly one of the two instances, so one card
// is shown while the other hides itself. The hidden card still returns its angle.
template <bool Lit> double CardAngle(ElementHeader* element) {
    if (element) {
        const bool shown = (PanelLitFlag() != 0) == Lit;
        if (shown)
            element->image_flags &= ~IMAGE_HIDDEN;
        else
            element->image_flags |= IMAGE_HIDDEN;
    }
    // The card turns against the heading: at 90 degrees it turns by -90, which brings E under the
    // lubber line.
    return -ReadElementToken(gHeadingToken);
}

// The pointer images point to the right, which is 90 degrees on the dial. Taking 90 off makes an
// angle of 0 point straight up.
double Pointer1Angle(ElementHeader*) {
    return SimData::GetTokenAngle550() - 90.0;
}
double Pointer2Angle(ElementHeader*) {
    return SimData::GetTokenAngle59() - 90.0;
}

// White on black, centred, in the panels' seven-segment face.
constexpr TextWindowStyle kDmeStyle{"Quartz", 11, 400, 0xFFFFFF, 0x080808, STRING_ALIGN_CENTER};

ElementHeader DmeElement(int x, DmeWindow& window) {
    return MakeTextElement(x, 5, kDmeWidth, kDmeHeight, window.text, sizeof window.text, kDmeStyle, DmeText,
                           &window);
}

// The initialisers use art and the elements' addresses, so the order of declaration matters.
// children points at members of this same object, and a copy would still refer to the original's
// elements.
struct Elements {
    Art art;
    ElementHeader lighting = IconElement(0, 0, art.lighting, LightingLevelState);
    ElementHeader rightDme = DmeElement(62, gRightDme);
    ElementHeader leftDme = DmeElement(9, gLeftDme);
    ElementHeader litCard =
        MakeNeedleElement(kPivotX, kPivotY, art.litCard.Images(), kCardPivot, kCardPivot, CardAngle<true>);
    ElementHeader dayCard =
        MakeNeedleElement(kPivotX, kPivotY, art.dayCard.Images(), kCardPivot, kCardPivot, CardAngle<false>);
    ElementHeader pointer2 = MakeNeedleElement(kPivotX, kPivotY, art.pointer2.Images(), kPointerPivotX,
                                               kPointerPivotY, Pointer2Angle);
    ElementHeader pointer1 = MakeNeedleElement(kPivotX, kPivotY, art.pointer1.Images(), kPointerPivotX,
                                               kPointerPivotY, Pointer1Angle);
    // StaticElement is given no position here, so the offset is set afterwards.
    ElementHeader cover = [this] {
        ElementHeader e = StaticElement(art.cover, nullptr);
        e.x = kCoverX;
        e.y = kCoverY;
        return e;
    }();
    ElementHeader* children[9] = {&lighting, &rightDme, &leftDme, &litCard, &dayCard,
                                  &pointer2, &pointer1, &cover,   nullptr};
    ElementHeader root = StaticElement(art.background, children);
};
Elements gElements;

LightingWatch gWatch{LightingWatch::LitAndFlooded};

MouseRow* MakeRows() {
    static MouseAreaList list;
    list.Area(0, 0, kWidth, kHeight, "DDRMI");
    return list.Rows();
}

} // namespace

std::string DdrmiDmeText(double nauticalMiles) {
    // Written as a negated test so that NaN, which fails any comparison, also gives the dashes.
    if (!(nauticalMiles >= 0.0)) return " --.-";
    char text[16];
    // 12.34 gives " 12.3" and 1500 gives "999.9". Without the limit 999.96 would round up to
    // "1000.0", one character too wide.
    std::snprintf(text, sizeof text, "%5.1f", std::min(nauticalMiles, kLargestShownDistance));
    return text;
}

void DdrmiGaugeCallback(GaugeHeader* gauge, int32_t service, uintptr_t extra) {
    ModuleGaugeCallback(gauge, service, extra);
    gWatch.Service(gauge, service);
}

void ResetDdrmiGaugeForTesting() {
    gWatch.Reset();
}

// Comes last because it needs the elements built above: objects in one source file are initialised
// in the order of their definitions.
GaugeHeader gDdrmiGauge =
    MakeGaugeHeader("DDRMI", &gElements.root, kWidth, MakeRows(), DdrmiGaugeCallback, &kLegendTable);
