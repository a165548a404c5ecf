/*
 * Receives the simulator's key events and passes each one to the systems that must follow it.
 * OnHostKeyEvent runs KeyEventHook first and RouteKeyEvent second. The hook tries the commands and
 * own reactions, goes on to the control inputs only if none of those claimed the event, and then
 * handles strobes, batteries and the 0x10347 answer. Routing works purely by table and sees
 * claimed events too. The one piece of state kept here is gAnswerPending, which links an answer to
 * its echo.
 */
#include "module/HostKeyEvents.h"
#include "systems/FlyByWire.h"

#include "core/CockpitSoundPlayer.h"
#include "core/CrewAnnouncer.h"
#include "core/GlobalObjects.h"
#include "core/Host.h"
#include "module/KeyCommands.h"
#include "core/SimData.h"
#include "ecam/EcamPageSelector.h"
#include "panels/RadioManagementPanel.h"
#include "systems/AircraftSystems.h"
#include "systems/AutoflightComputer.h"
#include "systems/HighLiftSystem.h"
#include "systems/ThrustLeverSet.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr int32_t kEventGearLever = 0x10022;
constexpr int32_t kEventOverspeedGear = 0x1021F;
constexpr int32_t kEventSwapRmp = 0x1002D;
constexpr int32_t kEventAutobrake = 0x10034;
constexpr int32_t kEventSpeedBrake = 0x10035;
constexpr int32_t kEventFlightDirector = 0x102F0;
constexpr int32_t kEventElevator = 0x100E2;
constexpr int32_t kEventAileron = 0x100E3;
constexpr int32_t kEventApMaster = 0x1002C;
// Both events are also in kFlightControlEvents, so one of them can disconnect the autopilot and
// count as a flight control input as well.
constexpr int32_t kEventApDisconnect[] = {0x1004F, 0x10047};
constexpr int32_t kEventAthr = 0x10144;
constexpr int32_t kEventThrottleAxis = 0x100E5;
constexpr int32_t kEventStrobeToggle = 0x10018;
constexpr int32_t kEventStrobesOff = 0x10205;
constexpr int32_t kEventStrobesOn = 0x10204;
constexpr int32_t kEventBatteryEvents[] = {0x102C1, 0x10346};
constexpr int32_t kEventAnswered = 0x10347;
constexpr int32_t kEventBoarding = 0x10355;

constexpr double kGearOverspeedKt = 260.0;
constexpr int kStrobeOff = 0;
constexpr int kStrobeOn = 2;

// Pairs an event with the id that DispatchKeyCommand takes. Ids 15 to 23 have no row in the key
// table, so these events are their way in.
constexpr std::pair<int32_t, int> kCommandEvents[] = {
    {0x10417, 15}, {0x10418, 16}, {0x1034C, 17}, {0x1034D, 18}, {0x1041E, 19},
    {0x1041C, 20}, {0x10311, 21}, {0x10312, 22}, {0x1041B, 23},
};

constexpr int32_t kFlightControlEvents[] = {0x100E2, 0x100E3, 0x100E4, 0x10035, 0x10047, 0x1004F,
                                            0x1004B, 0x1004C, 0x1004D, 0x10048, 0x10050};

constexpr int32_t kThrottleKeyEvents[] = {0x1003E, 0x10040, 0x10042, 0x1044A, 0x10044, 0x1003C,
                                          0x10049, 0x10051, 0x102B1, 0x102B2, 0x102B3, 0x102B4,
                                          0x102B5, 0x102B6, 0x102B7, 0x102B8, 0x102B9};

// The position in the table is the engine index, counted from 0, so the order matters.
constexpr int32_t kEngineThrottleAxes[] = {0x10374, 0x10377, 0x1037A, 0x1037D};

// Six per engine, in engine order.
constexpr int32_t kEngineLeverEvents[] = {
    0x101AB, 0x101AC, 0x101AD, 0x101AE, 0x1044B, 0x101AF, 0x101B0, 0x101B1,
    0x101B2, 0x101B3, 0x1044C, 0x101B4, 0x101B5, 0x101B6, 0x101B7, 0x101B8,
    0x1044D, 0x101B9, 0x101BA, 0x101BB, 0x101BC, 0x101BD, 0x1044E, 0x101BE,
};
// EngineLeverEngine divides by this, so each engine must keep exactly six entries in the table
// above.
constexpr int kLeverEventsPerEngine = 6;

