// The flight mode annunciator of this aircraft: thrust, vertical, lateral and landing modes with
// their five-second change boxes, and the numeric code of every text shown.
#include "display/pfd/PrimaryFlightDisplay.h"

#include <cmath>
#include <cstdio>

namespace {

using plat::gfx::PointF;

constexpr double kBoxSeconds = 5.0;
// The lever zone in which the autothrust mode owns the first column: DrawFmaAutoThrust shows a
// mode only there, and DrawFmaLever stands back for it only there.
constexpr int kZoneCl = 3;

// Each char is widened on its own, which is right for plain ASCII only; the degree sign of the
// flight path angle is therefore appended as a wide literal.
std::wstring Widen(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

// The text must not be null, because callers build strings from it or test its first character.
// Nothing to show is an empty text with code 0.
struct ModeText {
    const wchar_t* text;
    int code;
};

// Uses the same mode numbers as the active switch in DrawFmaVertical. A text that can be armed or
// active keeps one code in both places, such as 26 for ALT.
ModeText VerticalArmedText(int mode) {
    switch (mode) {
    case 1: return {L"G/S", 40};
    case 3: return {L"ALT", 26};
    case 6: return {L"CLB", 37};
    case 7: return {L"DES", 38};
    // Dashes report code 0, so the code alone does not tell them from nothing armed.
    case 2: case 4: case 5: case 8: case 9: case 10: return {L"---", 0};
    default: return {L"", 0};
    }
}

ModeText LateralText(int mode) {
    switch (mode) {
    case 1: return {L"RWY", 18};
    case 2: return {L"RWY TRK", 19};
    case 3: return {L"HDG", 21};
    case 4: return {L"TRK", 22};
    case 5: return {L"NAV", 25};
    case 6: return {L"LOC*", 23};
    case 7: return {L"LOC", 24};
    case 8: return {L"GA TRK", 20};
    default: return {L"", 0};
    }
}

// Numbered like LateralText; HDG, TRK, NAV and LOC have the same codes armed as active.
ModeText LateralArmedText(int mode) {
    switch (mode) {
    case 1: return {L"---", 0};
    case 2: return {L"--- ---", 0};
    case 3: return {L"HDG", 21};
    case 4: return {L"TRK", 22};
    case 5: return {L"NAV", 25};
    case 7: return {L"LOC", 24};
    default: return {L"", 0};
    }
}

} // namespace

// Tells whether the change box of a text is open. A new text stamps the time, and a stamp of 0
// means closed: a change at 100.0 s keeps the box open until 105.0 s. Call it with the empty text
// too, so that the same text coming back counts as a change.
bool PrimaryFlightDisplay::Changed(ChangeBox& box, const std::wstring& text) {
    const double now = flight_.simulationTime;
    if (text != box.previous) {
        box.previous = text;
        box.changeTime = now;
    }
    // Only the stamp is cleared, not the remembered text; otherwise an unchanged text would open
    // its box again on the next call.
    if (text.empty() || (box.changeTime != 0.0 && now >= box.changeTime + kBoxSeconds))
        box.changeTime = 0.0;
    return box.changeTime != 0.0;
}

// Half a second on, half a second off, with the cycle's start kept by the caller. A start of 0
// begins a cycle at once: begun at 20.0 s, it is on until 20.5, off until 21.0, then the start
// moves on. Resetting the start to 0 makes the next message begin visibly.
bool PrimaryFlightDisplay::FlashOn(double& start) const {
    const double now = flight_.simulationTime;
    if (start == 0.0 || now >= start + 1.0)
        start = now;
    return now >= start && now < start + 0.5;
}

void PrimaryFlightDisplay::DrawChangeBox(float x, float y, float height, const plat::gfx::Pen* pen) {
    G().DrawRectangle(pen, x - fmaColumnWidth_ / 2 + 6, y, fmaColumnWidth_ - 12, height);
}

// What x means depends on the format: the column's centre for centred text, otherwise the left or
// right edge. The slot is a colour index, not a position.
void PrimaryFlightDisplay::DrawFmaText(const std::wstring& text, float x, float y,
                                       const plat::gfx::StringFormat& format, int slot) {
    if (!text.empty())
        G().DrawString(text, GetFont(8), PointF{x, y}, &format, GetBrush(slot));
}

void PrimaryFlightDisplay::DrawFma() {
    if (!fmaSettings_.shown || !systems_.autoflightPresent || !systems_.thrustLeversPresent)
        return;
    // The line height must be measured before the column methods run, since their boxes use it.
    fmaLineHeight_ = 0.85f * MeasureText(L"A", 8).Height;
    // Slot 46 takes its base colour from the autothrust state on each pass, and its brightness has
    // to be applied again after the base is replaced.
    ColorEntry& athrField = ColorSlot(46);
    athrField.base = systems_.athrState == 1 ? ColorSlot(armedColor_).base : ColorSlot(0).base;
    ApplyColorBrightness(46, true);

    const plat::gfx::RectF& box = fmaSettings_.box;
    const float cw = fmaColumnWidth_;
    auto centre = [&](int i) { return box.X + (float(i) + 0.5f) * cw; };
    DrawFmaAutoThrust(centre(0), fmaLines_.data());
    DrawFmaLever(centre(0), fmaLines_.data());
    // The landing modes use the second and third columns together, centred on the boundary between
    // them at two column widths, so the vertical and lateral texts are not drawn then.
    const bool land = systems_.landModeActive;
    if (land) {
        DrawFmaCommon(box.X + 2 * cw, fmaLines_.data());
    } else {
        DrawFmaVertical(centre(1), fmaLines_.data());
        DrawFmaLateral(centre(2), fmaLines_.data());
        fma_[FMA_COMMON] = 0;
    }
    // One line stands between each two neighbouring columns: five columns give lines at 1, 2, 3
    // and 4 widths. The one at 2 widths is left out while the common text runs across it.
    for (int i = 0; i <= fmaSettings_.columns - 2; ++i) {
        if (land && i == 1)
            continue;
        const float x = box.X + float(i + 1) * cw;
        G().DrawLine(GetPen(35), x, box.Y, x, box.Bottom());
    }
    DrawFmaEngagementBoxes(fmaLines_.data());
}

void PrimaryFlightDisplay::DrawFmaAutoThrust(float x, const float lines[3]) {
    const PfdSystemInputs& in = systems_;
    ModeText mode{L"", 0};
    // This mirrors the early return in DrawFmaLever, so a thrust mode and a lever text are not
    // both written on the first line.
    if (!in.allEnginesOff && in.athrState == 2 && in.highestLeverZone == kZoneCl && !in.alphaFloor && !in.togaLock) {
        switch (in.thrustMode) {
        case 1: mode = in.machTarget && in.speedManaged ? ModeText{L"MACH", 2} : ModeText{L"SPEED", 1}; break;
        case 2: mode = {L"MACH", 2}; break;
        case 3: mode = {L"THR CLB", 3}; break;
        case 4: mode = {L"THR IDLE", 4}; break;
        default: break;
        }
    }
    fma_[FMA_AUTO_THRUST] = mode.code;
    DrawFmaText(mode.text, x, lines[0], centeredTop_, 37);
    // Asked even when no mode is shown, because the empty text is what closes the box and rearms
    // it.
    if (Changed(autoThrustBox_, mode.text))
        DrawChangeBox(x, lines[0], fmaLineHeight_, GetPen(35));
    DrawThrustMessage(x, lines);
}

// Picks one message for the third line by priority: unequal levers first, then THR LK, then LVR
// CLB. The last two share one flash clock, which goes back to 0 when neither applies and the
// levers agree.
void PrimaryFlightDisplay::DrawThrustMessage(float x, const float lines[3]) {
    const PfdSystemInputs& in = systems_;
    bool asymmetric = false;
    // A lever counts as unequal when its zone differs from the highest one; at most four levers
    // are compared.
    for (int i = 0; i < std::min(in.engineCount, 4); ++i)
        asymmetric = asymmetric || in.leverZones[i] != in.highestLeverZone;
    const wchar_t* text = nullptr;
    int slot = cautionColor_, code = 0;
    bool flashing = false;
    if (asymmetric) {
        text = L"LVR ASYM", code = 12;
    } else if (in.athrOffWarning) {
        text = L"THR LK", code = 13, flashing = true;
    } else if (in.athrState == 0) {
        thrustFlashTime_ = 0.0;
    } else if (in.allEnginesRunning && in.highestLeverZone != kZoneCl && !in.alphaFloor && !in.togaLock &&
               flight_.altitudeInt > in.reductionAltitude) {
        text = L"LVR CLB", code = 14, flashing = true, slot = 0;
    } else {
        thrustFlashTime_ = 0.0;
    }
    // The code is stored outside the flash test, so it stays steady while the text blinks.
    fma_[FMA_THRUST_MESSAGE] = code;
    if (text && (!flashing || FlashOn(thrustFlashTime_)))
        DrawFmaText(text, x, lines[2], centeredTop_, slot);
}

// Writes the lever text into the autothrust column and frames it: MAN FLX and MAN TOGA for as long
// as they last, A.FLOOR and TOGA LK with a flashing frame, the others for five seconds after the
// zone changes.
void PrimaryFlightDisplay::DrawFmaLever(float x, const float lines[3]) {
    const PfdSystemInputs& in = systems_;
    if (in.allEnginesOff)
        return;
    // Alpha floor and TOGA lock override the lever position as zones 7 and 8, so the switch, the
    // frame colour and the change test treat them like any other zone.
    int zone = in.alphaFloor ? 7 : in.togaLock ? 8 : in.highestLeverZone;
    const bool athrActive = in.athrState == 2;
    if (athrActive && zone == kZoneCl && in.thrustMode != 0) {
        // The zone is remembered before leaving, so that moving the levers out of this zone later
        // is seen as a change.
        previousLeverZone_ = zone;
        return;
    }
    int slot = 37;
    bool permanent = false, flashing = false, timed = true;
    switch (zone) {
    case 2:
        if (athrActive)
            leverLine0_ = L"THR LVR", leverLine1_.clear(), leverCode_ = 5;
        break;
    case 4: leverLine0_ = L"MAN", leverLine1_ = L"FLX", leverCode_ = 6, slot = 0, permanent = true; break;
    case 5:
        if (in.allEnginesRunning)
            leverLine0_ = L"MAN", leverLine1_ = L"MCT", leverCode_ = 7;
        else
            leverLine0_ = L"THR MCT", leverLine1_.clear(), leverCode_ = 8;
        break;
    case 6: leverLine0_ = L"MAN", leverLine1_ = L"TOGA", leverCode_ = 9, slot = 0, permanent = true; break;
    case 7: leverLine0_ = L"A.FLOOR", leverLine1_.clear(), leverCode_ = 10, permanent = flashing = true; break;
    case 8: leverLine0_ = L"TOGA LK", leverLine1_.clear(), leverCode_ = 11, permanent = flashing = true; break;
    default: leverLine0_.clear(), leverLine1_.clear(), leverCode_ = 0, timed = false; break;
    }
    fma_[FMA_MANUAL_THRUST] = leverCode_;
    const float w = fmaColumnWidth_;
    DrawFmaText(leverLine0_, x, lines[0], centeredTop_, slot);
    // With autothrust not active the second line is split: FLX at the left, the temperature at the
    // right with at least two digits, so 5 reads 05. Otherwise FLX is centred like the other
    // second lines.
    if (zone == 4 && !athrActive) {
        DrawFmaText(leverLine1_, x - 0.4f * w, lines[1], fmaLeft_, slot);
        if (in.flexTemp > 0) {
            char text[16];
            std::snprintf(text, sizeof text, "%02d", in.flexTemp);
            DrawFmaText(Widen(text), x + 0.4f * w, lines[1], fmaRight_, armedColor_);
        }
    } else {
        DrawFmaText(leverLine1_, x, lines[1], centeredTop_, slot);
    }

    const double now = flight_.simulationTime;
    // Must run before previousLeverZone_ is updated below. Going from zone 6 to 5 at 300 s frames
    // the new text until 305 s.
    if (zone != previousLeverZone_ && timed && !permanent)
        leverChangeTime_ = now;
    if (leverLine0_.empty() && leverLine1_.empty())
        leverChangeTime_ = 0.0;
    if (leverChangeTime_ != 0.0 && now >= leverChangeTime_ + kBoxSeconds)
        leverChangeTime_ = 0.0;
    // Flashing affects the frame alone; the text has already been drawn and stays steady.
    const bool shown = (leverChangeTime_ != 0.0 || permanent) && (!flashing || FlashOn(leverFlashTime_));
    if (shown) {
        const float height = leverLine1_.empty() ? fmaLineHeight_ : lines[1] - lines[0] + fmaLineHeight_;
        DrawChangeBox(x, lines[0], height, GetPen(zone == 7 || zone == 8 ? cautionColor_ : 35));
    }
    previousLeverZone_ = zone;
}

void PrimaryFlightDisplay::DrawFmaVertical(float x, const float lines[3]) {
    const PfdSystemInputs& in = systems_;
    ModeText active{L"", 0};
    std::wstring value;
    switch (in.verticalMode) {
    case 1: active = {L"G/S", 40}; break;
    case 2: active = {L"G/S*", 39}; break;
    case 3:
        // The cruise altitude wins over a constraint. With a cruise altitude of 35000, 34951 still
        // shows ALT CRZ, while 34950 shows ALT or ALT CST.
        if (std::abs(flight_.altitudeInt - in.cruiseAltitude) < 50)
            active = {L"ALT CRZ", 28};
        else if (in.constraintAltitude < 1)
            active = {L"ALT", 26};
        else
            active = {L"ALT CST", 29};
        break;
    case 4: active = {L"ALT*", 27}; break;
    case 5: {
        char text[24];
        if (in.fpaMode) {
            active = {L"FPA", 31};
            std::snprintf(text, sizeof text, "%0+.1f", in.selectedFpa);
            value = Widen(text) + L"\u00B0";
        } else {
            active = {L"VS", 30};
            // The width of five includes the sign, which is always written: 700 becomes +0700 and
            // -1200 stays -1200.
            std::snprintf(text, sizeof text, "%0+5d", flight_.apVerticalSpeed);
            value = Widen(text);
        }
        break;
    }
    case 6: active = in.expedite ? ModeText{L"EXP CLB", 33} : ModeText{L"CLB", 37}; break;
    case 7: active = in.expedite ? ModeText{L"EXP DES", 34} : ModeText{L"DES", 38}; break;
    case 8: active = in.expedite ? ModeText{L"EXP CLB", 33} : ModeText{L"OP CLB", 35}; break;
    case 9: active = in.expedite ? ModeText{L"EXP DES", 34} : ModeText{L"OP DES", 36}; break;
    case 10: active = {L"SRS", 32}; break;
    default: break;
    }
    const ModeText armed = VerticalArmedText(in.verticalArmedMode);
    fma_[FMA_VERTICAL] = active.code;
    fma_[FMA_VERTICAL_ARMED] = armed.code;
    const float w = fmaColumnWidth_;
    if (in.verticalMode == 5) {
        DrawFmaText(active.text, x - w / 2, lines[0], fmaLeft_, 37);
        DrawFmaText(value, x + w / 2, lines[0], fmaRight_, armedColor_);
    } else {
        DrawFmaText(active.text, x, lines[0], centeredTop_, 37);
    }
    const bool constraint = in.verticalArmedMode == 3 && in.constraintAltitude >= 1;
    DrawFmaText(armed.text, x - 0.4f * w, lines[1], fmaLeft_, constraint ? engagedColor_ : armedColor_);
    const std::wstring shown = active.text;
    // The selected value is part of the key, so turning the vertical speed from +0700 to +0800
    // opens the box again although the mode is still VS. Without a mode the key stays empty and no
    // box opens.
    if (Changed(verticalBox_, shown.empty() ? shown : shown + L"|" + value))
        DrawChangeBox(x, lines[0], fmaLineHeight_, GetPen(35));
}

void PrimaryFlightDisplay::DrawFmaLateral(float x, const float lines[3]) {
    const PfdSystemInputs& in = systems_;
    const ModeText active = LateralText(in.lateralMode), armed = LateralArmedText(in.lateralArmedMode);
    fma_[FMA_LATERAL] = active.code;
    fma_[FMA_LATERAL_ARMED] = armed.code;
    DrawFmaText(active.text, x, lines[0], centeredTop_, 37);
    DrawFmaText(armed.text, x, lines[1], centeredTop_, armedColor_);
    // The mode number serves as the key; a mode without a text gives an empty key, which closes
    // the box.
    const std::wstring key = *active.text ? std::to_wstring(in.lateralMode) : std::wstring();
    if (Changed(lateralBox_, key))
        DrawChangeBox(x, lines[0], fmaLineHeight_, GetPen(35));
}

void PrimaryFlightDisplay::DrawFmaCommon(float x, const float lines[3]) {
    const int mode = systems_.landMode;
    const ModeText common = mode == 1 ? ModeText{L"LAND", 15}
                            : mode == 2 ? ModeText{L"FLARE", 16}
                            : mode == 3 ? ModeText{L"ROLL OUT", 17}
                                        : ModeText{L"", 0};
    fma_[FMA_COMMON] = common.code;
    DrawFmaText(common.text, x, lines[0], centeredTop_, 37);
    const std::wstring key = *common.text ? std::to_wstring(mode) : std::wstring();
    if (Changed(commonBox_, key)) {
        const float w = fmaColumnWidth_;
        G().DrawRectangle(GetPen(35), x - 0.75f * w + 6, lines[0], 1.5f * w - 6, fmaLineHeight_);
    }
}

// Draws only frames, in the fifth column, one line each for autopilot, flight director and
// autothrust. The state number is the key, so going from AP1 to AP1+2 opens a new frame, and state
// 0 closes it.
void PrimaryFlightDisplay::DrawFmaEngagementBoxes(const float lines[3]) {
    const PfdSystemInputs& in = systems_;
    const float w = fmaColumnWidth_, x = fmaSettings_.box.X + 4 * w + 6;
    auto box = [&](ChangeBox& state, int value, bool mayStart, float y) {
        const std::wstring key = value != 0 ? std::to_wstring(value) : std::wstring();
        // Where a frame may not start, the new state is recorded without a stamp. A flight
        // director switched on while landed therefore gets no frame then, nor a late one after
        // lift-off.
        if (!mayStart && key != state.previous && !key.empty()) {
            state.previous = key;
            return;
        }
        if (Changed(state, key))
            G().DrawRectangle(GetPen(35), x, y, w - 12, fmaLineHeight_);
    };
    box(apBox_, in.apState, true, lines[0]);
    box(fdBox_, in.flightDirectorOn ? 1 : 0, !in.landed, lines[1]);
    box(athrBox_, in.athrState, true, lines[2]);
}
