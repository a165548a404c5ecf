// Automatic selection of the system display page from flight events, and the manual page hold of the
// ECAM control panel. The event notes and the manual hold are kept; the page choice from them comes
// with the ECAM displays (until then no system display exists to show a page).
#pragma once

#include <array>

class EcamPageSelector {
public:
    // The events whose time the automatic selection keeps.
    enum Event { EngineStart, ApuStart, FuelSelection, GearEvent, FlightControlInput, EventCount };

    EcamPageSelector() = default;

    // One step of the frame chain.
    void Update() {}

    void SelectManualPage(int page);
    void ReleaseManualPage();
    int IsManualSelection() const { return manual_; }
    int GetManualPage() const { return manualPage_; }

    void SetEngineStart(int flag);
    void NoteApuStart() { NoteEvent(ApuStart); }
    void NoteFuelSelection() { NoteEvent(FuelSelection); }
    void NoteGearEvent() { NoteEvent(GearEvent); }
    void NoteFlightControlInput() { NoteEvent(FlightControlInput); }

    // Simulation time of the event's last note; 0 when none.
    double GetEventTime(Event event) const { return eventTimes_[event]; }

private:
    void NoteEvent(Event event);

    std::array<double, EventCount> eventTimes_{};
    int engineStart_ = 0;
    int manual_ = 0;
    int manualPage_ = 0;
};

// The page the system display shows now; 0 while no system display exists.
int GetSdPage();
