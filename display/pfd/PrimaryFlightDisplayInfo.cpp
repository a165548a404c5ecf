// The primary flight display's info fields and user messages: the autopilot engagement, the target
// readouts above and below the tapes when the target lies off the scale, the minimums, the
// barometric reference with its wrong-setting blink, the approach capability and the ILS
// identification.
#include "core/Geodesy.h"
#include "core/StringFormat.h"
#include "core/TextUtils.h"
#include "display/DrawPrimitives.h"
#include "display/pfd/PrimaryFlightDisplay.h"

#include <cmath>
#include <cstdio>

namespace {

using plat::gfx::PointF;
using plat::gfx::RectF;

// These are the verticalMode numbers that DrawFmaVertical shows as DES and SRS, so the two must
// change together.
constexpr int kVerticalDescent = 7, kVerticalSrs = 10;
// Compared with fmsPhase, which is a separate input from flightPhase.
constexpr int kFmsApproach = 6;

// The % operator keeps the sign of its left side; this brings the result into 0 to m - 1 for a
// positive m, so -30 in 360 gives 330.
int PositiveModulo(int v, int m) { return ((v % m) + m) % m; }

} // namespace

void PrimaryFlightDisplay::UpdateInfoFields() {
    FlightInstrumentDisplay::UpdateInfoFields();
    const PfdSystemInputs& in = systems_;
    const int target = Whole(in.targetAltitude);
    // On the standard setting the target reads as a flight level, so 35000 becomes FL350.
    infoFields_[INFO_AP_ALTITUDE].value =
        baroStandard_ ? L"FL" + std::to_wstring(Whole(in.targetAltitude / 100)) : std::to_wstring(target);

    InfoField& dh = infoFields_[INFO_DH];
    // With three or more active plans the distance to the destination decides, otherwise the radio
    // height. The branches below can still hide the field.
    dh.shown = in.activePlanCount >= 3 ? in.distanceToDestination < 200 : flight_.radioHeight <= ils_.radioAltitudeLimit;
    // A minimum descent altitude takes precedence over a decision height; with neither set, the
    // field is hidden and its code cleared.
    if (in.minimumDescentAltitude >= 1) {
        dh.value = std::to_wstring(in.minimumDescentAltitude);
        userMessages_[2].label = L"MDA";
        fma_[FMA_MINIMUMS] = 46;
    } else if (in.decisionHeight >= 1) {
        dh.value = std::to_wstring(in.decisionHeight);
        userMessages_[2].label = L"DH";
        fma_[FMA_MINIMUMS] = 45;
    } else {
        dh.shown = false;
        fma_[FMA_MINIMUMS] = 0;
    }

    if (in.trackMode) {
        wchar_t text[16];
        std::swprintf(text, 16, L"%03d", in.selectedHeading);
        infoFields_[INFO_AP_HEADING].value = text;
    }
    if (!in.autoflightPresent)
        return;
    static constexpr const wchar_t* kAutopilot[4] = {L"", L"AP1", L"AP2", L"AP1+2"};
    static constexpr int kAutopilotCode[4] = {0, 47, 48, 49};
    // The range test guards the four-entry tables; a state outside it leaves the field and code as
    // they were.
    if (in.apState >= 0 && in.apState <= 3) {
        infoFields_[INFO_AP].value = kAutopilot[in.apState];
        fma_[FMA_AUTOPILOT] = kAutopilotCode[in.apState];
    }
    UpdateBaroField();
    UpdateTargetReadouts();
}

// The setting is wrong at or above the transition altitude without standard, or below it with
// standard. With a transition altitude of 6000, a local setting starts to blink at exactly 6000.
void PrimaryFlightDisplay::UpdateBaroField() {
    if (!systems_.fmgcPresent)
        return;
    const int ta = systems_.transitionAltitude, a = flight_.altitudeInt;
    const bool wrong = (a >= ta && !baroStandard_) || (a < ta && baroStandard_);
    bool visible = true;
    if (!wrong) {
        baroFlashStart_ = 0.0;
    } else {
        const double now = flight_.simulationTime;
        if (baroFlashStart_ == 0.0)
            baroFlashStart_ = now;
        const double p = now - baroFlashStart_;
        // Unlike FlashOn, this blink begins with the hidden half: off for the first 0.5 s, on for
        // the next, then a new cycle.
        visible = p >= 0.5;
        if (p >= 1.0)
            baroFlashStart_ = now;
    }
    InfoField& baro = infoFields_[INFO_BARO];
    baro.shown = visible;
    userMessages_[0].enabled = visible && !baroStandard_;
    if (!baroStandard_ || !visible)
        return;
    // The frame follows the measured text and stands out by a quarter of its width on each side: a
    // text 80 wide gets a frame of 120.
    RectF box{};
    G().MeasureString(baro.value, GetFont(10 + INFO_BARO), RectF{baro.position.X, baro.position.Y, 0, 0},
                      &::GetStringFormat(baro.alignment), &box);
    G().DrawRectangle(GetPen(26), box.X - box.Width / 4, box.Y, box.Width * 1.5f, box.Height);
}

