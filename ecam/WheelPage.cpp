/*
 * Draws the wheel page in one pass: gear symbols, wheel pairs, spoilers, then the autobrake line.
 * Draw takes the configured boxes, derives the centre and aft ones, and hands each box to an
 * indicator method with its gear position or first wheel number. Live values come from SimData at
 * each draw, the flight phase from the display's inputs. Text placement depends on the display's
 * shared alignment, so the methods here set it before they write.
 */
#include "ecam/WheelPage.h"

#include "core/SimData.h"
#include "ecam/EcamDisplay.h"
#include "ecam/PageText.h"

#include <algorithm>
#include <cmath>

using plat::gfx::StringAlignment;

namespace {

constexpr double kExtended = 16383.0;
// Legs show above this position, green from the locked-down range on.
constexpr double kLegsShown = 5000.0;
constexpr double kDownLocked = 12383.0;
// The door figures belong together: 4000 units times 0.03375 is 135 degrees, and 16383 - 12383 is
// again 4000, so the doors close over the last stretch at the rate they opened over the first.
constexpr double kDoorsOpen = 4000.0;
constexpr double kDoorDegreesPerUnit = 0.03375;
constexpr double kDoorOpenDegrees = 135.0;
// Brakes warmer than these show their arc, then amber.
constexpr int kBrakeWarm = 100;
constexpr int kBrakeHot = 300;
// The aft pairs stand this far below the forward ones.
constexpr float kAftPairOffset = 220.0f;
constexpr double kAutobrakeFlashSeconds = 10.0;
constexpr int kFlightPhaseDone = 8;

} // namespace

void WheelPage::Draw() {
    sd_.DrawPageTitle(L"WHEEL", 50.0f, 120.0f);
    const RectF nose = sd_.GetBox(EcamDisplay::NOSE_GEAR), left = sd_.GetBox(EcamDisplay::LEFT_GEAR);
    const RectF noseBrake = sd_.GetBox(EcamDisplay::NOSE_BRAKE);
    const RectF leftBrake = sd_.GetBox(EcamDisplay::LEFT_BRAKE),
                rightBrake = sd_.GetBox(EcamDisplay::RIGHT_BRAKE);
    // The derived boxes are kept in members and rebuilt only on a layout change, before anything
    // below draws with them. The centre gear takes its x from the nose box and its y from the left
    // one.
    if (sd_.LayoutChanged()) {
        centreGear_ = RectF{nose.X, left.Y, nose.Width, nose.Height};
        aftLeftBrake_ = RectF{leftBrake.X, leftBrake.Y + kAftPairOffset, leftBrake.Width, leftBrake.Height};
        aftRightBrake_ =
            RectF{rightBrake.X, rightBrake.Y + kAftPairOffset, rightBrake.Width, rightBrake.Height};
        centreBrake_ =
            RectF{(leftBrake.X + rightBrake.X) / 2, leftBrake.Y, leftBrake.Width, leftBrake.Height};
        aftCentreBrake_ =
            RectF{centreBrake_.X, centreBrake_.Y + kAftPairOffset, leftBrake.Width, leftBrake.Height};
    }
    const double noseGear = SimData::GetTokenVar332();
    DrawGearIndicator(nose, noseGear, TWO_DOORS);
    DrawGearIndicator(centreGear_, noseGear, TWO_DOORS);
    DrawGearIndicator(left, SimData::GetTokenVar333(), DOOR_HINGED_RIGHT);
    DrawGearIndicator(sd_.GetBox(EcamDisplay::RIGHT_GEAR), SimData::GetTokenVar334(), DOOR_HINGED_LEFT);

    DrawWheelPair(noseBrake, 0);
    DrawWheelPair(leftBrake, 1);
    DrawWheelPair(aftLeftBrake_, 5);
    DrawWheelPair(rightBrake, 3);
    DrawWheelPair(aftRightBrake_, 7);
    DrawWheelPair(centreBrake_, 9);
    DrawWheelPair(aftCentreBrake_, 11);

    sd_.DrawSpoilers(70.0f);
    DrawAutobrakeText(700.0f, 140.0f, StringAlignment::Near);
}

