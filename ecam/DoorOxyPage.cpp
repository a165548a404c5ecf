/*
 * Draws the aircraft from above with its doors, then the oxygen reading and, in some flight
 * phases, the cabin vertical speed. Two flags from SimData decide the door colours and words, each
 * for a whole group of doors, so one open door turns its group amber. The oxygen pressure is a
 * fixed text. Shapes come from tables mirrored about x 500, and each step sets the text alignment
 * it needs.
 */
#include "ecam/DoorOxyPage.h"

#include "core/SimData.h"
#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

using plat::gfx::PointF;
using plat::gfx::RectF;
using plat::gfx::StringAlignment;

namespace {

// The fuselage seen from above, nose up; its tail end is left open.
constexpr PointF kFuselage[] = {{442, 848}, {427, 809}, {427, 197}, {443, 90}, {461, 53},
                                {477, 33},  {500, 24},  {523, 33},  {539, 53}, {557, 90},
                                {573, 197}, {573, 809}, {558, 848}};
// Emergency exits over the wings and the cockpit window, always shown closed.
constexpr RectF kFixedDoors[] = {
    {427, 360, 23, 45}, {550, 360, 23, 45}, {427, 500, 23, 45}, {550, 500, 23, 45}, {480, 85, 40, 25}};
constexpr RectF kLeftDoors[] = {{427, 200, 23, 45}, {427, 755, 23, 45}};
// The order matters: DrawDoors writes the cargo words beside the first two entries, while the
// other two only change colour.
constexpr RectF kCargoAndRightDoors[] = {
    {520, 280, 53, 45}, {520, 640, 53, 45}, {550, 200, 23, 45}, {550, 755, 23, 45}};
// A cabin vertical speed this steep or steeper is amber.
constexpr int kSteepVerticalSpeed = 2000;

} // namespace

void DoorOxyPage::Draw() {
    sd_.DrawPageTitle(L"DOOR/OXY", 50.0f, 0.0f);
    DrawFuselage();
    DrawDoors();

    const float h = L();
    // DrawDoors may leave Far behind when only the left doors are open, which would push these
    // texts to the left of x 750.
    sd_.SetHorizontalAlignment(StringAlignment::Near);
    BaselineText(L"CKPT OXY", EcamDisplay::LABEL_FONT, EcamDisplay::GREEN, PointF{750.0f, 30.0f});
    BaselineText(L"1850", EcamDisplay::DIGIT_FONT, EcamDisplay::GREEN, PointF{750.0f, 30.0f + 0.8f * h});
    BaselineText(L"PSI", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{870.0f, 30.0f + 0.8f * h});

    const int phase = In().flightPhase;
    // Everything below shows only in phases 5 to 7, so items meant for all phases must go above
    // this line.
    if (phase < 5 || phase > 7) return;
    // The fraction is dropped before the limit test, so the colour matches the number shown:
    // 1999.9 becomes 1999 and stays green, while 2000 or -2000 is amber.
    const long long v = page_text::Truncated(In().cabinVerticalSpeed);
    const int colour = std::llabs(v) < kSteepVerticalSpeed ? EcamDisplay::GREEN : EcamDisplay::ORANGE;
    const float y = 80.0f + 0.8f * h;
    BaselineText(L"V/S", EcamDisplay::LABEL_FONT, colour, PointF{750.0f, y});
    // Right alignment keeps the last digit at x 910, so longer numbers grow to the left and stay
    // clear of the unit.
    sd_.SetHorizontalAlignment(StringAlignment::Far);
    BaselineText(page_text::Int(v), EcamDisplay::LABEL_FONT, colour, PointF{910.0f, y});
    BaselineText(L"FT/MN", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{1000.0f, y});
}

void DoorOxyPage::DrawFuselage() {
    G().DrawLines(Pen(EcamDisplay::GREY), kFuselage, int(std::size(kFuselage)));
    // The wings' leading edges start on the fuselage sides at x 427 and 573 and sweep back as they
    // go out.
    Line(EcamDisplay::GREY, 427.0f, 412.0f, 290.0f, 478.0f);
    Line(EcamDisplay::GREY, 573.0f, 412.0f, 710.0f, 478.0f);
    for (const RectF& door : kFixedDoors)
        G().DrawRectangle(Pen(EcamDisplay::GREEN), door);
}

void DoorOxyPage::DrawDoors() {
    const bool leftOpen = SimData::IsTokenVar868Positive();
    const bool exitOpen = SimData::IsExitOpen();
    for (const RectF& door : kLeftDoors)
        G().DrawRectangle(Pen(leftOpen ? EcamDisplay::ORANGE : EcamDisplay::GREEN), door);
    for (const RectF& door : kCargoAndRightDoors)
        G().DrawRectangle(Pen(exitOpen ? EcamDisplay::ORANGE : EcamDisplay::GREEN), door);
    // The words stand beside the doors, at their middle height.
    sd_.SetLineAlignment(StringAlignment::Center);
    if (leftOpen) {
        // With Far the words end at the door's outer edge, x 427, and so stay outside the
        // fuselage. The cargo words mirror this, starting at 520 + 53 = 573.
        sd_.SetHorizontalAlignment(StringAlignment::Far);
        for (const RectF& door : kLeftDoors)
            Text(L"CABIN -- SLIDE", EcamDisplay::MAIN_FONT, EcamDisplay::ORANGE,
                 PointF{door.X, door.Y + door.Height / 2});
    }
    if (exitOpen) {
        sd_.SetHorizontalAlignment(StringAlignment::Near);
        for (int i = 0; i < 2; ++i) {
            const RectF& cargo = kCargoAndRightDoors[i];
            Text(L"-- CARGO", EcamDisplay::MAIN_FONT, EcamDisplay::ORANGE,
                 PointF{cargo.X + cargo.Width, cargo.Y + cargo.Height / 2});
        }
    }
}
