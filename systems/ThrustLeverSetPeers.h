// What the thrust levers and the autothrust law read of the simulator and their neighbours, and what
// they ask of them. The module's peers read SimData and the global system objects, each behind a null
// test; a test puts its own peers in place to script the engines, the autoflight modes and the limits,
// and to see the calls.
#pragma once

#include <cstdint>

class ThrustLeverSetPeers {
public:
    virtual ~ThrustLeverSetPeers() = default;

    // --- Simulator ----------------------------------------------------------------------------
    virtual int EngineCount();
    virtual bool IsOnGround();
    virtual double EngineN1(int engine);          // percent
    virtual bool IsEngineRunning(int engine);     // the engine's running flag
    virtual double EngineThrottle(int engine);    // the simulator's throttle position, 0..1
    virtual double EngineReverser(int engine);    // reverser deployment
    virtual double Altitude();                    // indicated, feet
    virtual int ApAltitude();                     // the simulator autopilot's altitude, feet
    virtual double PredictedAirspeed();           // knots, with the look-ahead time set below
    virtual double PredictedMach();
    virtual double VerticalSpeed();               // ft/min
    virtual double GroundSpeedMps();
    virtual double AngleOfAttack();               // radians
    virtual bool IsFlightDirectorOn();
    virtual bool IsAutothrottleArmed();
    virtual double SimulationTime();              // seconds
    virtual bool AreAllEnginesOff();
    virtual void SetLookAheadTime(double seconds);
    virtual void SetPredictionFactor(double factor);
    virtual void SendKeyEvent(int32_t eventId, int32_t value);

    // --- Autoflight ---------------------------------------------------------------------------
    virtual int AthrState(); // 0 off, 1 armed, 2 active
    virtual int ThrustMode();
    virtual int VerticalMode();
    virtual int LandMode();
    virtual bool IsAutolandEngaged();
    virtual bool IsExpedite();
    virtual bool IsSpeedManaged();
    virtual bool IsMachSelected();
    virtual bool IsOpDesNearTarget();
    virtual int LimitedTargetSpeed(); // knots
    virtual double LimitedTargetMach();
    virtual double SrsMaxPitch(); // degrees
    virtual void ArmAthr();
    virtual void ActivateAthr();
    virtual void DisconnectAthr(bool lock);
    virtual void SetThrustMode(int mode);
    // Sent through the autoflight computer, so that its echo flags know the event as the module's own.
    virtual void SendAutoflightKeyEvent(int32_t eventId, int32_t value);

    // --- Flight management --------------------------------------------------------------------
    virtual double CurrentThrustLimit(); // N1 percent of the highest lever zone
    virtual double GreenDotSpeed();      // knots
    virtual double MaxSpeed();           // knots
    virtual double SpeedMarginLow();     // knots; above 0 while a managed descent window exists

    // --- Cockpit ------------------------------------------------------------------------------
    virtual void PlayDetent();
    virtual int32_t RegisterNamedVariable(const char* name);
    virtual void SetNamedVariable(int32_t id, double value);
    // The saved lever state of one engine; each value is left untouched when its key is missing.
    virtual void ReadSavedLever(int engine, int& zone, double& percent);
    virtual void RestoreEngineStarters();

    // The module's peers, shared by every ThrustLeverSet that has no others.
    static ThrustLeverSetPeers& Module();
};
