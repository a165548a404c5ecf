// Text placement, font resolution and metrics.
#include "platform/gfx/Gfx.h"

#include <gtest/gtest.h>

using namespace plat::gfx;

namespace {

constexpr Color kWhite = MakeArgb(255, 255, 255, 255);

// The box of lit pixels.
struct Ink {
    // The box starts inside out, so the first lit pixel sets all four edges. With no ink, right
    // stays below left, which callers can test.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Ink InkOf(const Bitmap& b) {
    Ink ink;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if ((b.GetPixel(x, y) >> 24) > 128) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

// The default anchor is the middle of the bitmap, which leaves room for text on either side of it
// under any alignment.
Ink Draw(const std::wstring& text, StringAlignment h, StringAlignment v, PointF at = {200, 100}) {
    Bitmap bitmap(400, 200);
    Graphics g(bitmap.Dc());
    g.SetTextRenderingHint(TextRenderingHint::AntiAlias);
    const Font font(L"Arial", 40);
    StringFormat format;
    format.SetAlignment(h);
    format.SetLineAlignment(v);
    SolidBrush brush(kWhite);
    EXPECT_EQ(g.DrawString(text, &font, at, &format, &brush), Status::Ok);
    return InkOf(bitmap);
}

TEST(Text, AlignmentPlacesTheTextOnItsAnchor) {
    using A = StringAlignment;
    const Ink nearNear = Draw(L"HH", A::Near, A::Near);
    EXPECT_GE(nearNear.left, 200);
    // The gap is padding of a sixth of the font size, 40 / 6 = 6.7 pixels, plus the side bearing
    // of the H.
    EXPECT_LE(nearNear.left, 212) << "near keeps only a small padding";
    EXPECT_GE(nearNear.top, 100);
    EXPECT_LT(nearNear.top, 115);

    const Ink far = Draw(L"HH", A::Far, A::Far);
    EXPECT_LE(far.right, 200);
    EXPECT_GE(far.right, 188);
    EXPECT_LT(far.bottom, 100);

    const Ink centre = Draw(L"HH", A::Center, A::Center);
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 200, 2);
    // The tolerance is wider than for x because the whole line height is centred, with room for
    // descenders that HH does not use.
    EXPECT_NEAR((centre.top + centre.bottom) / 2.0, 100, 6) << "cap height sits about the middle of the line";
}

TEST(Text, BaselineLiesCellAscentBelowTheTop) {
    const Font font(L"Arial", 40);
    const auto& family = font.GetFamily();
    // Family metrics are in design units, so they are scaled by font size over em height. An
    // ascent of 0.9 em at size 40 would give 36 pixels.
    const float ascent = 40.0f * family.GetCellAscent(FontStyleRegular) / family.GetEmHeight(FontStyleRegular);
    const Ink ink = Draw(L"E", StringAlignment::Near, StringAlignment::Near, {100, 50});
    // The bottom value is the index of the last lit row, so adding 1 gives the lower edge of the
    // ink.
    EXPECT_NEAR(ink.bottom + 1, 50 + ascent, 1.0) << "the lowest ink of E is on the baseline";
    const Ink g = Draw(L"g", StringAlignment::Near, StringAlignment::Near, {100, 50});
    EXPECT_GT(g.bottom + 1, 50 + ascent + 4) << "g descends below it";
}

TEST(Text, MeasureMatchesWhereDrawStringPutsTheText) {
    // Measuring draws nothing, so a single pixel is enough to supply a context.
    Bitmap bitmap(1, 1);
    Graphics g(bitmap.Dc());
    const Font font(L"Arial", 40);
    StringFormat far;
    far.SetAlignment(StringAlignment::Far);
    RectF box;
    // A layout rectangle without size serves as a plain anchor. With far alignment the box must
    // end at x 200 and extend to the left.
    ASSERT_EQ(g.MeasureString(L"HH\nH", &font, RectF{200, 100, 0, 0}, &far, &box), Status::Ok);
    EXPECT_FLOAT_EQ(box.Right(), 200);
    EXPECT_FLOAT_EQ(box.Y, 100);
    EXPECT_NEAR(box.Height, 2 * font.GetHeight(), 1e-3);
    const Ink ink = Draw(L"HH", StringAlignment::Far, StringAlignment::Near);
    // HH is the wider of the two lines and sets the box width, so its ink alone can be compared.
    // Moving in by the padding of 6.7 pixels leaves the side bearing, covered by the tolerance of
    // 5.
    EXPECT_NEAR(box.X + 40.0f / 6, ink.left, 5) << "the box holds the padding and the side bearing";
}

// Pairs a requested face name with the installed family that should draw it and the status the
// lookup should report.
struct FaceCase {
    const wchar_t* asked;
    const char* drawn;
    Status status;
};

class Faces : public ::testing::TestWithParam<FaceCase> {};

TEST_P(Faces, ResolveToInstalledFamilies) {
    const FontFamily family(GetParam().asked);
    EXPECT_EQ(family.GetResolvedName(), GetParam().drawn);
    EXPECT_EQ(family.GetLastStatus(), GetParam().status);
    // Bold metrics must be available as well, because a zero em height would break the scaling of
    // the ascent.
    EXPECT_GT(family.GetCellAscent(FontStyleBold), 0);
    EXPECT_GT(family.GetEmHeight(FontStyleBold), 0);
}

// These cases need the named families installed on the test machine. The lower-case spelling of
// one name shows that letter case does not matter.
INSTANTIATE_TEST_SUITE_P(Aliases, Faces,
                         ::testing::Values(FaceCase{L"Courier", "Liberation Mono", Status::Ok},
                                           FaceCase{L"courier new", "Liberation Mono", Status::Ok},
                                           FaceCase{L"Arial", "Liberation Sans", Status::Ok},
                                           FaceCase{L"Tahoma", "DejaVu Sans", Status::Ok},
                                           FaceCase{L"Verdana", "DejaVu Sans", Status::Ok},
                                           FaceCase{L"Quartz", "DSEG7 Classic", Status::Ok},
                                           FaceCase{L"DejaVu Serif", "DejaVu Serif", Status::Ok}));

TEST(Faces, FamilyThatIsNotInstalledDrawsWithSansSerif) {
    const FontFamily missing(L"No Such Face Anywhere");
    // The status reports the missing face, but the object remains usable: it resolves to the
    // generic sans serif and a font built from it still draws.
    EXPECT_EQ(missing.GetLastStatus(), Status::FontFamilyNotFound);
    EXPECT_EQ(missing.GetResolvedName(), FontFamily::GenericSansSerif().GetResolvedName());
    const Font font(missing, 30);
    EXPECT_TRUE(font.IsUsable());
    const Ink ink = [&] {
        Bitmap bitmap(200, 100);
        Graphics g(bitmap.Dc());
        SolidBrush brush(kWhite);
        g.DrawString(L"Hi", &font, PointF{10, 10}, nullptr, &brush);
        return InkOf(bitmap);
    }();
    EXPECT_GT(ink.right, ink.left) << "the fallback draws";
}

TEST(Faces, MonospacedAliasHasEqualAdvances) {
    Bitmap bitmap(1, 1);
    Graphics g(bitmap.Dc());
    const Font font(L"Courier", 20);
    RectF narrow, wide;
    // Four narrow and four wide letters measure the same only if every advance is equal, which a
    // proportional fallback would not give.
    g.MeasureString(L"iiii", &font, RectF{}, nullptr, &narrow);
    g.MeasureString(L"WWWW", &font, RectF{}, nullptr, &wide);
    EXPECT_FLOAT_EQ(narrow.Width, wide.Width);
}

TEST(Faces, SymbolFontCodesDrawAsTheArrowsTheyStandFor) {
    Recorder recorder;
    Bitmap a(100, 60), b(100, 60);
    SolidBrush brush(kWhite);
    {
        Graphics g(a.Dc());
        const Font symbols(L"Wingdings", 30);
        EXPECT_EQ(symbols.GetLastStatus(), Status::Ok);
        // Code 225 is a position in the symbol font, not the character of that number in Unicode.
        // It has to be translated to the upward arrow, U+2191, that the second bitmap draws
        // directly.
        g.DrawString(std::wstring(1, wchar_t(225)), &symbols, PointF{10, 10}, nullptr, &brush);
    }
    {
        Graphics g(b.Dc());
        // Same size and anchor as the symbol text, so the two bitmaps can be compared pixel by
        // pixel.
        const Font sans(FontFamily::GenericSansSerif(), 30);
        g.DrawString(L"\u2191", &sans, PointF{10, 10}, nullptr, &brush);
    }
    int lit = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            EXPECT_EQ(a.GetPixel(x, y), b.GetPixel(x, y));
            lit += a.GetPixel(x, y) != 0;
        }
    // Two blank bitmaps would also match, so some ink is required.
    EXPECT_GT(lit, 20);
}

} // namespace
