// Draws a sheet of every drawing primitive into a PNG for a person to look at:
//   gfxsample [out.png]
#include "platform/gfx/Gfx.h"

#include <cstdio>
#include <string>

using namespace plat::gfx;

namespace {

// Alpha comes first; 255 makes these colours opaque.
constexpr Color kWhite = MakeArgb(255, 255, 255, 255);
constexpr Color kGreen = MakeArgb(255, 0, 255, 0);
constexpr Color kCyan = MakeArgb(255, 0, 255, 255);
constexpr Color kAmber = MakeArgb(255, 255, 150, 0);
constexpr Color kMagenta = MakeArgb(255, 255, 0, 255);
constexpr Color kSky = MakeArgb(255, 0, 120, 255);
constexpr Color kEarth = MakeArgb(255, 130, 80, 20);
constexpr Color kGrey = MakeArgb(255, 90, 90, 90);

void Label(Graphics& g, const wchar_t* text, float x, float y) {
    // Built at the first call, which main makes after Startup, and reused for the later labels.
    static const Font font(L"Arial", 13);
    static const SolidBrush brush(kGrey);
    g.DrawString(text, &font, PointF{x, y}, nullptr, &brush);
}

void Lines(Graphics& g) {
    Label(g, L"width 0, 1, 3, 6; dashes 4-4 and 2-2", 20, 10);
    const float widths[] = {0, 1, 3, 6};
    // The four lines lie 16 apart, at y 40, 56, 72 and 88, so the widest has clear space around
    // it.
    for (int i = 0; i < 4; ++i) {
        Pen pen(kWhite, widths[i]);
        g.DrawLine(&pen, 20, 40 + i * 16.0f, 300, 40 + i * 16.0f);
    }
    Pen dash4(kGreen, 2);
    const float d4[] = {4, 4};
    dash4.SetDashPattern(d4, 2);
    g.DrawLine(&dash4, 20, 110, 300, 110);
    // Width 0 combined with dashes, to compare with the solid width 0 line at the top.
    Pen dash2(kCyan, 0);
    const float d2[] = {2, 2};
    dash2.SetDashPattern(d2, 2);
    g.DrawLine(&dash2, 20, 125, 300, 125);
    Pen thin(kAmber, 0);
    const PointF zigzag[] = {{20, 150}, {60, 135}, {100, 150}, {140, 135}, {180, 150}};
    g.DrawLines(&thin, zigzag, 5);
}

void Shapes(Graphics& g) {
    Label(g, L"rectangle, ellipse, polygon, fills, hatches", 340, 10);
    Pen pen(kWhite, 2);
    g.DrawRectangle(&pen, 340, 40, 80, 50);
    g.DrawEllipse(&pen, 440, 40, 80, 50);
    // Outer and inner points alternate, giving a concave outline with sharp corners for the line
    // joins.
    const PointF star[] = {{600, 40}, {610, 60}, {640, 65}, {610, 70}, {600, 90}, {590, 70}, {560, 65}, {590, 60}};
    g.DrawPolygon(&pen, star, 8);
    SolidBrush green(kGreen);
    g.FillRectangle(&green, 340, 100, 80, 40);
    SolidBrush amber(kAmber);
    g.FillEllipse(&amber, 440, 100, 80, 40);
    const PointF tri[] = {{600, 100}, {640, 140}, {560, 140}};
    SolidBrush magenta(kMagenta);
    g.FillPolygon(&magenta, tri, 3);
    HatchBrush diagonal(HatchStyle::ForwardDiagonal, kAmber);
    // The third argument is the background between the hatch lines, here opaque black; the
    // diagonal brush leaves it to the default.
    HatchBrush vertical(HatchStyle::LightVertical, kCyan, MakeArgb(255, 0, 0, 0));
    g.FillRectangle(&diagonal, 660, 40, 60, 100);
    // Hatches stay on the pixel grid under a scaled, rotated transform.
    g.TranslateTransform(780, 90);
    g.RotateTransform(20);
    g.ScaleTransform(2, 2);
    // Centred on the origin so that it turns and grows about its own middle at (780, 90). The
    // scale makes the 40 unit square 80 wide.
    g.FillRectangle(&vertical, -20, -20, 40, 40);
    // Without this the next functions would draw moved, turned and doubled.
    g.ResetTransform();
}

void Arcs(Graphics& g) {
    Label(g, L"arcs: 0 +90, -30 -120, ellipse 45 +270; path with arc", 20, 180);
    Pen white(kWhite, 2), green(kGreen, 3), amber(kAmber, 1);
    g.DrawArc(&white, 20, 210, 100, 100, 0, 90);
    // Negative start and sweep: the arc runs backwards from -30 to -150 degrees.
    g.DrawArc(&green, 140, 210, 100, 100, -30, -120);
    // The box is wider than high, so this arc also shows how angles are measured on an ellipse.
    g.DrawArc(&amber, 260, 210, 160, 100, 45, 270);
    GraphicsPath rounded;
    // Four quarter arcs, in order around the box. The path joins the end of one to the start of
    // the next with a straight side, and CloseFigure adds the last side, so the order matters.
    rounded.AddArc(440, 210, 30, 30, 180, 90);
    rounded.AddArc(560, 210, 30, 30, 270, 90);
    rounded.AddArc(560, 280, 30, 30, 0, 90);
    rounded.AddArc(440, 280, 30, 30, 90, 90);
    rounded.CloseFigure();
    SolidBrush sky(kSky);
    g.FillPath(&sky, &rounded);
    g.DrawPath(&white, &rounded);
}

void Clips(Graphics& g) {
    Label(g, L"nested clips: disc in container, band replaces inside, then intersect", 20, 330);
    SolidBrush sky(kSky), earth(kEarth), amber(kAmber);
    Pen white(kWhite, 2);
    // The panels are centred at x 120, 340 and 560. The first shows the disc alone, the second a
    // horizontal band, the third that band united with an upright bar into a cross.
    for (int panel = 0; panel < 3; ++panel) {
        const float x0 = 20 + panel * 220.0f;
        // Holds the panel's translation and disc clip, which end with it.
        const GraphicsContainer outer = g.BeginContainer();
        g.TranslateTransform(x0 + 100, 460);
        GraphicsPath disc;
        disc.AddEllipse(-90, -90, 180, 180);
        g.SetClip(Region(disc));
        // A second container, so that the clips set inside replace one another but stay bounded by
        // the disc.
        const GraphicsContainer inner = g.BeginContainer();
        // Turns the horizon by -20, 0 and 20 degrees, and the band with it.
        g.RotateTransform(-20.0f + panel * 20);
        if (panel == 1)
            g.SetClip(RectF{-200, -40, 400, 80}); // inside the disc only
        if (panel == 2) {
            g.SetClip(RectF{-200, -40, 400, 80});
            g.SetClip(RectF{-30, -200, 60, 400}, CombineMode::Union);
        }
        // Far larger than the disc of radius 90, so the visible shape comes from the clips alone.
        g.FillRectangle(&sky, -300, -300, 600, 300);
        g.FillRectangle(&earth, -300, 0, 600, 300);
        g.DrawLine(&white, -300, 0, 300, 0);
        g.EndContainer(inner);
        // The outline is 2 wide and centred on the disc's edge, so the disc clip would cut off its
        // outer half.
        g.ResetClip();
        g.DrawEllipse(&white, -90, -90, 180, 180);
        g.EndContainer(outer);
    }
    // A clip set after the containers end is gone with them.
    g.FillRectangle(&amber, 680, 380, 30, 160);
}

void Texts(Graphics& g) {
    Label(g, L"alignments at the cross (near, centre, far) x (near, centre, far) and families", 20, 570);
    // The last name matches no font and shows what an unknown family falls back to.
    const wchar_t* faces[] = {L"Courier", L"Arial", L"Tahoma", L"Quartz", L"NoSuchFace"};
    SolidBrush green(kGreen), white(kWhite), amber(kAmber);
    Pen cross(kMagenta, 0);
    const StringAlignment aligns[] = {StringAlignment::Near, StringAlignment::Center, StringAlignment::Far};
    for (int f = 0; f < 5; ++f) {
        const Font font(faces[f], 20);
        const float y = 620 + f * 60.0f;
        Label(g, faces[f], 20, y - 28);
        for (int h = 0; h < 3; ++h) {
            for (int v = 0; v < 3; ++v) {
                StringFormat format;
                format.SetAlignment(aligns[h]);
                format.SetLineAlignment(aligns[v]);
                // Three groups, one per line alignment, with the horizontal alignments 100 apart
                // inside a group: h 2 and v 1 give x 670.
                const float xx = 170 + h * 100.0f + v * 300.0f;
                // The cross marks the exact point given to DrawString, so the text's offset from
                // it shows the alignment.
                g.DrawLine(&cross, xx - 6, y, xx + 6, y);
                g.DrawLine(&cross, xx, y - 6, xx, y + 6);
                // The fourth face is tried with digits and a point instead of letters.
                g.DrawString(f == 3 ? L"88.8" : L"Ag18", &font, PointF{xx, y}, &format, h == 1 ? &white : &green);
            }
        }
    }
    const Font symbols(L"Wingdings", 24);
    // Built from numeric codes, which keeps the characters independent of the source file's
    // encoding.
    const std::wstring arrows = {wchar_t(223), wchar_t(224), wchar_t(225), wchar_t(226)};
    Label(g, L"Wingdings 223-226", 20, 915);
    g.DrawString(arrows, &symbols, PointF{180, 905}, nullptr, &amber);
    const Font bold(L"Arial", 22, FontStyleBold | FontStyleUnderline);
    // A layout rectangle instead of a point, with a line break in the text.
    g.DrawString(L"Bold underlined\nsecond line", &bold, RectF{400, 900, 300, 70}, nullptr, &white);
    const Font scaled(L"Courier", 20);
    const GraphicsContainer c = g.BeginContainer();
    g.TranslateTransform(800, 930);
    g.RotateTransform(-30);
    // Stretches only along the baseline, so the letters get wider but not taller before they are
    // turned.
    g.ScaleTransform(1.5f, 1.0f);
    g.DrawString(L"rotated 1.5x", &scaled, PointF{0, 0}, nullptr, &amber);
    g.EndContainer(c);
}

} // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "gfxsample.png";
    // Comes before the first drawing object is made.
    Startup();
    Bitmap bitmap(1024, 1000);
    {
        // The block ends the Graphics before Shutdown runs and before the bitmap is saved.
        Graphics g(bitmap.Dc());
        g.SetSmoothingMode(SmoothingMode::AntiAlias);
        g.SetTextRenderingHint(TextRenderingHint::AntiAlias);
        // Fills the sheet with opaque black, against which the white and coloured samples stand
        // out.
        g.Clear(MakeArgb(255, 0, 0, 0));
        Lines(g);
        Shapes(g);
        Arcs(g);
        Clips(g);
        Texts(g);
    }
    Shutdown();
    if (!bitmap.SavePng(out)) {
        std::fprintf(stderr, "gfxsample: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
