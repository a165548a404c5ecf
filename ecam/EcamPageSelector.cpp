/*
 * Chooses the system display's page once per frame from a snapshot of inputs, stored event times
 * and the held page. The Note methods stamp a time and clear manual_, and Update then shows the
 * page of an event still within its time. The held page survives in manualPage_, so once no event
 * is due GetDefaultPage returns it and sets manual_ again. Pages reach the display through
 * ShowPage, which does nothing while no display exists.
 */
#include "ecam/EcamPageSelector.h"

#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "ecam/EcamDisplay.h"
#include "ecam/SystemDisplayGauge.h"
#include "fmgc/Fmgc.h"
#include "systems/AircraftSystems.h"
#include "systems/ApuSystem.h"

namespace {

void ShowPage(int page) {
    if (EcamDisplay* sd = GetSystemDisplay())
        sd->SetPage(page);
}

} // namespace

EcamPageSelector::Inputs EcamPageSelector::ReadInputs() {
    Inputs in;
    in.now = SimData::GetFrameTime();
    in.onGround = SimData::IsOnGround() != 0;
    in.altitudeFt = SimData::GetAltitudeInt();
    if (gFmgc) {
        in.transitionAltitudeFt = gFmgc->GetTransitionAltitude();
        in.flightPhase = gFmgc->GetFlightPhase();
    }
    in.allEnginesOff = gAircraftSystems && gAircraftSystems->AreAllEnginesOff();
    in.doorOpen = SimData::IsTokenVar868Positive() || SimData::IsExitOpen();
    in.apuStarting = gApuSystem && gApuSystem->IsStarting();
    in.gearHandleState = SimData::GetTokenVar331();
    return in;
}

void EcamPageSelector::SelectManualPage(int page) {
    // Forgets earlier events, so that none still within its time can bring its page up if this
    // hold is ended soon.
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
        NoteEvent(EngineStart, inputsSource_().now);
}

void EcamPageSelector::NoteGearEvent() {
    const Inputs in = inputsSource_();
    if (in.gearHandleState == 0.0)
        NoteEvent(GearEvent, in.now);
}

void EcamPageSelector::NoteFlightControlInput() {
    const Inputs in = inputsSource_();
    if (in.flightPhase <= 2 || in.flightPhase >= 8)
        NoteEvent(FlightControlInput, in.now);
}

// An event shows its page for a while, so it ends a hold; the held page comes back after it.
void EcamPageSelector::NoteEvent(Event event, double now) {
    eventTimes_[event] = now;
    manual_ = 0;
}

// A time of 0 is an event that never happened, not one at the start of the simulation clock.
bool EcamPageSelector::IsDue(Event event, double seconds, double now) const {
    const double t = eventTimes_[event];
    // The end is exclusive: a gear event at 100 s with 14 s to run is due up to, but not at, 114
    // s.
    return t > 0.0 && now < t + seconds;
}

int EcamPageSelector::GetDefaultPage() { return GetDefaultPage(inputsSource_()); }

int EcamPageSelector::GetDefaultPage(const Inputs& in) {
    // This is more than a query, since both paths write manual_. Page 0 means that nothing is
    // held.
    if (manualPage_ != 0) {
        manual_ = 1;
        return manualPage_;
    }
    manual_ = 0;
    if (in.onGround)
        return in.allEnginesOff ? DOOR_OXY : WHEEL;
    return in.altitudeFt >= in.transitionAltitudeFt ? CRUISE : ENG;
}

void EcamPageSelector::Update() {
    const Inputs in = inputsSource_();
    const double now = in.now;
    const bool free = manual_ == 0 && GetSystemDisplay() != nullptr;
    int page = 0;
    // Later tests overwrite earlier ones, so the order is the priority, from the door as weakest
    // to the APU as strongest.
    if (free && in.doorOpen)
        page = DOOR_OXY;
    if (free && IsDue(FlightControlInput, kFlightControlSeconds, now) && in.flightPhase < 3)
        page = F_CTL;
    if (free && IsDue(GearEvent, kWheelSeconds, now))
        page = WHEEL;
    if (free && IsDue(FuelSelection, kFuelSeconds, now))
        page = FUEL;
    if (free && IsDue(EngineStart, kEngineStartSeconds, now))
        page = ENG;
    // Stamped again on each frame of the start, so the page stays for 5 s after the start ends.
    // Unlike NoteApuStart, this leaves a hold in place.
    if (in.apuStarting)
        eventTimes_[ApuStart] = now;
    if (free && IsDue(ApuStart, kApuSeconds, now))
        page = APU;
    if (page == 0 && manual_ == 0 && GetSystemDisplay())
        page = GetDefaultPage(in);
    // A display made again while a page is held shows that page, not an empty one.
    if (page == 0 && manual_ != 0 && GetSdPage() != manualPage_)
        page = manualPage_;
    if (page != 0)
        ShowPage(page);
}

int GetSdPage() {
    const EcamDisplay* sd = GetSystemDisplay();
    return sd ? sd->GetPage() : 0;
}
