// Colours under brightness, the pens and brushes each colour kind makes, and the shape and text
// primitives, checked through the drawing layer's recorder.
#include "display/BoundedText.h"
#include "display/ColorEntry.h"
#include "display/DisplayBase.h"
#include "display/DisplayEnvironment.h"
#include "display/DrawPrimitives.h"
#include "platform/gfx/Gfx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace plat::gfx;

namespace {

TEST(Brightness, ScalesEachChannelCappedAndTruncated) {
    struct Case {
        ConfigColor base;
        float brightness;
        Color expected;
    };
    // Worked rows: 200 * 1.4 = 280 is capped at 255 while 100 * 1.4 = 140 stays; 3 * 0.5 = 1.5 is
    // cut to 1, not rounded. A negative brightness and NaN both give black, and alpha is 255
    // throughout.
    const Case cases[] = {
        {MakeConfigColor(200, 100, 0), 0.5f, MakeArgb(255, 100, 50, 0)},
        {MakeConfigColor(200, 100, 0), 1.4f, MakeArgb(255, 255, 140, 0)},
        {MakeConfigColor(200, 100, 0), 0.0f, MakeArgb(255, 0, 0, 0)},
        {MakeConfigColor(255, 255, 255), 1.0f, MakeArgb(255, 255, 255, 255)},
        {MakeConfigColor(3, 3, 3), 0.5f, MakeArgb(255, 1, 1, 1)},
        {MakeConfigColor(255, 255, 255), 100.0f, MakeArgb(255, 255, 255, 255)},
        {MakeConfigColor(255, 255, 255), -0.05f, MakeArgb(255, 0, 0, 0)},
        {MakeConfigColor(255, 255, 255), std::nanf(""), MakeArgb(255, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyBrightnessToColor(c.base, c.brightness), c.expected) << c.brightness;
}

// A display whose colour slot n holds kind n, so the tests can pass a kind where a slot is asked
// for. All slots share one colour and a pen width of 2.
class PaletteDisplay : public DisplayBase {
public:
    PaletteDisplay() : DisplayBase("TEST", 8, 1) {
        for (int kind = 0; kind < 8; ++kind)
            ColorSlot(kind) = ColorEntry{kind, 0, MakeConfigColor(200, 100, 0), 2.0f};
    }
    using DisplayBase::SetBrightness;
};

class Palette : public ::testing::Test {
protected:
    // The environment is one object for the whole module; a flag left set would reach the palettes
    // of later tests.
    void TearDown() override { DisplayEnvironment::Module().standbyPalette = false; }
};

TEST_F(Palette, EachKindMakesItsPenAndBrush) {
    PaletteDisplay d;
    // Brightness comes first because RebuildPalette works it into the pens and brushes: 200, 100,
    // 0 at 0.5 becomes 100, 50, 0.
    d.SetBrightness(0.5f);
    d.RebuildPalette();
    const Color dimmed = MakeArgb(255, 100, 50, 0);
    struct Want {
        bool pen;
        std::vector<float> dashes;
        bool solidBrush;
        int hatch; // -1 none
    };
    // Two kinds to a line, read left to right, so the index is the kind: 0 makes nothing, 3 and 4
    // are pens with dashes of 4 and 2, 6 has a pen as well as its hatch, 7 a hatch without a pen.
    const Want want[8] = {
        {false, {}, false, -1},   {true, {}, false, -1},
        {true, {}, true, -1},     {true, {4, 4}, false, -1},
        {true, {2, 2}, false, -1}, {false, {}, true, -1},
        {true, {}, false, int(HatchStyle::ForwardDiagonal)}, {false, {}, false, int(HatchStyle::LightVertical)},
    };
    for (int kind = 0; kind < 8; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(d.ColorSlot(kind).current, dimmed);
        Pen* pen = d.GetPen(kind);
        ASSERT_EQ(pen != nullptr, want[kind].pen);
        if (pen) {
            EXPECT_EQ(pen->GetColor(), dimmed);
            EXPECT_EQ(pen->GetWidth(), 2.0f);
            EXPECT_EQ(pen->GetDashPattern(), want[kind].dashes);
        }
        Brush* brush = d.GetBrush(kind);
        if (want[kind].solidBrush) {
            ASSERT_NE(brush, nullptr);
            EXPECT_EQ(brush->GetKind(), Brush::Kind::Solid);
        } else if (want[kind].hatch >= 0) {
            auto* hatch = dynamic_cast<HatchBrush*>(brush);
            ASSERT_NE(hatch, nullptr);
            EXPECT_EQ(int(hatch->GetHatchStyle()), want[kind].hatch);
            EXPECT_EQ(hatch->GetForegroundColor(), dimmed);
            EXPECT_EQ(hatch->GetBackgroundColor(), 0u) << "hatches lie on a transparent background";
        } else {
            EXPECT_EQ(brush, nullptr);
        }
    }
    EXPECT_EQ(d.GetPen(8), nullptr) << "a slot past the table has nothing";
    EXPECT_EQ(d.GetPen(-1), nullptr);
}

TEST_F(Palette, StandbyModuleMakesNoDiagonalHatchAndAnOpaqueVerticalOne) {
    DisplayEnvironment::Module().standbyPalette = true;
    PaletteDisplay d;
    d.SetBrightness(1.0f);
    d.RebuildPalette();
    // The diagonal kind loses its pen along with the hatch, and the vertical hatch stands on
    // opaque black, where the normal palette has a fully transparent background.
    EXPECT_EQ(d.GetPen(COLOR_KIND_PEN_DIAGONAL), nullptr);
    EXPECT_EQ(d.GetBrush(COLOR_KIND_PEN_DIAGONAL), nullptr);
    auto* hatch = dynamic_cast<HatchBrush*>(d.GetBrush(COLOR_KIND_VERTICAL_HATCH));
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->GetBackgroundColor(), MakeArgb(255, 0, 0, 0));
}

TEST_F(Palette, LiveRecolourTouchesOnlySolidPensAndBrushes) {
    PaletteDisplay d;
    d.SetBrightness(1.0f);
    d.RebuildPalette();
    for (int kind = 0; kind < 8; ++kind)
        d.ColorSlot(kind).base = MakeConfigColor(0, 0, 255);
    // Recolours the objects that exist already instead of rebuilding the palette. Solid pens and
    // brushes take the new blue; dashed pens and the vertical hatch keep 200, 100, 0.
    for (int kind = 0; kind < 8; ++kind)
        d.ApplyColorBrightness(kind, true);
    const Color blue = MakeArgb(255, 0, 0, 255), old = MakeArgb(255, 200, 100, 0);
    EXPECT_EQ(d.GetPen(COLOR_KIND_PEN)->GetColor(), blue);
    EXPECT_EQ(d.GetPen(COLOR_KIND_PEN_BRUSH)->GetColor(), blue);
    EXPECT_EQ(d.GetBrush(COLOR_KIND_PEN_BRUSH)->GetRecordColor(), blue);
    EXPECT_EQ(d.GetBrush(COLOR_KIND_BRUSH)->GetRecordColor(), blue);
    EXPECT_EQ(d.GetPen(COLOR_KIND_DASHED)->GetColor(), old) << "dashed pens wait for CreatePens";
    EXPECT_EQ(d.GetBrush(COLOR_KIND_VERTICAL_HATCH)->GetRecordColor(), old);
    d.ApplyColorBrightness(99, true);
}

TEST_F(Palette, FontsFromRecordsFallBackToSansSerif) {
    PaletteDisplay d;
    FontRecord& r = d.FontSlot(0);
    r.size = 20;
    r.style = FontStyleBold;
    CopyBounded(r.faceName, std::wstring_view(L"No Such Face Anywhere"));
    d.CreateFonts();
    ASSERT_NE(d.GetFont(0), nullptr);
    EXPECT_TRUE(d.GetFont(0)->IsUsable());
    EXPECT_EQ(d.GetFont(0)->GetSize(), 20.0f);
    // Compared with what the library itself offers as sans serif, since that family can differ
    // between machines.
    EXPECT_EQ(d.GetFont(0)->GetFamily().GetFamilyName(), FontFamily::GenericSansSerif().GetFamilyName());
}

TEST(BoundedText, NeverFillsPastTheField) {
    // Twenty places hold 19 characters and the terminator, which is just where LONGER ends. The
    // second, shorter copy has to end its text itself, or the rest of the first would still be
    // read.
    wchar_t label[20];
    CopyBounded(label, std::wstring_view(L"A LABEL MUCH LONGER THAN ITS FIELD"));
    EXPECT_EQ(std::wstring(label), L"A LABEL MUCH LONGER");
    CopyBounded(label, std::wstring_view(L"SHORT"));
    EXPECT_EQ(std::wstring(label), L"SHORT");
}

// Primitives, drawn at identity so recorded device points equal design points.
class Primitives : public ::testing::Test {
protected:
    Primitives() : bitmap(200, 200), g(bitmap.Dc()) { g.AttachRecorder(&recorder); }
    std::vector<PointF> Points(int i = 0) const { return recorder.Records().at(std::size_t(i)).points; }

    Bitmap bitmap;
    Graphics g;
    Recorder recorder;
    Pen pen{MakeArgb(255, 255, 255, 255), 1};
    SolidBrush brush{MakeArgb(255, 255, 255, 255)};
};

// The size check leaves this helper at once on a mismatch, so the loop can't read past the shorter
// list; the calling test goes on.
void ExpectNear(const std::vector<PointF>& got, const std::vector<PointF>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].X, want[i].X, 1e-3) << i;
        EXPECT_NEAR(got[i].Y, want[i].Y, 1e-3) << i;
    }
}

