// The module's one reader of the simulator's state. ReadSimulatorState runs on the System gauge's
// services and refreshes what every other part reads through the getters here; the getters return
// the values of the last run. The setters act on the simulator through host key events, so their
// effect shows in the values of a later run.
//
// Everything runs on the gauge thread. Per-engine getters take the engine index 0..3 (engine 1
// first) and read 0 for any other index; identifier and frequency texts are never null.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Refreshes the simulator state once; called by SystemObject::ReadSimulator.
void ReadSimulatorState();

class SimData {
public:
    static constexpr int kEngines = 4;

    // Token ids read outside the reader's run.
    static constexpr int32_t kSimulationTimeToken = 604;
    static constexpr int32_t kExternalPowerToken = 364;

    // Host key events the setters send.
    static constexpr int32_t kEventNav1Frequency = 0x100AC;
    static constexpr int32_t kEventNav2Frequency = 0x100AD;
    static constexpr int32_t kEventAdfFrequency = 0x1024A;
    static constexpr int32_t kEventAdfFrequencyHigh = 0x1024B; // 1000 kHz and above
    static constexpr int32_t kEventNav1Course = 0x100B4;
    static constexpr int32_t kEventNav2Course = 0x100B5;
    static constexpr int32_t kEventAutoCoordination = 0x101A2;
    static constexpr int32_t kEventAutobrakeUp = 0x102FA;
    static constexpr int32_t kEventAutobrakeDown = 0x102FB;
    static constexpr int32_t kEventBankLimitStep = 0x10495;

    // --- Plain values -------------------------------------------------------------------------
    static double GetBankDegrees(); // host bank with its sign inverted
    static double GetBankRadians(); // whole degrees, sign inverted
    static double GetPitchDegrees();
    static double GetAirspeedRaw(); // indicated airspeed, knots
    static double GetAltitude();    // indicated altitude, feet
    static double GetHeadingDegrees();
    static double GetHeadingRadians();
    static double GetVerticalSpeed(); // feet per minute
    static double GetGroundSpeedMps();
    static double GetGroundSpeed(); // knots
    static double GetSpeedKnots832();
    static double GetDisplayHeadingDegrees();
    static double GetDisplayHeadingRadians();
    static double GetDriftAngle(); // degrees
    static double GetTrack();      // degrees
    static double GetBaroSettingA(); // hectopascals
    static double GetBaroSettingB(); // inches of mercury
    static double GetGroundElevation(); // feet
    static double GetMach();
    static double GetMaxOperatingSpeed(); // knots
    static double GetStoredMinimumSpeed(); // nothing sets it: 0
    static double GetPredictedAirspeed();
    static double GetPredictedMach();
    static double GetHeightAboveGround(); // feet above the aircraft's standing height
    static double GetAircraftHeight();    // metres
    static double GetFlightPathAngle();   // radians
    static const double* GetPosition();   // latitude, longitude (degrees), altitude (feet)
    static double GetSlipBall();          // -1..1
    static double GetTrueAirspeed();
    static double GetElevatorTrimPercent();
    static double GetAileronDeflectionPercent();
    static double GetElevatorDeflectionPercent();
    static double GetTokenVar786(); // radians
    static double GetTokenVar349();
    static double GetTokenVar789(); // radians
    static double GetWindDirectionRadians();
    static double GetWindDirection(); // magnetic, degrees 0..360
    static double GetTokenVar341();   // outside air temperature, °C
    static double GetNav1Course();
    static double GetTokenAngle550();
    static double GetTokenAngle59();
    static double GetTokenVar849();
    static double GetAdfRelativeBearing();
    static double GetAdfBearing();
    static double GetTokenVar850();
    static double GetTokenVar849B();
    static double GetTokenVar759();
    static double GetTokenVar333();
    static double GetTokenVar334();
    static double GetTokenVar332();
    static double GetTokenVar331();
    static double GetFlapHandle();
    static double GetTrailingEdgeFlapAngle();
    static double GetLeadingEdgeFlapAngle();
    static double GetTokenVar326();
    static double GetTokenVar327();
    static double GetTokenVar320();
    static double GetTokenVar321();
    static double GetApHeading();
    static double GetApMach();
    static double GetTokenVar794();
    static double GetTokenVar793();
    static double GetTokenVar835Scaled(); // nautical miles
    static double GetApuRpm();            // nothing sets it: 0
    static double GetApuEgt();            // nothing sets it: 0
    // The simulation time in seconds as of the last reader run: the module's clock for blinking,
    // timers and sound guards.
    static double GetFrameTime();
    static double GetYokeX();
    static double GetYokeY();
    static double GetRudderPedal();
    static double GetZeroFuelWeight();
    static double GetZeroFuelWeightKg();
    static double GetTotalWeight();
    static double GetTotalWeightKg();
    static double GetEmptyWeightKg();
    static double GetTokenVar351();       // 1/624 g
    static double GetTokenVar351Scaled(); // g
    static double GetMagneticVariation();
    static double GetTimeSinceSlew(); // seconds since the later of the first run and the last slew

