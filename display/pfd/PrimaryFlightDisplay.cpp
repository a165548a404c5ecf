/*
 * Prepares the primary display's state for a draw: configured places, scales, system values and
 * validity flags. LoadConfig and ScaleToGauge let the base class go first, because they work on
 * fields it has filled. Update reads the systems before anything that depends on them, sets the
 * ILS switches, and then hands over to the base class's Update.
 */
#include "display/pfd/PrimaryFlightDisplay.h"

#include "core/Preferences.h"
#include "core/SimData.h"
#include "core/SystemObject.h"
#include "display/ConfigReaders.h"

PrimaryFlightDisplay::PrimaryFlightDisplay(GaugeHeader* gauge) : FlightInstrumentDisplay(gauge) {
    fmaRight_.SetAlignment(plat::gfx::StringAlignment::Far);
}

void PrimaryFlightDisplay::LoadConfig(const std::string& path) {
    FlightInstrumentDisplay::LoadConfig(path);
    const std::string& s = SectionTag();
    stickFrameSize_ = ReadConfigFloat(path, s, "StickFrameSize", 240.0f);
    stickCornerSize_ = ReadConfigFloat(path, s, "StickCornerSize", 30.0f);
    stickCrossSize_ = ReadConfigFloat(path, s, "StickCrossSize", 40.0f);
    // The mode annunciator's lines are those of the engagement fields it shares them with.
    fmaLines_[0] = ReadConfigPoint(path, s, "InfoAPPosition", "-1000,-1000").Y;
    fmaLines_[1] = ReadConfigPoint(path, s, "InfoFDPosition", "-1000,-1000").Y;
    fmaLines_[2] = ReadConfigPoint(path, s, "InfoATHRPosition", "-1000,-1000").Y;
    readoutTopY_ = infoFields_[INFO_AP_ALTITUDE].position.Y;
    readoutHeadingX_ = infoFields_[INFO_AP_HEADING].position.X;
    readoutCourseX_ = infoFields_[INFO_COURSE].position.X;
}

void PrimaryFlightDisplay::ScaleToGauge() {
    FlightInstrumentDisplay::ScaleToGauge();
    // The primary display always draws the tape, whatever "HSIShape" says.
    const plat::gfx::RectF& box = headingTapeBox_;
    headingAnchor_ = plat::gfx::PointF{box.X + box.Width / 2, box.Y};
    horizonHeadingScale_ = attitude_.bankIndexRadius / 30.0f;
}

SharedCockpitBlock* PrimaryFlightDisplay::SharedBlock() { return GetSharedCockpitBlock(); }

// Takes a fresh reading instead of using systems_, so the answer does not depend on Update having
// run.
bool PrimaryFlightDisplay::IsPowered() { return ReadPfdSystemInputs().powerAvailable; }

void PrimaryFlightDisplay::ReadSystems() { systems_ = ReadPfdSystemInputs(); }

// Works as a latch: while the IRS is aligning with the power on, neither branch applies and the
// earlier answer stands. User experience 0 makes the attitude valid whatever the alignment or
// power, as that test comes first.
void PrimaryFlightDisplay::UpdateAttitudeValid() {
    if (systems_.irsAlignment == 2 || systems_.userExperience == 0)
        attitudeValid_ = true;
    else if (GetPowerState() == POWER_OFF || systems_.irsAlignment == 0)
        attitudeValid_ = false;
}

void PrimaryFlightDisplay::Update() {
    static bool brightnessRestored = false; // once per process
    if (!brightnessRestored) {
        brightnessRestored = true;
        SetTargetBrightness(static_cast<float>(Preferences::ReadPfdBrightness()));
    }
    ReadSystems();
    // DrawAttitude sets this flag when the attitude comes back after power-up. The resize is
    // requested here, ahead of the base Update.
    if (rebuildNextDraw_) {
        rebuildNextDraw_ = false;
        SetResizePending();
    }
    UpdateAttitudeValid();
    SharedCockpitBlock* block = SharedBlock();
    const bool ls = block && block->LsShown != 0;
    ilsDisplay_ = ls ? DISPLAY_ALWAYS : DISPLAY_NEVER;
    // Indices 3 to 5 are user messages 4 to 6, the ILS identification, shown together with the LS
    // scales.
    for (int i = 3; i <= 5; ++i)
        userMessages_[std::size_t(i)].enabled = ls;
    // Message 7's colour and font serve the radio height readout.
    userMessages_[6].enabled = false;
    FlightInstrumentDisplay::Update();
    UpdateIlsTexts();
}

// Returns 0 for the standard setting, so a caller must treat 0 as a marker and not as a pressure.
double PrimaryFlightDisplay::GetBaroSetting() const {
    if (baroStandard_)
        return 0.0;
    return baroUnitMode_ == 1 ? SimData::GetBaroSettingB() : SimData::GetBaroSettingA();
}
