// Scripted surroundings of the thrust levers: engines, autoflight modes and limits as plain fields,
// and a record of what the levers asked for.
#pragma once

#include "systems/ThrustLeverSetPeers.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Tests write the fields directly and the overrides read them at the moment of the call, so a
// change takes effect with the levers' next query. Requests such as ArmAthr write into the same
// fields, so later queries see their result.
struct FakeThrustPeers : ThrustLeverSetPeers {
    // Only the reported count. The arrays below keep four entries, so with a count of 3 the
    // queries for engine index 3 still answer from the array.
    int engines = 4;
    bool onGround = true;
    std::array<double, 4> n1{30, 30, 30, 30};
    std::array<bool, 4> running{true, true, true, true};
    // Fraction of full travel: 0.6 stands for 60 %. Sent throttle events do not change it; a test
    // that wants the engines to follow must copy them over, as the flight model of the autothrust
    // tests does.
    std::array<double, 4> throttle{};
    std::array<double, 4> reverser{};
    double altitude = 0.0;
    int apAltitude = 0;
    double airspeed = 0.0;
    double mach = 0.0;
    double verticalSpeed = 0.0;
    double groundSpeedMps = 0.0;
    double angleOfAttack = 0.0;
    bool flightDirector = true;
    bool autothrottleArmed = false;
    double time = 0.0;
    bool allEnginesOff = false;

    // 0 after a disconnect, 1 when armed, 2 when active, as the three methods below set it.
    int athrState = 0;
    int thrustMode = 0;
    int verticalMode = 0;
    int landMode = 0;
    bool autoland = false;
    bool expedite = false;
    bool speedManaged = false;
    bool machSelected = false;
    bool opDesNearTarget = false;
    int targetSpeed = 250;
    double targetMach = 0.78;
    double srsMaxPitch = 18.0;

    double thrustLimit = 90.0;
    double greenDot = 210.0;
    double maxSpeed = 340.0;
    double speedMarginLow = 0.0;

    // Records.
    std::vector<std::pair<int32_t, int32_t>> sent;          // key events, in order
    std::vector<std::pair<int32_t, int32_t>> sentAutoflight; // through the autoflight computer
    // Holds "arm", "activate", "disconnect" and "disconnect lock" in call order. A change of
    // thrust mode is not noted here and shows only in thrustMode.
    std::vector<std::string> autoflightCalls;
    int detents = 0;
    // Keeps just the latest value passed to SetLookAheadTime.
    double lookAhead = 0.0;
    // Name to id, while the next map goes from id to value; Variable() joins the two.
    std::map<std::string, int32_t> variableIds;
    std::map<int32_t, double> variables;
    std::map<int, std::pair<int, double>> saved; // engine -> zone, percent

    int EngineCount() override { return engines; }
    bool IsOnGround() override { return onGround; }
    // The range check lets the levers ask for an engine that does not exist and get 0 instead of
    // reading outside the array. The three queries after it do the same.
    double EngineN1(int e) override { return e >= 0 && e < 4 ? n1[e] : 0.0; }
    bool IsEngineRunning(int e) override { return e >= 0 && e < 4 && running[e]; }
    double EngineThrottle(int e) override { return e >= 0 && e < 4 ? throttle[e] : 0.0; }
    double EngineReverser(int e) override { return e >= 0 && e < 4 ? reverser[e] : 0.0; }
    double Altitude() override { return altitude; }
    int ApAltitude() override { return apAltitude; }
    double PredictedAirspeed() override { return airspeed; }
    double PredictedMach() override { return mach; }
    double VerticalSpeed() override { return verticalSpeed; }
    double GroundSpeedMps() override { return groundSpeedMps; }
    double AngleOfAttack() override { return angleOfAttack; }
    bool IsFlightDirectorOn() override { return flightDirector; }
    bool IsAutothrottleArmed() override { return autothrottleArmed; }
    double SimulationTime() override { return time; }
    bool AreAllEnginesOff() override { return allEnginesOff; }
    void SetLookAheadTime(double s) override { lookAhead = s; }
    // Accepted and dropped, so a test cannot check this value.
    void SetPredictionFactor(double) override {}
    // Only recorded. Nothing is fed back to the levers' own event handlers.
    void SendKeyEvent(int32_t id, int32_t value) override { sent.emplace_back(id, value); }

    int AthrState() override { return athrState; }
    int ThrustMode() override { return thrustMode; }
    int VerticalMode() override { return verticalMode; }
    int LandMode() override { return landMode; }
    bool IsAutolandEngaged() override { return autoland; }
    bool IsExpedite() override { return expedite; }
    bool IsSpeedManaged() override { return speedManaged; }
    bool IsMachSelected() override { return machSelected; }
    bool IsOpDesNearTarget() override { return opDesNearTarget; }
    int LimitedTargetSpeed() override { return targetSpeed; }
    double LimitedTargetMach() override { return targetMach; }
    double SrsMaxPitch() override { return srsMaxPitch; }
    void ArmAthr() override {
        athrState = 1;
        autoflightCalls.push_back("arm");
    }
    void ActivateAthr() override {
        athrState = 2;
        autoflightCalls.push_back("activate");
    }
    // The lock flag leaves the state at 0 either way and is visible only in the recorded text.
    void DisconnectAthr(bool lock) override {
        athrState = 0;
        autoflightCalls.push_back(lock ? "disconnect lock" : "disconnect");
    }
    void SetThrustMode(int mode) override { thrustMode = mode; }
    void SendAutoflightKeyEvent(int32_t id, int32_t value) override { sentAutoflight.emplace_back(id, value); }

    double CurrentThrustLimit() override { return thrustLimit; }
    double GreenDotSpeed() override { return greenDot; }
    double MaxSpeed() override { return maxSpeed; }
    double SpeedMarginLow() override { return speedMarginLow; }

    void PlayDetent() override { ++detents; }
    int32_t RegisterNamedVariable(const char* name) override {
        // The size is taken before the insertion, so ids run 1, 2, 3 as long as each name is
        // registered once.
        const int32_t id = static_cast<int32_t>(variableIds.size()) + 1;
        variableIds[name] = id;
        return id;
    }
    void SetNamedVariable(int32_t id, double value) override { variables[id] = value; }
    void ReadSavedLever(int e, int& zone, double& percent) override {
        auto it = saved.find(e);
        // With nothing saved, zone and percent keep the values the caller passed in.
        if (it == saved.end()) return;
        zone = it->second.first;
        percent = it->second.second;
    }
    void RestoreEngineStarters() override {}

    // Looking up an unregistered name inserts it with id 0, which RegisterNamedVariable does not
    // hand out. To test whether a name exists, use variableIds.count() instead, as this call would
    // change the map's size.
    double Variable(const std::string& name) { return variables[variableIds[name]]; }
    // The last value sent with this event, or `none` when it was not sent.
    int32_t LastSent(int32_t id, int32_t none = -99999) const {
        // Searches from the newest event back. Events sent through the autoflight computer are in
        // the other list and are not found here.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == id) return it->second;
        return none;
    }
};
