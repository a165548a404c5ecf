/*
 * Draws the flight-control page in design coordinates, the fixed scales first and the moving green
 * indices after them. Draw reads the deflections from SimData, the computer states from In() and
 * the trim from a named host variable afresh on each call. The index formulas are tied to the
 * scale tables, so a scale and its factor have to change together. DrawFrame also leaves the text
 * alignment centred, and DrawComputers relies on that because it sets none itself.
 */
#include "ecam/FlightControlPage.h"

#include "core/Host.h"
#include "core/SimData.h"
#include "display/DrawPrimitives.h"
#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

#include <cmath>
#include <iterator>
#include <span>

using plat::gfx::StringAlignment;

namespace {

constexpr const char* kPitchTrimVariable = "QL_ElevatorTrim";
constexpr double kDegreesPerRadian = 57.29577951308232;

// The scales of the left side; each is drawn again mirrored about x 500.
constexpr float kAileronScale[] = {150, 430, 140, 430, 140, 450, 150, 450, 150, 355, 140,
                                   355, 150, 355, 150, 260, 140, 260, 140, 280, 150, 280};
// The end boxes begin at y 580 and 750, where the elevator index points at plus and minus 100
// percent.
constexpr float kElevatorScale[] = {285, 750, 275, 750, 275, 770, 285, 770,
                                    285, 560, 275, 560, 275, 580, 285, 580};
// The hydraulic links, in grey.
constexpr float kSpoilerLink[] = {165, 125, 165, 100, 415, 75, 415, 100};
constexpr float kAileronLink[] = {165, 190, 165, 210, 475, 180, 475, 160};
constexpr float kElevatorLink[] = {390, 540, 335, 570, 335, 600, 440, 590};

struct FrameText {
    const wchar_t* text;
    float x, y;
    bool boxed; // the hydraulic circuits of a surface, in green on a grey box
};
constexpr FrameText kFrameTexts[] = {
    {L"SPD BRK", 500, 230, false}, {L"RUD", 500, 590, false},        {L"L", 90, 305, false},
    {L"AIL", 90, 350, false},      {L"R", 910, 305, false},          {L"AIL", 910, 350, false},
    {L"L", 215, 625, false},       {L"ELEV", 215, 670, false},       {L"R", 785, 625, false},
    {L"ELEV", 785, 670, false},    {L"PITCH TRIM", 465, 470, false}, {L"PRIM", 335, 345, false},
    {L"SEC", 580, 345, false},     {L"G B Y", 500, 45, true},        {L"G B Y", 500, 640, true},
    {L"Y G", 90, 400, true},       {L"Y G", 910, 400, true},         {L"G B", 230, 400, true},
    {L"G B", 770, 400, true},      {L"B G", 215, 720, true},         {L"G Y", 785, 720, true},
    {L"B Y", 650, 470, true},
};

// The point is the centre of the label; the edges are placed relative to it.
struct Computer {
    float x, y;
    const wchar_t* label;
};
constexpr Computer kPrims[] = {{415, 345, L"1"}, {450, 365, L"2"}, {485, 385, L"3"}};
constexpr Computer kSecs[] = {{645, 345, L"1"}, {680, 365, L"2"}};

} // namespace

void FlightControlPage::Draw() {
    sd_.DrawPageTitle(L"F/CTL", 50.0f, 0.0f);
    DrawFrame();
    DrawComputers();
    sd_.DrawSpoilers(150.0f);
    DrawAileronIndices(PointF{150.0f, 355.0f});
    DrawElevatorIndices();
    DrawPitchTrimText();
    DrawRudderSymbol();
}

void FlightControlPage::DrawFrame() {
    const PointF extent{1000.0f, sd_.DesignHeight()};
    for (int mirror : {TICK_MIRROR_NONE, TICK_MIRROR_X}) {
        DrawTickLine(G(), Pen(EcamDisplay::FOREGROUND), kAileronScale, int(std::size(kAileronScale)), mirror,
                     extent);
        DrawTickLine(G(), Pen(EcamDisplay::FOREGROUND), kElevatorScale, int(std::size(kElevatorScale)),
                     mirror, extent);
    }
    // Centre 500, 630 and radius 200 match the pivot and length of the rudder symbol, so its tip
    // travels along this arc.
    G().DrawArc(Pen(EcamDisplay::FOREGROUND), RectF{300.0f, 430.0f, 400.0f, 400.0f}, 45.0f, 90.0f);
    for (int mirror : {TICK_MIRROR_NONE, TICK_MIRROR_X})
        for (const auto& link : {std::span<const float>(kSpoilerLink), std::span<const float>(kAileronLink),
                                 std::span<const float>(kElevatorLink)})
            DrawTickLine(G(), Pen(EcamDisplay::GREY), link.data(), int(link.size()), mirror, extent);
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
    for (const FrameText& t : kFrameTexts) {
        const PointF at{t.x, t.y};
        const int font = t.boxed ? EcamDisplay::LABEL_FONT : EcamDisplay::MAIN_FONT;
        // Measured with the font, point and alignment of the text itself so that the box fits, and
        // filled first because it would otherwise cover the text.
        if (t.boxed) G().FillRectangle(Brush(EcamDisplay::GREY_BRUSH), sd_.MeasureAt(t.text, font, at));
        Text(t.text, font, t.boxed ? EcamDisplay::GREEN : EcamDisplay::FOREGROUND, at);
    }
}

