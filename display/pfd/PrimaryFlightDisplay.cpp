#include "display/pfd/PrimaryFlightDisplay.h"

#include "core/SimData.h"
#include "core/SystemObject.h"
#include "display/ConfigReaders.h"

PrimaryFlightDisplay::PrimaryFlightDisplay(GaugeHeader* gauge) : FlightInstrumentDisplay(gauge) {
    centeredTop_.SetAlignment(plat::gfx::StringAlignment::Center);
}

void PrimaryFlightDisplay::LoadConfig(const std::string& path) {
    FlightInstrumentDisplay::LoadConfig(path);
    const std::string& s = SectionTag();
    stickFrameSize_ = ReadConfigFloat(path, s, "StickFrameSize", 240.0f);
    stickCornerSize_ = ReadConfigFloat(path, s, "StickCornerSize", 30.0f);
    stickCrossSize_ = ReadConfigFloat(path, s, "StickCrossSize", 40.0f);
}

SharedCockpitBlock* PrimaryFlightDisplay::SharedBlock() { return GetSharedCockpitBlock(); }

bool PrimaryFlightDisplay::IsPowered() { return ReadPfdSystemInputs().powerAvailable; }

void PrimaryFlightDisplay::ReadSystems() { systems_ = ReadPfdSystemInputs(); }

void PrimaryFlightDisplay::UpdateAttitudeValid() {
    if (systems_.irsAlignment == 2 || systems_.userExperience == 0)
        attitudeValid_ = true;
    else if (GetPowerState() == POWER_OFF || systems_.irsAlignment == 0)
        attitudeValid_ = false;
}

void PrimaryFlightDisplay::Update() {
    ReadSystems();
    if (rebuildNextDraw_) {
        rebuildNextDraw_ = false;
        SetResizePending();
    }
    UpdateAttitudeValid();
    SharedCockpitBlock* block = SharedBlock();
    const bool ls = block && block->LsShown != 0;
    ilsDisplay_ = ls ? DISPLAY_ALWAYS : DISPLAY_NEVER;
    for (int i = 3; i <= 5; ++i)
        userMessages_[std::size_t(i)].enabled = ls;
    // Message 7's colour and font serve the radio height readout.
    userMessages_[6].enabled = false;
    FlightInstrumentDisplay::Update();
}

double PrimaryFlightDisplay::GetBaroSetting() const {
    if (baroStandard_)
        return 0.0;
    return baroUnitMode_ == 1 ? SimData::GetBaroSettingB() : SimData::GetBaroSettingA();
}