void WheelPage::DrawDoor(PointF hinge, PointF free, double degrees, bool clockwise, int pen) {
    // With y downwards a positive angle turns clockwise on the screen: a door reaching from its
    // hinge to (10, 0) ends at (0, 10) after 90 degrees, straight down. Doors hinged on the right
    // need the opposite sense to open downwards too.
    const double a = degrees * 3.14159265358979323846 / 180.0 * (clockwise ? 1.0 : -1.0);
    const double dx = free.X - hinge.X, dy = free.Y - hinge.Y;
    const PointF end{float(hinge.X + dx * std::cos(a) - dy * std::sin(a)),
                     float(hinge.Y + dx * std::sin(a) + dy * std::cos(a))};
    G().DrawLine(Pen(pen), hinge, end);
}

void WheelPage::DrawGearIndicator(const RectF& b, double v, int kind) {
    const float x = b.X, y = b.Y, w = b.Width, h = b.Height;
    // Doors start one radius r from the hinge centre and, as a pair, stop r short of the middle:
    // for w = 90, r is 3 and the closed doors leave a gap of 6.
    const float xl = x + 0.2f * w, xr = x + 0.8f * w, cx = x + 0.5f * w, r = w / 30.0f;
    if (v > kLegsShown) {
        const bool locked = v >= kDownLocked;
        const int brush = locked ? EcamDisplay::GREEN_HATCH : EcamDisplay::RED_HATCH;
        const int pen = locked ? EcamDisplay::GREEN : EcamDisplay::RED;
        const float top = y + 0.25f * h;
        for (float side : {-1.0f, 1.0f}) {
            const PointF leg[] = {{cx + side * 0.2f * w, top},
                                  {cx + side * w / 60.0f, top},
                                  {cx + side * w / 60.0f, top + 0.2f * w}};
            G().FillPolygon(Brush(brush), leg, 3);
            G().DrawPolygon(Pen(pen), leg, 3);
        }
    }
    // Doors stand fully open from 4000 to 12383 and move on either side of that: at 2000 the angle
    // is 67.5 degrees, and at 14383, with 2000 left to go, it is 67.5 again.
    double angle = kDoorOpenDegrees;
    if (v < kDoorsOpen)
        angle = kDoorDegreesPerUnit * v;
    else if (v > kDownLocked)
        angle = kDoorDegreesPerUnit * (kExtended - v);
    angle = std::min(angle, kDoorOpenDegrees);
    // Green needs the exact end position; one unit away the doors are already orange.
    const int door = v == 0.0 || v == kExtended ? EcamDisplay::GREEN : EcamDisplay::ORANGE;

    const auto hinge = [&](float hx) {
        G().DrawEllipse(Pen(EcamDisplay::FOREGROUND), RectF{hx - r, y - r, 2 * r, 2 * r});
    };
    switch (kind) {
    case TWO_DOORS:
        Line(EcamDisplay::FOREGROUND, x, y, xl - r, y);
        Line(EcamDisplay::FOREGROUND, x + w, y, xr + r, y);
        hinge(xl);
        DrawDoor(PointF{xl + r, y}, PointF{cx - r, y}, angle, true, door);
        hinge(xr);
        DrawDoor(PointF{xr - r, y}, PointF{cx + r, y}, angle, false, door);
        break;
    case DOOR_HINGED_RIGHT:
        // No hinge circle stands on the left here, so the fixed panel runs right up to xl instead
        // of stopping r short.
        Line(EcamDisplay::FOREGROUND, x, y, xl, y);
        Line(EcamDisplay::FOREGROUND, x + w, y, xr + r, y);
        hinge(xr);
        DrawDoor(PointF{xr - r, y}, PointF{xl + r, y}, angle, false, door);
        break;
    default:
        Line(EcamDisplay::FOREGROUND, x, y, xl - r, y);
        Line(EcamDisplay::FOREGROUND, x + w, y, xr, y);
        hinge(xl);
        DrawDoor(PointF{xl + r, y}, PointF{xr - r, y}, angle, true, door);
        break;
    }
}