void PrimaryFlightDisplay::UpdateTargetReadouts() {
    const PfdSystemInputs& in = systems_;
    const FlightData& d = flight_;
    // Managed speed before phase 6 with a negative V2 has no usable target, so the readout asks
    // for a selection instead and is shown above the scale.
    const bool speedSelect = in.speedManaged && in.flightPhase < 6 && in.v2 < 0;
    // A field's text colour is slot 44 plus its index. The base is copied from the role's slot,
    // after which the brightness must be applied again.
    auto recolour = [&](int slot, int role) {
        ColorSlot(slot).base = ColorSlot(role).base;
        ApplyColorBrightness(slot, true);
    };
    recolour(44 + INFO_AP_SPEED, speedSelect ? warningFillColor_ : in.speedManaged ? engagedColor_ : armedColor_);
    recolour(44 + INFO_AP_ALTITUDE, in.constraintAltitude >= 1 ? engagedColor_ : armedColor_);
    recolour(44 + INFO_AP_HEADING, armedColor_);

    // Above the scale at the top place, below it at the place mirrored about the display's middle.
    auto place = [&](InfoField& f, bool above, bool below) {
        // The mirror is about 500: a top place of 120 gives 880 below. A target exactly on the
        // edge of the scale counts as on it and hides the readout.
        f.shown = above || below;
        if (f.shown)
            f.position.Y = above ? readoutTopY_ : 1000.0f - readoutTopY_;
    };
    double shownSpeed, target;
    if (!speedMachMode_) {
        // Below the scale's lowest speed the comparison uses that lowest speed, as a slower real
        // airspeed would put the edges in the wrong place.
        shownSpeed = std::max(d.airspeed, double(speed_.speedMin));
        target = d.apAirspeed;
    } else {
        shownSpeed = d.airspeed;
        target = ScaleByObservedRate(d.airspeed, d.mach, d.apMach);
    }
    // For managed speed the first match wins: V2 in SRS, then the approach speed, then the descent
    // target. If none applies, the autopilot target stays.
    if (in.speedManaged) {
        if (in.verticalMode == kVerticalSrs && in.v2 > 0)
            target = in.v2;
        else if (in.fmsPhase == kFmsApproach)
            target = in.approachSpeed;
        else if (in.verticalMode == kVerticalDescent && in.speedMarginLow > 0)
            target = in.descentTargetSpeed;
    }
    InfoField& speed = infoFields_[INFO_AP_SPEED];
    speed.value = speedSelect ? L"SPD SEL" : std::to_wstring(Whole(target));
    const int speedHalf = speed_.visibleRange / 2;
    place(speed, speedSelect || target > shownSpeed + speedHalf, target < shownSpeed - speedHalf);

    const double selected = in.selectedAltitude, altitudeHalf = altitude_.visibleRange / 2;
    place(infoFields_[INFO_AP_ALTITUDE], selected > d.altitude + altitudeHalf, selected < d.altitude - altitudeHalf);

    // Left of the tape (the selection more than half the range to the left) at the configured place
    // mirrored about the tape's centre, right of it at the configured place.
    const plat::gfx::RectF& tape = headingTapeBox_;
    // Shows a readout only when the selection is off the heading scale, on the side where the
    // shorter turn lies.
    auto beside = [&](InfoField& f, double selection, float configuredX, bool allowed) {
        f.shown = false;
        if (!allowed || !attitudeValid_)
            return;
        int s = Whole(selection), h = Whole(DialHeading());
        if (h > 180 && s <= 180)
            s += 360;
        // A positive delta means the selection is to the left. Heading 10 with 350 selected gives
        // 20; heading 350 with 10 selected gives 340, which becomes -20, to the right.
        int delta = PositiveModulo(h - s + 360, 360);
        if (delta > 180)
            delta -= 360;
        const float half = heading_.visibleRange / 2;
        // With the tape at 300, 400 wide, and a configured place of 720, the mirrored place is
        // 280: both are 220 from the centre.
        if (float(delta) > half)
            f.position.X = 2 * tape.X + tape.Width - configuredX;
        else if (float(delta) < -half)
            f.position.X = configuredX;
        else
            return;
        f.shown = true;
    };
    beside(infoFields_[INFO_AP_HEADING], in.trackMode ? in.selectedHeading : d.apHeading, readoutHeadingX_,
           !in.lateralManaged);
    InfoField& course = infoFields_[INFO_COURSE];
    beside(course, d.navCourse, readoutCourseX_, LsShown());
    if (!course.shown)
        return;
    RectF box{};
    // Measures a fixed 000 rather than the course itself, so the frame keeps its size; a tenth is
    // added on each side.
    G().MeasureString(L"000", GetFont(36), RectF{course.position.X, course.position.Y, 0, 0},
                      &::GetStringFormat(course.alignment), &box);
    const RectF frame{box.X - 0.1f * box.Width, box.Y - 0.1f * box.Height, 1.2f * box.Width, 1.2f * box.Height};
    G().FillRectangle(GetBrush(1), frame);
    G().DrawRectangle(GetPen(74), frame);
}