TEST_F(Primitives, DiamondsAndStar) {
    DrawLongDiamond(g, &pen, {100, 100}, 10, 0);
    DrawLongDiamond(g, &pen, {100, 100}, 10, 1);
    DrawDiamond(g, &pen, {100, 100}, 10);
    DrawStar(g, &pen, {100, 100}, 10);
    // Size 10 is the short half-axis of a long diamond and the long one is twice that, 20; a last
    // argument of 1 stands it upright. The star's inner corners lie 2 from the centre in X and in
    // Y.
    ExpectNear(Points(0), {{100, 90}, {120, 100}, {100, 110}, {80, 100}});
    ExpectNear(Points(1), {{100, 80}, {110, 100}, {100, 120}, {90, 100}});
    ExpectNear(Points(2), {{100, 90}, {110, 100}, {100, 110}, {90, 100}});
    ExpectNear(Points(3), {{98, 98}, {100, 90}, {102, 98}, {110, 100}, {102, 102}, {100, 110}, {98, 102}, {90, 100}});
}

TEST_F(Primitives, TriangleHangsFromItsApexAndTurnsClockwise) {
    // Height of an equilateral triangle with side 10, about 8.66. At 0 degrees the body lies above
    // the apex, at smaller Y; a turn of 90 takes the corner at (-5, -h) from the apex to (h, -5).
    const float h = 10 * std::sqrt(3.0f) / 2;
    const auto upright = GetRotatedTrianglePoints({50, 50}, 10, 0);
    ExpectNear({upright.begin(), upright.end()}, {{50, 50}, {45, 50 - h}, {55, 50 - h}});
    const auto turned = GetRotatedTrianglePoints({50, 50}, 10, 90);
    ExpectNear({turned.begin(), turned.end()}, {{50, 50}, {50 + h, 45}, {50 + h, 55}});
    DrawRotatedTriangle(g, &pen, {50, 50}, 10, 90);
    FillRotatedTriangle(g, &brush, {50, 50}, 10, 90);
    EXPECT_EQ(recorder.Records()[0].op, DrawRecord::Op::Polygon);
    EXPECT_EQ(recorder.Records()[1].op, DrawRecord::Op::FillPolygon);
    ExpectNear(Points(1), {turned.begin(), turned.end()});
}