constexpr int32_t kSwitchClickEvents[] = {0x10018, 0x1034B, 0x1034A, 0x102BF, 0x10026,
                                          0x10349, 0x102C0, 0x100D7, 0x100D6};

constexpr int32_t kButtonClickEvents[] = {0x102C1, 0x1033B, 0x1033C, 0x10321, 0x103B4, 0x103B5, 0x103B6,
                                          0x103B7, 0x10142, 0x10424, 0x10132, 0x10133, 0x10136, 0x103AD};

// Taking the array by reference lets the compiler deduce its size, so a table can grow without a
// separate count. The answer is the position of the first match, or -1.
template <size_t N> int IndexIn(const int32_t (&table)[N], int32_t eventId) {
    const auto* it = std::find(std::begin(table), std::end(table), eventId);
    return it == std::end(table) ? -1 : static_cast<int>(it - std::begin(table));
}

template <size_t N> bool IsIn(const int32_t (&table)[N], int32_t eventId) {
    return IndexIn(table, eventId) >= 0;
}

// Set while the 0x10347 that the hook sent itself is on its way back.
bool gAnswerPending = false;

// ---- The targets, one each; every object is tested for null ------------------------------------

void PlaySwitchClick() {
    if (CockpitSoundPlayer* sounds = gCockpitSoundPlayer) sounds->PlaySwitch();
}

void PlayButtonClick() {
    if (CockpitSoundPlayer* sounds = gCockpitSoundPlayer) sounds->PlayButton();
}

void PlayCrewWelcome() {
    if (CrewAnnouncer* crew = gCrewAnnouncer) crew->PlayWelcome();
}

void NoteGearForSystemDisplay() {
    if (EcamPageSelector* selector = gEcamPageSelector) selector->NoteGearEvent();
}

void UpdateAutobrakeFromHost() {
    if (AircraftSystems* systems = gAircraftSystems) systems->UpdateAutobrake();
}

void SwapLeftRmpFrequenciesFromHost() {
    SwapLeftRmpFrequencies();
}
void SpeedBrakeKeyToHighLift() {
    if (gHighLiftSystem) gHighLiftSystem->OnSpeedBrakeKey();
}
int AutoflightLandedFlag() {
    return gAutoflightComputer ? gAutoflightComputer->GetLandedFlag() : 0;
}
int AutoflightAutopilotState() {
    return gAutoflightComputer ? gAutoflightComputer->GetApState() : 0;
}
void EngageManagedModesFromHost() {
    if (gAutoflightComputer) gAutoflightComputer->EngageManagedModes();
}
void ApMasterEventToAutoflight() {
    if (gAutoflightComputer) gAutoflightComputer->OnHostApMasterEvent();
}
void DisconnectApFromHost() {
    if (gAutoflightComputer) gAutoflightComputer->DisconnectApFromHost();
}
void AthrEventToAutoflight() {
    if (gAutoflightComputer) gAutoflightComputer->OnHostAthrEvent();
}
void ElevatorInputToFlyByWire(uint32_t value) {
    // The host delivers an unsigned value, but an axis can be negative: 0xFFFFC000 becomes -16384
    // after the cast. The aileron and throttle axes are converted the same way.
    if (gFlyByWire) gFlyByWire->OnElevatorInput(static_cast<int32_t>(value));
}
void AileronInputToFlyByWire(uint32_t value) {
    if (gFlyByWire) gFlyByWire->OnAileronInput(static_cast<int32_t>(value));
}
void ThrottleAxisToLevers(uint32_t value) {
    if (gThrustLeverSet) gThrustLeverSet->OnThrottleAxis(static_cast<int32_t>(value));
}
void ThrottleKeyToLevers(int32_t eventId) {
    if (gThrustLeverSet) gThrustLeverSet->OnThrottleKey(eventId);
}
void EngineThrottleAxisToLevers(int engine, uint32_t value) {
    if (gThrustLeverSet) gThrustLeverSet->OnEngineThrottleAxis(engine, static_cast<int32_t>(value));
}
void EngineLeverFromSimToLevers(int engine) {
    if (gThrustLeverSet) gThrustLeverSet->OnEngineLeverFromSim(engine);
}

