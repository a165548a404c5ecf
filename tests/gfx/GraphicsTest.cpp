// Probes of the drawing layer: pixels where the displays rely on exact behaviour, and the recorder.
#include "platform/gfx/Gfx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace plat::gfx;

namespace {

constexpr Color kBlack = MakeArgb(255, 0, 0, 0);
constexpr Color kWhite = MakeArgb(255, 255, 255, 255);
constexpr Color kRed = MakeArgb(255, 255, 0, 0);
constexpr Color kBlue = MakeArgb(255, 0, 0, 255);

class Surface : public ::testing::Test {
protected:
    // The context comes from the bitmap, so the bitmap must be declared before the Graphics.
    // Clearing to opaque black gives the tests a known background.
    Surface() : bitmap(200, 100), g(bitmap.Dc()) { g.Clear(kBlack); }
    // Masks out alpha, because the cleared background is opaque and would otherwise count as lit.
    bool Lit(int x, int y) const { return (bitmap.GetPixel(x, y) & 0x00FFFFFF) != 0; }
    Color At(int x, int y) const { return bitmap.GetPixel(x, y); }

    Bitmap bitmap;
    Graphics g;
};

TEST_F(Surface, DashOfFourPenWidthsIsEightUnitsOnEightOff) {
    Pen pen(kWhite, 2);
    // Dash lengths are multiples of the pen width: 4 * 2 = 8 units.
    const float pattern[] = {4, 4};
    ASSERT_EQ(pen.SetDashPattern(pattern, 2), Status::Ok);
    g.DrawLine(&pen, 0, 50, 160, 50);
    // Sample pixel centres along the line: lit from 0 to 8, dark from 8 to 16, and so on.
    for (int x = 0; x < 160; ++x)
        EXPECT_EQ(Lit(x, 50), (x / 8) % 2 == 0) << "x = " << x;
}

TEST_F(Surface, DashScalesWithTheWorldTransform) {
    // The scale doubles both pen and dashes: width 1 becomes 2 pixels and a dash 4 * 1 * 2 = 8
    // pixels. The line at y 25 lands on row 50, so the result equals the unscaled test above.
    g.ScaleTransform(2, 2);
    Pen pen(kWhite, 1);
    const float pattern[] = {4, 4};
    pen.SetDashPattern(pattern, 2);
    g.DrawLine(&pen, 0, 25, 80, 25);
    for (int x = 0; x < 160; ++x)
        EXPECT_EQ(Lit(x, 50), (x / 8) % 2 == 0) << "x = " << x;
}

TEST_F(Surface, WidthZeroPenDrawsOneDevicePixelUnderAnyScale) {
    g.ScaleTransform(0.1f, 0.1f); // a world-unit pen of width 1 would be a tenth of a pixel
    Pen pen(kWhite, 0);
    g.DrawLine(&pen, 0, 505, 1000, 505); // device y 50.5: the row of pixels 50
    EXPECT_EQ(At(50, 50), kWhite);
    EXPECT_FALSE(Lit(50, 49));
    EXPECT_FALSE(Lit(50, 51));
}

TEST_F(Surface, ClipInsideContainerReplacesItsOwnAndIntersectsTheOuter) {
    SolidBrush red(kRed);
    g.SetClip(RectF{0, 0, 100, 100}); // outer: left half
    const GraphicsContainer c = g.BeginContainer();
    g.SetClip(RectF{50, 0, 150, 100}); // effective: 50..100
    g.SetClip(RectF{60, 0, 140, 100}); // replaces the container's clip: 60..100
    // Fills the whole surface, so what stays black shows the effective clip: x 60 to 100, the
    // container's second clip cut by the outer one.
    g.FillRectangle(&red, 0, 0, 200, 100);
    EXPECT_FALSE(Lit(55, 50)) << "the first inner clip was replaced";
    EXPECT_EQ(At(70, 50), kRed);
    EXPECT_FALSE(Lit(150, 50)) << "the outer clip still applies";

    g.ResetClip(); // the container's own clip goes; the outer stays
    SolidBrush blue(kBlue);
    g.FillRectangle(&blue, 0, 0, 200, 100);
    EXPECT_EQ(At(10, 50), kBlue);
    EXPECT_FALSE(Lit(150, 50));

    g.EndContainer(c);
    // Ending the container brings the outer clip back. It has to be reset too before x = 150 can
    // be painted.
    g.ResetClip();
    g.FillRectangle(&red, 0, 0, 200, 100);
    EXPECT_EQ(At(150, 50), kRed);
}

TEST_F(Surface, ContainerRestoresTransformAndComposesWithIt) {
    g.TranslateTransform(100, 0);
    const GraphicsContainer c = g.BeginContainer();
    // A container starts with an identity transform of its own, while the outer one still applies
    // beneath it. The point (1, 1) moves down 50 inside and right 100 outside, giving (101, 51).
    EXPECT_TRUE(g.GetTransform().IsIdentity());
    g.TranslateTransform(0, 50);
    EXPECT_EQ(g.GetDeviceTransform().Transform({1, 1}), (PointF{101, 51}));
    g.EndContainer(c);
    EXPECT_EQ(g.GetDeviceTransform().Transform({1, 1}), (PointF{101, 1}));
    // A container can be ended once. Its handle is refused after that.
    EXPECT_EQ(g.EndContainer(c), Status::InvalidParameter);
}

TEST(Transform, StepsArePrependedSoLaterStepsActInTheEarlierFrame) {
    Graphics g(nullptr);
    g.TranslateTransform(100, 50);
    g.RotateTransform(90); // clockwise on screen
    g.TranslateTransform(10, 0);
    // The last step acts first: (0, 0) moves to (10, 0), the quarter turn takes it to (0, 10), and
    // the first translation to (100, 60).
    const PointF p = g.GetDeviceTransform().Transform({0, 0});
    EXPECT_NEAR(p.X, 100, 1e-4);
    EXPECT_NEAR(p.Y, 60, 1e-4);
}

TEST_F(Surface, RefusedTransformLeavesTheOldOneAndDrawingWorks) {
    g.TranslateTransform(10, 10);
    const Matrix before = g.GetTransform();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(g.ScaleTransform(0, 1), Status::InvalidParameter);
    EXPECT_EQ(g.ScaleTransform(nan, 1), Status::InvalidParameter);
    EXPECT_EQ(g.TranslateTransform(inf, 0), Status::InvalidParameter);
    EXPECT_EQ(g.RotateTransform(nan), Status::InvalidParameter);
    // The determinant is 1 * 0 - 0 * 2 = 0, so this matrix cannot be inverted and is refused, like
    // the zero scale above.
    EXPECT_EQ(g.SetTransform(Matrix(1, 0, 2, 0, 0, 0)), Status::InvalidParameter);
    EXPECT_EQ(g.GetLastStatus(), Status::InvalidParameter);
    EXPECT_EQ(g.GetTransform(), before);
    SolidBrush red(kRed);
    EXPECT_EQ(g.FillRectangle(&red, 0, 0, 10, 10), Status::Ok);
    // The square drawn at 0 to 10 appears at 10 to 20, so the translation set before the refused
    // calls is still in force.
    EXPECT_EQ(At(15, 15), kRed);
    EXPECT_FALSE(Lit(5, 5));
}

TEST_F(Surface, BadArgumentsAreRefusedWithoutDrawing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Pen pen(kWhite, 1);
    SolidBrush red(kRed);
    EXPECT_EQ(g.DrawLine(nullptr, 0, 0, 10, 10), Status::InvalidParameter);
    EXPECT_EQ(g.DrawLine(&pen, 0, nan, 10, 10), Status::InvalidParameter);
    EXPECT_EQ(g.FillRectangle(nullptr, 0, 0, 10, 10), Status::InvalidParameter);
    EXPECT_EQ(g.DrawString(L"x", nullptr, PointF{0, 0}, nullptr, &red), Status::InvalidParameter);
    // Constructors cannot return a status, so a pen or font keeps the error itself. Drawing with
    // the zero-size font below is then refused.
    EXPECT_EQ(Pen(kWhite, -1).GetLastStatus(), Status::InvalidParameter);
    const float badDash[] = {4, 0};
    EXPECT_EQ(pen.SetDashPattern(badDash, 2), Status::InvalidParameter);
    const Font empty(L"Arial", 0);
    EXPECT_EQ(empty.GetLastStatus(), Status::InvalidParameter);
    EXPECT_EQ(g.DrawString(L"x", &empty, PointF{0, 0}, nullptr, &red), Status::InvalidParameter);
    // A refused call must not leave the Graphics in a failed state; the next valid one draws
    // normally.
    EXPECT_EQ(g.FillRectangle(&red, 0, 0, 200, 100), Status::Ok);
    EXPECT_EQ(At(100, 50), kRed);
}

TEST_F(Surface, HatchStaysOnTheDevicePixelGrid) {
    HatchBrush hatch(HatchStyle::LightVertical, kWhite, kBlack);
    g.ScaleTransform(3, 3); // the hatch pitch must not scale
    g.FillRectangle(&hatch, 0, 0, 60, 30);
    // The lines repeat every 4 device pixels. If the pattern followed the transform, the pitch
    // would be 12.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(Lit(x, 10), x % 4 == 0) << "x = " << x;
}

TEST_F(Surface, ArcWithNegativeSweepTurnsCounterClockwiseOnScreen) {
    // The box spans x 50 to 150 and y 0 to 100, so the centre is (100, 50). Positive angles turn
    // clockwise, which puts -90 at the top and 0 degrees at the right edge.
    Pen pen(kWhite, 3);
    // From -30 degrees (upper right) back through -90 (top) to -150 (upper left).
    g.DrawArc(&pen, 50, 0, 100, 100, -30, -120);
    EXPECT_TRUE(Lit(100, 1)) << "top of the circle";
    EXPECT_FALSE(Lit(100, 98)) << "bottom of the circle";
    EXPECT_FALSE(Lit(148, 50)) << "0 degrees is outside the sweep";
}

TEST_F(Surface, RegionUnionAndIntersectionClip) {
    Region region(RectF{0, 0, 50, 100});
    region.Union(RectF{150, 0, 50, 100});
    // The union gives a left and a right strip, and the intersection keeps their upper halves: two
    // 50 by 50 squares with a gap between x 50 and 150.
    region.Intersect(RectF{0, 0, 200, 50});
    g.SetClip(region);
    SolidBrush red(kRed);
    g.FillRectangle(&red, 0, 0, 200, 100);
    EXPECT_EQ(At(25, 25), kRed);
    EXPECT_EQ(At(175, 25), kRed);
    EXPECT_FALSE(Lit(100, 25));
    EXPECT_FALSE(Lit(25, 75));
}

TEST_F(Surface, GraphicsFollowsTheContextWhenTheHostResizesIt) {
    Bitmap larger(400, 300);
    *bitmap.Dc() = *larger.Dc();
    // The Graphics is not told of the change. The target lies outside the old 200 by 100 surface,
    // so a hit shows that the context is read again when drawing.
    SolidBrush red(kRed);
    g.FillRectangle(&red, 350, 250, 10, 10);
    EXPECT_EQ(larger.GetPixel(355, 255), kRed);
}

TEST(Recorder, LogsOperationsWithDevicePointsColoursAndText) {
    Recorder recorder;
    // Without a device context nothing is painted, yet the operations are still recorded. Layout
    // can thus be tested without a surface.
    Graphics g(nullptr);
    g.AttachRecorder(&recorder);
    g.ScaleTransform(0.5f, 0.5f);
    Pen pen(kRed, 2);
    SolidBrush brush(kBlue);
    g.DrawLine(&pen, 100, 200, 300, 400);
    g.FillRectangle(&brush, 0, 0, 10, 20);
    const Font font(L"Arial", 40);
    StringFormat centre;
    centre.SetAlignment(StringAlignment::Center);
    g.DrawString(L"N1", &font, PointF{500, 600}, &centre, &brush);

    ASSERT_EQ(recorder.Records().size(), 3u);
    const DrawRecord& line = recorder.Records()[0];
    EXPECT_EQ(line.op, DrawRecord::Op::Line);
    // Points are logged after the transform, here halved, while the pen width and the font size
    // further down stay in world units.
    EXPECT_EQ(line.points, (std::vector<PointF>{{50, 100}, {150, 200}}));
    EXPECT_EQ(line.pen, kRed);
    EXPECT_EQ(line.penWidth, 2);
    const DrawRecord& fill = recorder.Records()[1];
    EXPECT_EQ(fill.op, DrawRecord::Op::FillRectangle);
    // Point 2 is the corner opposite the origin: (10, 20) halved is (5, 10).
    EXPECT_EQ(fill.points[2], (PointF{5, 10}));
    EXPECT_EQ(fill.brush, kBlue);
    const auto texts = recorder.Of(DrawRecord::Op::String);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, L"N1");
    EXPECT_EQ(texts[0]->points[0], (PointF{250, 300}));
    EXPECT_EQ(texts[0]->align, StringAlignment::Center);
    EXPECT_EQ(texts[0]->fontSize, 40);
}

TEST(Startup, CountsNestedPairs) {
    // The count belongs to the whole process, so the test compares with the starting value and
    // does not assume zero.
    const int before = StartupCount();
    ASSERT_EQ(Startup(), Status::Ok);
    ASSERT_EQ(Startup(), Status::Ok);
    Shutdown();
    EXPECT_EQ(StartupCount(), before + 1);
    Shutdown();
    EXPECT_EQ(StartupCount(), before);
    Shutdown(); // one too many does no harm
    // The count stops at zero: a start of 2 would give 1, and a start of 0 stays 0.
    EXPECT_EQ(StartupCount(), std::max(before - 1, 0));
    const Font font(L"Arial", 12); // fonts still work after the last shut-down
    EXPECT_GT(font.GetHeight(), 12);
}

} // namespace