    // --- Fuel (pounds unless named Kg) ---------------------------------------------------------
    static double GetFuelTank123(); // left main
    static double GetFuelTank125(); // left aux
    static double GetFuelTank129(); // right main
    static double GetFuelTank12B(); // right aux
    static double GetFuelLeftSum();
    static double GetFuelRightSum();
    static double GetFuelTank121(); // centre
    static double GetFuelTank17F(); // second centre
    static double GetTotalFuel();
    static double GetFuelLeftSumKg();
    static double GetFuelRightSumKg();
    static double GetFuelTank121Kg();
    static double GetTotalFuelKg();

    // --- Integers -----------------------------------------------------------------------------
    static int32_t GetAirspeedRounded();
    static int32_t GetPredictedAirspeedRounded();
    static int32_t GetAirspeedTrendRounded();
    static int32_t GetAltitudeInt();
    static int32_t GetHeightAboveGroundRounded();
    static int32_t GetVerticalSpeedInt();
    static int32_t IsOnGround();
    static int32_t IsParkingBrakeSet();
    static int32_t IsSpoilersArmed();
    static int32_t IsApYawDamper();
    static int32_t GetHeightAboveGroundFeetInt(); // decision height
    static int32_t GetWindDirectionRounded();
    static int32_t GetWindSpeed();
    static int32_t GetTokenVar800Rounded(); // static air temperature, °C
    static int32_t GetTokenVar350Scaled();  // total air temperature, °C
    static int32_t GetUtcHour();
    static int32_t GetUtcMinute();
    static int32_t GetTimeOfDay(); // 0 dawn, 1 day, 2 dusk, 3 night
    static int32_t GetTokenVar874();
    static int32_t GetTokenVar875();
    static int32_t GetTokenVar876();
    static int32_t GetTokenVar853();
    static int32_t GetTokenVar852();
    static int32_t GetTokenVar851();
    static int32_t GetTokenVar20();
    static int32_t GetEngineCount(); // 0..4
    static int32_t GetTokenVar381();
    static int32_t GetTokenVar378();
    static int32_t GetTokenVar288();
    static int32_t GetTokenVar364();
    static int32_t GetTokenVar740();
    static int32_t GetTokenVar341Int();
    static int32_t IsApEngaged();
    static int32_t GetTokenVar123();
    static int32_t GetApAltitude();
    static int32_t IsApAltitudeHold();
    static int32_t GetApAirspeed();
    static int32_t IsApAirspeedHold();
    static int32_t IsApMachHold();
    static int32_t IsApNavHold();
    static int32_t IsTokenVar848Set();
    static int32_t GetApVerticalSpeed();
    static int32_t IsApHeadingHold();
    static int32_t IsApGlideslopeHold();
    static int32_t IsApApproachHold();
    static int32_t IsApWingLeveler();
    static int32_t GetTokenVar792();
    static int32_t GetTokenVar836Degrees();
    static int32_t GetPanelLights();
    static int32_t GetTokenVar14();
    static int32_t GetTokenVar369();
    static int32_t GetTokenVar619();
    static int32_t GetStrobeLights();
    static int32_t GetTokenVar279();
    static int32_t GetTokenVar905();
    static int32_t GetProbeHeat();
    static int32_t IsAutoCoordination();
    static int32_t IsPushbackActive();
    static int32_t IsSlewActive();
    // True when the last eight simulation-time readings were all equal (the simulator is paused).
    // The first run after load reports paused, as its reading history is still all zero.
    static bool IsPaused();
    static const char* GetTokenVar19();  // ADF identifier
    static int32_t GetAutobrakeSetting();
    static const char* GetTokenVar839(); // host GPS next-waypoint identifier
    static void* GetHostWindow();        // owner of the sound devices; null when there is none
    static int32_t GetGearStateA();      // left leg: 0 retracted, 1 in transit, 2 extended
    static int32_t GetGearStateB();      // right leg
    static int32_t GetGearStateC();      // nose leg