void WheelPage::DrawWheelPair(const RectF& b, int n) {
    if (!spacingsSet_) {
        spacingsSet_ = true;
        textSpacing_ = 0.8f * L();
        barSpacing_ = L() / 6.0f;
    }
    const float x = b.X, y = b.Y, w = b.Width, h = b.Height;
    const float q = w / 4, m = x + w / 2, s1 = textSpacing_, s2 = barSpacing_;
    const float columns[] = {x + q, x + 3 * q};
    // The nose pair shows no brake temperature, and returning here keeps n - 1 from becoming index
    // -1 below.
    if (n == 0) {
        for (float c : columns)
            G().DrawArc(Pen(EcamDisplay::FOREGROUND),
                        RectF{c - 0.675f * h, y - 0.9f * h, 1.35f * h, 1.8f * h}, 65.0f, 50.0f);
        sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
        for (float c : columns)
            Text(L"175", EcamDisplay::LEGEND_FONT, EcamDisplay::GREEN, PointF{c, y + s1});
        Text(L"PSI", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{m, y + s1});
        return;
    }
    // Indexes count from 0, wheels from 1, and both wheels of a pair show this one reading: wheels
    // 5 and 6 show index 4. Exactly 300 is still green, and exactly 100 draws no arc.
    const int t = SimData::GetBrakeTemperature(n - 1);
    const int hot = t > kBrakeHot ? EcamDisplay::ORANGE : EcamDisplay::GREEN;
    for (float c : columns) {
        const RectF wheel{c - 0.3375f * h, y + 0.05f * h, 0.675f * h, 0.9f * h};
        G().DrawArc(Pen(EcamDisplay::FOREGROUND), wheel, 65.0f, 50.0f);
        G().DrawArc(Pen(EcamDisplay::FOREGROUND), wheel, 245.0f, 50.0f);
        if (t > kBrakeWarm)
            G().DrawArc(Pen(hot), RectF{wheel.X, wheel.Y - 0.075f * h, wheel.Width, wheel.Height}, 240.0f,
                        60.0f);
    }
    sd_.SetAlignment(StringAlignment::Center, StringAlignment::Center);
    const float mid = y + h / 2;
    for (int i = 0; i < 2; ++i) {
        const float c = columns[i];
        Text(page_text::Int(n + i), EcamDisplay::LEGEND_FONT, EcamDisplay::FOREGROUND, PointF{c, mid});
        Text(page_text::Int(t), EcamDisplay::MAIN_FONT, hot, PointF{c, mid - s1});
        Text(L"205", EcamDisplay::LEGEND_FONT, EcamDisplay::GREEN, PointF{c, mid + s1});
    }
    if (SimData::AreAllGearStatesTwo() && (!SimData::IsOnGround() || In().flightPhase == kFlightPhaseDone)) {
        // Starts and ends in quarter widths, mirrored about the middle at 2: 1.2 to 1.43 answers
        // 2.57 to 2.8. They flank the wheel numbers at 1 and 3, in four rows L / 6 apart.
        const float segments[][2] = {{1.2f, 1.43f}, {2.57f, 2.8f}, {0.57f, 0.8f}, {3.2f, 3.43f}};
        for (float row : {-1.5f, -0.5f, 0.5f, 1.5f})
            for (const auto& s : segments)
                Line(EcamDisplay::GREEN, x + s[0] * q, mid + row * s2, x + s[1] * q, mid + row * s2);
    }
    Text(L"REL", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{m, mid});
    Line(EcamDisplay::FOREGROUND, x + 1.45f * q, mid, x + 1.6f * q, mid);
    Line(EcamDisplay::FOREGROUND, x + 2.4f * q, mid, x + 2.55f * q, mid);
    Text(L"\u00B0C", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{m, mid - s1});
    Text(L"PSI", EcamDisplay::LEGEND_FONT, EcamDisplay::BLUE, PointF{m, mid + s1});
}

void WheelPage::DrawAutobrakeText(float x, float y, StringAlignment alignment) {
    const int setting = SimData::GetAutobrakeSetting();
    // The flash test reads only the time since the change: 3.2 s after it the line shows, at 3.7 s
    // it is hidden. From 10 s on the setting alone decides.
    const double now = SimData::GetFrameTime(), changed = sd_.GetAutobrakeChangeTime();
    // Steady while armed; for 10 s after it is disarmed (set to 1) the line flashes.
    const bool visible =
        now >= changed + kAutobrakeFlashSeconds ? setting != 1 : std::fmod(now - changed, 1.0) < 0.5;
    // Only the horizontal part is set; the vertical one stays as earlier drawing left it, so
    // reordering the calls in Draw may shift this line.
    sd_.SetHorizontalAlignment(alignment);
    // Settings 3 and 4, and any value not listed, read as MED; at 1 the line flashes with no word
    // after it.
    const wchar_t* word = setting == 0   ? L"MAX"
                          : setting == 1 ? L""
                          : setting == 2 ? L"LOW"
                          : setting == 5 ? L"HI"
                                         : L"MED";
    if (visible)
        Text(std::wstring(L"AUTO BRK ") + word, EcamDisplay::LEGEND_FONT, EcamDisplay::GREEN, PointF{x, y});
}