void FlightDirectorToggled() {
    if (!gAutoflightComputer) return;
    // The click and the managed modes hang on separate conditions, so either can happen without
    // the other. Without the autoflight computer neither does.
    if (AutoflightLandedFlag() == 0) PlayButtonClick();
    if (SimData::GetTokenVar792() == 0) EngageManagedModesFromHost();
}

// Steps 1 and 2 of the hook: true when the event was one of theirs.
bool MapToCommandOrOwnReaction(int32_t eventId) {
    // The test is for 0 or more because 0 is itself a valid command id; -1 means the event has no
    // command.
    if (const int command = HostEventCommand(eventId); command >= 0) {
        DispatchKeyCommand(command, 0);
        return true;
    }
    switch (eventId) {
    case kEventGearLever:
        // The comparison is strict: at exactly 260 the gear event is noted for the system display,
        // and above it 0x1021F is sent instead and nothing is noted.
        if (SimData::GetAirspeedRaw() > kGearOverspeedKt)
            Host::SendKeyEvent(kEventOverspeedGear, 0);
        else
            NoteGearForSystemDisplay();
        return true;
    case kEventSwapRmp:
        SwapLeftRmpFrequenciesFromHost();
        return true;
    case kEventAutobrake:
        UpdateAutobrakeFromHost();
        return true;
    case kEventSpeedBrake:
        SpeedBrakeKeyToHighLift();
        return true;
    case kEventFlightDirector:
        FlightDirectorToggled();
        return true;
    // False lets the hook carry on with the control inputs. Each case above claims its event even
    // when the target object is missing.
    default:
        return false;
    }
}

// Step 3: the flight controls, the autopilot and the thrust levers.
void FollowControlInputs(int32_t eventId, uint32_t value) {
    if (gFlyByWire) {
        if (eventId == kEventElevator) ElevatorInputToFlyByWire(value);
        if (eventId == kEventAileron) AileronInputToFlyByWire(value);
    }
    // Runs in addition to the fly-by-wire calls above: an elevator event reaches both the control
    // laws' object and the page selector.
    if (EcamPageSelector* selector = gEcamPageSelector; selector && IsFlightControlInputEvent(eventId))
        selector->NoteFlightControlInput();
    if (gAutoflightComputer) {
        if (eventId == kEventApMaster) ApMasterEventToAutoflight();
        // The state is tested first, so a disconnect event is passed on only while an autopilot is
        // engaged.
        if (AutoflightAutopilotState() != 0 && IsIn(kEventApDisconnect, eventId)) DisconnectApFromHost();
    }
    if (gThrustLeverSet) {
        // The autothrust event needs both objects, since this test sits inside the one for the
        // levers. The branches exclude each other, so an event reaches one lever handler at most.
        if (eventId == kEventAthr && gAutoflightComputer)
            AthrEventToAutoflight();
        else if (eventId == kEventThrottleAxis)
            ThrottleAxisToLevers(value);
        else if (IsThrottleKeyEvent(eventId))
            ThrottleKeyToLevers(eventId);
    }
}

// Step 4: the strobe selector follows the simulator's strobe events, unless they are this frame's own.
void FollowStrobes(AircraftSystems& systems, int32_t eventId) {
    if (systems.IsStrobeLightOn() != 0) return;
    // A toggle carries no target position, so it is derived from the lights: if they are on the
    // selector goes to 0, otherwise to 2. Position 1 is not set from here.
    if (eventId == kEventStrobeToggle)
        systems.SetStrobeLightSwitch(SimData::GetStrobeLights() != 0 ? kStrobeOff : kStrobeOn);
    else if (eventId == kEventStrobesOff)
        systems.SetStrobeLightSwitch(kStrobeOff);
    else if (eventId == kEventStrobesOn)
        systems.SetStrobeLightSwitch(kStrobeOn);
}

