// Which page the system display shows: a page chosen on the ECAM control panel and held, a page shown
// for a few seconds after an event (door, flight-control input on the ground, gear extension, fuel
// selection, engine start, APU start), or a default page by flight situation.
#pragma once

#include <array>

class EcamPageSelector {
public:
    // Page numbers of the system display.
    enum Page : int {
        ENG = 1, BLEED = 2, CAB_PRESS = 3, ELEC = 4, HYD = 5, FUEL = 6, APU = 7, COND = 8, DOOR_OXY = 9,
        WHEEL = 10, F_CTL = 11, CRUISE = 12, STATUS = 13, ELEC_AC = 14, ELEC_DC = 15, C_B = 16,
    };
    // The events whose time the automatic selection keeps.
    enum Event { EngineStart, ApuStart, FuelSelection, GearEvent, FlightControlInput, EventCount };

    static constexpr double kFlightControlSeconds = 5.0;
    static constexpr double kWheelSeconds = 14.0;
    static constexpr double kFuelSeconds = 5.0;
    static constexpr double kEngineStartSeconds = 10.0;
    static constexpr double kApuSeconds = 5.0;

    // What the selection reads of the simulator and the systems objects.
    struct Inputs {
        double now = 0.0; // simulation seconds
        bool onGround = true;
        int altitudeFt = 0;
        int transitionAltitudeFt = 0;
        int flightPhase = 0;
        bool allEnginesOff = true;
        bool doorOpen = false;
        bool apuStarting = false;
        double gearHandleState = 0.0; // 0.0 while the gear is not yet down
    };
    using InputsSource = Inputs (*)();
    static Inputs ReadInputs();
    // Tests give their own.
    static void SetInputsSource(InputsSource source) { inputsSource_ = source ? source : &ReadInputs; }

    EcamPageSelector() = default;

    // One step of the frame chain: sets the system display's page.
    void Update();
    int GetDefaultPage();
    int GetDefaultPage(const Inputs& in);

    void SelectManualPage(int page);
    void ReleaseManualPage();
    int IsManualSelection() const { return manual_; }
    int GetManualPage() const { return manualPage_; }

    void SetEngineStart(int flag);
    void NoteApuStart() { NoteEvent(ApuStart, inputsSource_().now); }
    void NoteFuelSelection() { NoteEvent(FuelSelection, inputsSource_().now); }
    // Only before the gear is down and locked.
    void NoteGearEvent();
    // Only on the ground: before take-off and after landing.
    void NoteFlightControlInput();

    // Simulation time of the event's last note; 0 when none.
    double GetEventTime(Event event) const { return eventTimes_[event]; }

private:
    void NoteEvent(Event event, double now);
    // Whether the event's page is still due at the time.
    bool IsDue(Event event, double seconds, double now) const;

    static inline InputsSource inputsSource_ = &ReadInputs;

    std::array<double, EventCount> eventTimes_{};
    int manual_ = 0;
    int manualPage_ = 0;
};

// The page the system display shows now; 0 while no system display exists.
int GetSdPage();