    // --- Predicates ---------------------------------------------------------------------------
    static bool IsTokenVar354One();   // outer marker
    static bool IsTokenVar354Two();   // middle marker
    static bool IsTokenVar354Three(); // inner marker
    static bool IsGearRetracted();
    static bool AreAllGearStatesTwo();
    static bool IsTokenVar868Positive();
    static bool IsExitOpen();
    static bool IsTokenVar824Zero();
    static bool IsNight();
    static bool IsTwilight();
    static bool IsTokenVar308Set();
    static bool HasEngineOrExternalPower(); // refreshes the external-power token itself
    static bool IsGroundConditionMet();     // manual braking on the ground

    // --- Per engine (index 0..3) --------------------------------------------------------------
    static double GetEngineVar624(int engine); // N1, percent
    static double GetEngineVar624Scaled(int engine);
    static double GetEngineVar625(int engine); // N2, percent
    static double GetEngineVar630(int engine); // EPR
    static double GetEngineComputedEpr(int engine);
    static double GetEngineVar140(int engine); // torque
    static double GetEngineEgt(int engine);    // °C
    static double GetEngineItt(int engine);    // °C
    static double GetEngineVar638(int engine); // fuel flow, pounds per hour
    static double GetEngineVar638Kg(int engine);
    static double GetEngineOilTemperature(int engine); // °C
    static double GetEngineOilPressure(int engine);
    static double GetEngineOilQuantity20(int engine);
    static double GetEngineOilQuantity(int engine);
    static double GetEngineHydraulicPressure(int engine);
    static double GetEngineHydraulicQuantity(int engine);
    static double GetEngineVar899Scaled(int engine); // engine fuel pressure
    static double GetEngineVar634(int engine);
    static double GetEngineVar560(int engine);
    static int32_t GetEngineVar887(int engine); // fire
    static int32_t GetEngineVar883(int engine); // anti-ice
    static double GetEngineVar641(int engine);  // reverser position
    static double GetEngineVibration(int engine);
    static int32_t IsEngineVar624AboveOne(int engine); // engine turning
    static int32_t GetEngineVar131(int engine);        // starter switch
    static double GetEngineVar558(int engine);         // throttle lever, 0..1
    static int32_t GetEngineVar565(int engine);        // generator switch
    static double GetGeneratorLevel(int engine);
    static int32_t GetEngineVar895(int engine);
    // Wheels 0 and 1 read the left brakes, 2 and 3 the right, and so on; °C down to a multiple of 5.
    static int32_t GetBrakeTemperature(int wheel);
    static int32_t CountRunningEngines(); // engines below the count whose N1 is above 1.0

    // --- Per receiver (1 for NAV 1, anything else NAV 2 unless stated) ------------------------
    static int32_t GetNavCourse(int receiver); // -1 for a receiver other than 1 or 2
    static double GetNavToken31(int receiver); // DME distance, nautical miles; negative when none
    static const char* GetNavToken47(int receiver); // station identifier
    static int32_t GetNavToken49(int receiver);     // signal
    static int32_t GetNavToken46(int receiver);     // receiver code flags

    // --- Texts (buffers that only the reader rewrites, except the UTC time) -------------------
    static const char* GetUtcTimeText(); // "hh:mm", formatted at each call
    static const char* GetCom1FrequencyText();
    static const char* GetCom1StandbyFrequencyText();
    static const char* GetCom2FrequencyText();
    static const char* GetCom2StandbyFrequencyText();
    static const char* GetNav1FrequencyText();
    static const char* GetNav2FrequencyText();
    static const char* GetNav1StandbyFrequencyText();
    static const char* GetNav2StandbyFrequencyText();
    static const char* GetAdfFrequencyText();
    static const char* GetTransponderCodeText();

