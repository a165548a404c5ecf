#include "ecam/EcamPageSelector.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "ecam/EcamDisplay.h"
#include "ecam/SystemDisplayGauge.h"
#include "fmgc/Fmgc.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"

namespace {

int FlightPhase() { return gFmgc ? gFmgc->GetFlightPhase() : 0; }

void ShowPage(int page) {
    if (EcamDisplay* sd = GetSystemDisplay())
        sd->SetPage(page);
}

} // namespace

void EcamPageSelector::SelectManualPage(int page) {
    eventTimes_.fill(0.0);
    manual_ = 1;
    manualPage_ = page;
    ShowPage(page);
}

void EcamPageSelector::ReleaseManualPage() {
    manual_ = 0;
    manualPage_ = 0;
}

void EcamPageSelector::SetEngineStart(int flag) {
    if (flag != 0)
        NoteEvent(EngineStart);
}

void EcamPageSelector::NoteGearEvent() {
    if (SimData::GetTokenVar331() == 0.0)
        NoteEvent(GearEvent);
}

void EcamPageSelector::NoteFlightControlInput() {
    const int phase = FlightPhase();
    if (phase <= 2 || phase >= 8)
        NoteEvent(FlightControlInput);
}

// An event shows its page for a while, so it ends a hold; the held page comes back after it.
void EcamPageSelector::NoteEvent(Event event) {
    eventTimes_[event] = SimData::GetFrameTime();
    manual_ = 0;
}

// A time of 0 is an event that never happened, not one at the start of the simulation clock.
bool EcamPageSelector::IsDue(Event event, double seconds, double now) const {
    const double t = eventTimes_[event];
    return t > 0.0 && now < t + seconds;
}

int EcamPageSelector::GetDefaultPage() {
    if (manualPage_ != 0) {
        manual_ = 1;
        return manualPage_;
    }
    manual_ = 0;
    if (SimData::IsOnGround())
        return gAircraftSystems && gAircraftSystems->AreAllEnginesOff() ? DOOR_OXY : WHEEL;
    const int transition = gFmgc ? gFmgc->GetTransitionAltitude() : 0;
    return SimData::GetAltitudeInt() >= transition ? CRUISE : ENG;
}

void EcamPageSelector::Update() {
    const bool free = manual_ == 0 && GetSystemDisplay() != nullptr;
    const double now = SimData::GetFrameTime();
    int page = 0;
    if (free && (SimData::IsTokenVar868Positive() || SimData::IsExitOpen()))
        page = DOOR_OXY;
    if (free && IsDue(FlightControlInput, kFlightControlSeconds, now) && FlightPhase() < 3)
        page = F_CTL;
    if (free && IsDue(GearEvent, kWheelSeconds, now))
        page = WHEEL;
    if (free && IsDue(FuelSelection, kFuelSeconds, now))
        page = FUEL;
    if (free && IsDue(EngineStart, kEngineStartSeconds, now))
        page = ENG;
    if (gApuSystem && gApuSystem->IsStarting())
        eventTimes_[ApuStart] = now;
    if (free && IsDue(ApuStart, kApuSeconds, now))
        page = APU;
    if (page == 0 && manual_ == 0 && GetSystemDisplay())
        page = GetDefaultPage();
    if (page != 0)
        ShowPage(page);
}

int GetSdPage() {
    const EcamDisplay* sd = GetSystemDisplay();
    return sd ? sd->GetPage() : 0;
}