void PrimaryFlightDisplay::DrawUserMessages() {
    const PfdSystemInputs& in = systems_;
    UserMessage& capability = userMessages_[1];
    capability.enabled = flight_.apGlideslopeHold;
    userMessages_[2].enabled = infoFields_[INFO_DH].shown;
    // UpdateInfoFields may have set a code for a field that is not shown, so it is withdrawn here.
    if (!userMessages_[2].enabled)
        fma_[FMA_MINIMUMS] = 0;
    // Must come after capability.enabled is set, which it reads, and before the base class draws
    // the labels it fills in.
    UpdateCapabilityMessage();
    FlightInstrumentDisplay::DrawUserMessages();
    fma_[FMA_CAT3] = 0;
    if (!capability.enabled || in.apState < 1 || in.apState > 3)
        return;
    const bool dual = in.apState == 3;
    fma_[FMA_CAT3] = dual ? 44 : 43;
    // DUAL or SINGLE goes halfway in height between the capability and minimums messages.
    const PointF at{capability.position.X, (capability.position.Y + userMessages_[2].position.Y) / 2};
    DrawCodedText(G(), dual ? L"     DUAL" : L"   SINGLE", GetFont(37 + 2), at, capability.alignment, GetBrush(85 + 2));
}

// Any engaged autopilot gives CAT 3, none gives CAT 1. It also blinks message 7 while an approach
// or glideslope hold is on without the LS display.
void PrimaryFlightDisplay::UpdateCapabilityMessage() {
    UserMessage& capability = userMessages_[1];
    const bool autopilot = systems_.apState != 0;
    capability.label = autopilot ? L"CAT 3" : L"CAT 1";
    fma_[FMA_APPROACH_CAPABILITY] = capability.enabled ? (autopilot ? 42 : 41) : 0;

    UserMessage& reminder = userMessages_[7];
    if ((flight_.apApproachHold || flight_.apGlideslopeHold) && !LsShown()) {
        const double now = flight_.simulationTime;
        if (lsReminderStart_ == 0.0)
            lsReminderStart_ = now;
        // The start stays fixed and the remainder gives the phase: started at 50.0 s, the reminder
        // is on until 50.5, off until 51.0, and so on.
        reminder.enabled = std::fmod(now - lsReminderStart_, 1.0) < 0.5;
    } else {
        lsReminderStart_ = 0.0;
        reminder.enabled = false;
    }
}

void PrimaryFlightDisplay::UpdateIlsTexts() {
    const FlightData& d = flight_;
    std::wstring& ident = userMessages_[3].label;
    std::wstring& frequency = userMessages_[4].label;
    std::wstring& distance = userMessages_[5].label;
    // The three texts are cleared together unless there is a signal, an identification and the
    // 0x80 flag.
    if (!(d.nav1Signal && !d.nav1Ident.empty() && (d.nav1CodeFlags & 0x80))) {
        ident.clear();
        frequency.clear();
        distance.clear();
        return;
    }
    ident = ToWideText(d.nav1Ident);
    frequency = ToWideText(d.nav1Frequency);
    if (d.nav1Dme >= 0) {
        char text[32];
        // Pads to four characters, so 5.2 reads 05.2NM; the cap at 9999.9 bounds the length.
        std::snprintf(text, sizeof text, "%04.1fNM", std::min(d.nav1Dme, 9999.9));
        distance = ToWideText(text);
    }
}