    // --- Own values and parameters ------------------------------------------------------------
    static void SetAircraftHeight(double metres);
    static void SetCabinFlagA(int32_t value); // seat-belt sign on
    static int32_t GetCabinFlagA();
    static void SetCabinFlagB(int32_t value); // no-smoking sign on
    static int32_t GetCabinFlagB();
    static void SetUserExperience(int32_t value);
    static int32_t GetUserExperience();
    static void SetDebugSelector(int32_t value);
    static int32_t GetDebugSelector();
    static void SetPredictionFactor(double factor);
    static void SetLookAheadTime(double seconds);
    static void SetEprBreakpoints(double n1Low, double n1High, double eprLow, double eprHigh);
    static double InterpolateEpr(double n1); // not limited

    // --- Setters through host key events ------------------------------------------------------
    // 16-bit BCD of the tens and units of MHz and the first two decimals (110.50 gives 0x1050);
    // -1 for a frequency outside 100.0 to 199.995 MHz, which the four digits cannot carry.
    static int32_t EncodeFrequencyBcd(double mhz);
    static void SetRadioFrequencyA(double mhz); // NAV 1; nothing outside the NAV band
    static void SetRadioFrequencyB(double mhz); // NAV 2; nothing outside the NAV band
    static void SetAdfFrequency(double khz);    // nothing outside 0 to 1999.9 kHz
    static void SetNavCourse(int receiver, int32_t course);
    static void SendKeyEvent101A2(int32_t value);
    static void StepAutobrakeTo(int32_t target);
    static void SetBankLimit(float radians);

    // --- Indicator keyword tables -------------------------------------------------------------
    struct IndicatorBinding {
        const char* keyword;
        double (*engineGetter)(int engine); // the per-engine keywords
        double (*valueGetter)();            // the others
    };
    enum class IndicatorUnits { US, Metric };
    static std::span<const IndicatorBinding> IndicatorTable(IndicatorUnits units);
    // The binding of a keyword in the table of the units keyword "US" or "METRIC"; null when
    // either is unknown.
    static const IndicatorBinding* FindIndicator(std::string_view units, std::string_view keyword);

    // --- Names other parts of the system use for the same values ------------------------------
    static double GetIndicatedAirspeed() { return GetMaxOperatingSpeed(); }
    static bool AreAllGearStatesZero() { return IsGearRetracted(); }
    static double GetEngineSmoothedA(int engine) { return GetEngineComputedEpr(engine); }
    static double GetEngineSmoothedB(int engine) { return GetEngineEgt(engine); }
    static double GetEngineSmoothedC(int engine) { return GetEngineItt(engine); }
    static double GetEngineSmoothedD(int engine) { return GetEngineOilTemperature(engine); }
    static double GetEngineSmoothedE(int engine) { return GetEngineOilPressure(engine); }
    static double GetEngineSmoothedG(int engine) { return GetEngineOilQuantity(engine); }
    static double GetEngineSmoothedH(int engine) { return GetEngineHydraulicPressure(engine); }
    static double GetEngineSmoothedI(int engine) { return GetEngineHydraulicQuantity(engine); }
    static double GetEngineVar642Scaled(int engine) { return GetEngineVibration(engine); }
    static double GetOilQuantityQuarts(int engine) { return GetEngineOilQuantity20(engine); }
    static double MapN1ToEpr(double n1) { return InterpolateEpr(n1); }
    static void SetCeprMapping(double n1Low, double n1High, double eprLow, double eprHigh) {
        SetEprBreakpoints(n1Low, n1High, eprLow, eprHigh);
    }
    static void StepRadioValue(double khz) { SetAdfFrequency(khz); }
    static double GetSimValueD00() { return GetApuRpm(); }
    static double GetSimValueD08() { return GetApuEgt(); }

    // --- Frame chain and tests ----------------------------------------------------------------
    // Refreshes the simulation-time token now and returns it, without touching the reader's values.
    // The frame chain's clock: it decides whether a new frame has begun.
    static double RefreshSimulationTimeToken();

    // Puts the reader back to its state at load, for tests that need a fresh module.
    static void ResetForTesting();
};