// Step 5: the battery switches follow the simulator's battery master, unless it is this frame's own.
void FollowBatteryMaster(AircraftSystems& systems, int32_t eventId) {
    if (systems.GetBusSyncFlag() != 0 || !IsIn(kEventBatteryEvents, eventId)) return;
    // The event does not say which way the master goes. A reading of 0 is taken as a turn to on,
    // any other value as a turn to off.
    const bool turningOn = SimData::GetTokenVar364() == 0;
    // Only a switch that differs from the wanted state is toggled. With the switches at 1 and 0
    // and the master turning on, just the second one moves, and both end up on.
    for (int i = 0; i < 2; ++i)
        if ((systems.GetBatterySwitch(i) != 0) != turningOn) systems.ToggleBatterySwitch(i);
}

} // namespace

int HostEventCommand(int32_t eventId) {
    for (const auto& [event, command] : kCommandEvents)
        if (event == eventId) return command;
    return -1;
}

int EngineThrottleAxisEngine(int32_t eventId) {
    return IndexIn(kEngineThrottleAxes, eventId);
}

int EngineLeverEngine(int32_t eventId) {
    // Integer division turns the position into an engine: 0x101AF at index 5 gives 0, 0x101B0 at
    // index 6 gives 1, and 0x1044C at index 10 gives 1. The negative index is caught first because
    // -1 / 6 would be 0, a real engine.
    const int index = IndexIn(kEngineLeverEvents, eventId);
    return index < 0 ? -1 : index / kLeverEventsPerEngine;
}

bool IsThrottleKeyEvent(int32_t eventId) {
    return IsIn(kThrottleKeyEvents, eventId);
}
bool IsFlightControlInputEvent(int32_t eventId) {
    return IsIn(kFlightControlEvents, eventId);
}
bool IsSwitchClickEvent(int32_t eventId) {
    return IsIn(kSwitchClickEvents, eventId);
}
bool IsButtonClickEvent(int32_t eventId) {
    return IsIn(kButtonClickEvents, eventId);
}

void KeyEventHook(int32_t eventId, uint32_t value) {
    // A claimed event skips the control inputs, but the steps below still see it.
    if (!MapToCommandOrOwnReaction(eventId)) FollowControlInputs(eventId, value);
    if (AircraftSystems* systems = gAircraftSystems) {
        FollowStrobes(*systems, eventId);
        FollowBatteryMaster(*systems, eventId);
    }
    if (eventId == kEventAnswered && !gAnswerPending) {
        // Remembered before sending: a host that delivered at once would otherwise recurse.
        gAnswerPending = true;
        // The echo finds the flag set, so it is not answered again and clears the flag on the last
        // line.
        Host::SendKeyEvent(kEventAnswered, 0);
        // Returns without touching the flag. If the host delivered at once, the nested call has
        // already cleared it; otherwise it must stay set until the echo arrives.
        return;
    }
    gAnswerPending = false;
}

void RouteKeyEvent(int32_t eventId, uint32_t value) {
    // The two lookups use separate tables: an axis event carries a value to pass on, while a lever
    // event passes only its engine.
    if (gThrustLeverSet) {
        if (const int engine = EngineThrottleAxisEngine(eventId); engine >= 0)
            EngineThrottleAxisToLevers(engine, value);
        if (const int engine = EngineLeverEngine(eventId); engine >= 0) EngineLeverFromSimToLevers(engine);
    }
    // A sound can accompany a reaction in the hook: 0x10018 moves the strobe selector and clicks
    // here as well.
    if (IsSwitchClickEvent(eventId)) PlaySwitchClick();
    if (IsButtonClickEvent(eventId)) PlayButtonClick();
    if (eventId == kEventBoarding) PlayCrewWelcome();
}

int32_t OnHostKeyEvent(int32_t eventId, uint32_t value, void*) {
    // The hook must finish before the routing, so the click sounds and lever calls of the tables
    // come after the systems have followed the event.
    KeyEventHook(eventId, value);
    RouteKeyEvent(eventId, value);
    return 0;
}

void ResetHostKeyEventsForTesting() {
    gAnswerPending = false;
}