TEST_F(Primitives, TicksMirrorAndIgnoreAPartialTail) {
    // Four values make a segment, so seven give one and a rest of three. Mirroring subtracts from
    // the size: X 10 becomes 100 - 10 = 90, Y 20 becomes 50 - 20 = 30. The offset is added: 10 + 5
    // = 15.
    const float values[] = {10, 20, 30, 40, 1, 2, 3};
    const PointF size{100, 50};
    DrawTickGroup(g, &pen, values, 7, TICK_MIRROR_NONE, {5, 5}, size);
    DrawTickGroup(g, &pen, values, 4, TICK_MIRROR_X, {0, 0}, size);
    DrawTickGroup(g, &pen, values, 4, TICK_MIRROR_Y, {0, 0}, size);
    ASSERT_EQ(recorder.Records().size(), 3u) << "the three trailing values make no segment";
    ExpectNear(Points(0), {{15, 25}, {35, 45}});
    ExpectNear(Points(1), {{90, 20}, {70, 40}});
    ExpectNear(Points(2), {{10, 30}, {30, 10}});
    recorder.Clear();
    // A line takes its values in pairs as points: seven values give three points, and the last
    // value is left over.
    DrawTickLine(g, &pen, values, 7, TICK_MIRROR_X, size);
    ExpectNear(Points(0), {{90, 20}, {70, 40}, {99, 2}});
}

TEST_F(Primitives, AlignedTextSitsOnItsBaseline) {
    Font font(L"Arial", 20);
    StringFormat centred;
    centred.SetAlignment(StringAlignment::Center);
    centred.SetLineAlignment(StringAlignment::Far);
    DrawAlignedText(g, L"EGx", 2, &font, {100, 100}, &centred, &brush);
    const DrawRecord& r = recorder.Records().at(0);
    const FontFamily& family = font.GetFamily();
    // The font's design units turned into drawing units: the text's top has to lie this far above
    // the anchor for the baseline to meet it.
    const float ascent = 20.0f * family.GetCellAscent(0) / family.GetEmHeight(0);
    EXPECT_EQ(r.text, L"EG");
    EXPECT_NEAR(r.points.at(0).Y, 100 - ascent, 1e-3);
    EXPECT_EQ(r.align, StringAlignment::Center) << "the horizontal alignment is kept";
    EXPECT_EQ(r.lineAlign, StringAlignment::Near);
    EXPECT_EQ(centred.GetLineAlignment(), StringAlignment::Far) << "the caller's format is left as it was";

    // The ink: the bottom of "E" lies on the anchor row, within anti-aliasing.
    g.Clear(MakeArgb(255, 0, 0, 0));
    // Length -1 takes the whole string, and the format may be null.
    DrawAlignedText(g, L"E", -1, &font, {100, 100}, nullptr, &brush);
    // Starts at -1 so that a picture without ink fails the check too. Row 99 is the last one above
    // y = 100, and E has no part below the baseline.
    int lowest = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if ((bitmap.GetPixel(x, y) & 0xFF) > 128)
                lowest = std::max(lowest, y);
    EXPECT_NEAR(lowest, 99, 1);
}

} // namespace