void FlightControlPage::DrawComputers() {
    const float h = L();
    const auto draw = [&](const Computer& c, bool on) {
        const int text = on ? EcamDisplay::GREEN : EcamDisplay::ORANGE;
        const int pen = on ? EcamDisplay::GREY : EcamDisplay::ORANGE;
        Text(c.label, EcamDisplay::MAIN_FONT, text, PointF{c.x, c.y});
        // A short top edge, the right edge and a long bottom edge running under the label.
        Line(pen, c.x, c.y - h / 2, c.x + 15, c.y - h / 2);
        Line(pen, c.x + 15, c.y - h / 2, c.x + 15, c.y + h / 2);
        // Runs 100 to the left of the label's centre to reach under the group name: for PRIM 1 at
        // x 415 it goes from 430 to 315, below "PRIM" centred at 335.
        Line(pen, c.x + 15, c.y + h / 2, c.x - 100, c.y + h / 2);
    };
    // The states are indexed by table row, so a new row needs a matching entry in the inputs.
    for (std::size_t i = 0; i < std::size(kPrims); ++i)
        draw(kPrims[i], In().prim[i]);
    for (std::size_t i = 0; i < std::size(kSecs); ++i)
        draw(kSecs[i], In().sec[i]);
}

// At 100 percent d is 75: the left tip moves from y 355 down to 430, the near edge of its lower
// end box, and the right tip up to 280, the near edge of its upper one.
void FlightControlPage::DrawAileronIndices(PointF p) {
    // The two ailerons move in opposite directions.
    const float d = float(0.75 * SimData::GetAileronDeflectionPercent());
    const float right = sd_.DesignWidth() - p.X;
    const PointF left[] = {{p.X, p.Y + d}, {p.X + 30, p.Y + d - 15}, {p.X + 30, p.Y + d + 15}};
    const PointF mirrored[] = {{right, p.Y - d}, {right - 30, p.Y - d - 15}, {right - 30, p.Y - d + 15}};
    G().DrawPolygon(Pen(EcamDisplay::GREEN), left, 3);
    G().DrawPolygon(Pen(EcamDisplay::GREEN), mirrored, 3);
}

void FlightControlPage::DrawElevatorIndices() {
    // Zero lies at 665, midway between the end boxes; 100 percent gives 665 - 85 = 580 and -100
    // percent gives 750. Unlike the ailerons, both sides share one height.
    const float y = float(665.0 - 0.85 * SimData::GetElevatorDeflectionPercent());
    const PointF left[] = {{285, y}, {315, y - 15}, {315, y + 15}};
    const PointF right[] = {{715, y}, {685, y - 15}, {685, y + 15}};
    G().DrawPolygon(Pen(EcamDisplay::GREEN), left, 3);
    G().DrawPolygon(Pen(EcamDisplay::GREEN), right, 3);
}

void FlightControlPage::DrawPitchTrimText() {
    // Asks again on each draw until the host gives a positive identifier, then keeps it.
    if (trimVariable_ <= 0) trimVariable_ = Host::RegisterNamedVariable(kPitchTrimVariable);
    // A raw value of 0 gives -4.0, shown as "4.0° DN", and 40 gives 3.0, shown as "3.0° UP". The
    // word carries the sign, hence the absolute value in the text; exactly zero reads "UP".
    const double t = Host::GetNamedVariable(trimVariable_) * 0.175 - 4.0;
    const std::wstring text = page_text::Fixed(std::abs(t), 1) + L"\u00B0 " + (t < 0 ? L"DN" : L"UP");
    Text(text, EcamDisplay::MAIN_FONT, EcamDisplay::GREEN, PointF{500.0f, 540.0f});
}

void FlightControlPage::DrawRudderSymbol() {
    plat::gfx::Graphics& g = G();
    // The container keeps the shift and rotation away from whatever is drawn next; it has to be
    // closed with the same saved state.
    const plat::gfx::GraphicsContainer saved = g.BeginContainer();
    sd_.ApplyRenderQuality(false);
    // The shift comes before the rotation so that the symbol turns about its own pivot and not
    // about the page origin. The coordinates below are relative to that pivot.
    g.TranslateTransform(500.0f, 630.0f);
    // Positive deflections turn it counter-clockwise on the screen.
    g.RotateTransform(float(-(SimData::GetTokenVar786() * kDegreesPerRadian)));
    g.DrawLine(Pen(EcamDisplay::GREEN), -15.0f, 90.0f, 0.0f, 200.0f);
    g.DrawLine(Pen(EcamDisplay::GREEN), 15.0f, 90.0f, 0.0f, 200.0f);
    g.DrawArc(Pen(EcamDisplay::GREEN), RectF{-15.0f, 75.0f, 30.0f, 30.0f}, 180.0f, 180.0f);
    g.EndContainer(saved);
}
