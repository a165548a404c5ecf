// The aircraft systems on the substitute host with what the ECAM logic reads: wing fuel, engine
// fire and anti-ice, doors, a flight phase, and a sound player that notes the ECAM sounds.
#pragma once

#include "module/NamedVariableSetters.h"
#include "core/NamedVariables.h"
#include "core/SimDataState.h"
#include "ecam/EngineWarningDisplay.h"
#include "fmgc/Fmgc.h"
#include "systems/EcamRecords.h"
#include "tests/systems/SystemsBench.h"

#include <algorithm>
#include <memory>
#include <vector>

// Adds the ECAM sounds to the inherited log, played, in the order of the calls.
class EcamSoundPlayer : public RecordingSoundPlayer {
public:
    void PlayCautionWarning() override { played.push_back("CautionWarn"); }
    void PlayAthrDisengage() override { played.push_back("ATHRdisengage"); }
    void PlayTraffic() override { played.push_back("Traffic"); }
    void PlaySwitch() override { played.push_back("switch"); }
    void PlayRotary() override { played.push_back("Rotary"); }
};

// Flight management readings that put the flight phase where a test wants it.
class PhasePeers : public FmgcPeers {
public:
    FmgcInputs in;
    FmgcInputs Read() override { return in; }
    void SendKeyEvent(std::int32_t, std::int32_t) override {}
    void ShowMessage(const std::string&, const std::string&) override {}
};

class EcamBench : public SystemsBench {
public:
    using SystemsBench::RunEngine;
    using SystemsBench::Set;
    using SystemsBench::systems_;

    static int32_t ScalarToken(simdata::Scalar s) { return simdata::kScalarIds[s]; }

    void SetUp() override {
        SystemsBench::SetUp();
        ResetNamedVariablesForTesting();
        InstallSystemsNamedVariableSetters();
        SimData::SetUserExperience(1);
        Set(token::kBatteryMaster, 1.0);
        // At one pound a gallon, the pounds that SetWingFuelKg writes as tank contents need no
        // conversion.
        Set(ScalarToken(simdata::kFuelWeightPerGallon), 1.0);
        SetWingFuelKg(5000.0, 5000.0);
        Set(token::kEngineCount, 4.0);
    }

    void TearDown() override {
        // The global is cleared first, so it isn't left pointing at a destroyed object.
        gFmgc = nullptr;
        fmgc_.reset();
        SystemsBench::TearDown();
    }

    void Create() {
        CreateObjects();
        // Read once the objects exist and before any flight. Fly and Land measure from this
        // height, so Create has to run before them.
        standingHeightM_ = Get(ScalarToken(simdata::kReferenceHeight));
        // sounds_ owns the player, so the inherited one is deleted before it is replaced, and the
        // global moves on to the new one. ecamSounds_ is a second pointer to the same object.
        delete sounds_;
        sounds_ = ecamSounds_ = new EcamSoundPlayer();
        gCockpitSoundPlayer = sounds_;
    }

    // One tank a side holds the side's fuel (the level token reads full at 2^23).
    void SetWingFuelKg(double left, double right) {
        const double kgPerLb = 0.45359237;
        const auto tank = [this](int index, double lb) {
            // Level and contents of a tank are neighbours in the scalar list, hence the step of
            // two: tank 4 uses offsets 8 and 9.
            const int level = simdata::kFuelCenterLevel + 2 * index;
            Set(ScalarToken(static_cast<simdata::Scalar>(level)), 8388608.0);
            Set(ScalarToken(static_cast<simdata::Scalar>(level + 1)), lb);
        };
        // All eight tanks are emptied first, so the total is what the two below hold; 5000 kg on a
        // side make about 11023 lb.
        for (int i = 0; i < 8; ++i)
            tank(i, 0.0);
        tank(1, left / kgPerLb);
        tank(4, right / kgPerLb);
    }
    void SetFire(int engine, bool on) { Set(887 + engine, on ? 1.0 : 0.0); }
    // Index 4 would already hit the token that SetFire uses for engine 0 (883 + 4 = 887).
    void SetAntiIce(int engine, bool on) { Set(883 + engine, on ? 1.0 : 0.0); }
    void SetDoorOpen(bool open) { Set(ScalarToken(simdata::kDoorOpen), open ? 1.0 : 0.0); }
    // Height above the ground the aircraft stood on, in feet.
    void Fly(double heightFt) {
        SetAirborne(heightFt + 1000.0);
        // The reference height is kept in metres: 328.08 ft add 100 m.
        Set(ScalarToken(simdata::kReferenceHeight), standingHeightM_ + heightFt / 3.2808);
    }
    void Land() {
        Set(token::kOnGround, 1.0);
        Set(ScalarToken(simdata::kReferenceHeight), standingHeightM_);
    }

    // A flight management whose phase is 0 (preflight), 3 (take-off) or 7 (approach).
    void SetFlightPhase(int phase) {
        fmgc_ = std::make_unique<Fmgc>();
        fmgc_->SetPeers(&peers_);
        gFmgc = fmgc_.get();
        FmgcInputs& in = peers_.in;
        in.timeSinceSlew = 100.0;
        in.powerAvailable = true;
        in.allEnginesOff = false;
        in.highestLeverZone = 4;
        in.onGround = phase != 7;
        in.time = phase == 7 ? 500.0 : 10.0;
        in.heightAboveGround = phase == 7 ? 500.0 : 0.0;
        // Phases 0 and 3 have the same readings. What tells them apart is this Update, without
        // which a new Fmgc stays in phase 0.
        if (phase != 0) fmgc_->Update();
        ASSERT_EQ(fmgc_->GetFlightPhase(), phase);
    }

    std::vector<int> ActiveWarnings() {
        std::vector<int> active;
        for (int i = 0; i < AircraftSystems::kWarningCount; ++i)
            if (systems_->GetWarning(i).IsActive()) active.push_back(i);
        return active;
    }
    static std::vector<EcamMessage*> Entries(const EcamMessageList& list) {
        std::vector<EcamMessage*> entries;
        // Relies on At giving null past the last entry.
        for (int i = 0; list.At(i); ++i)
            entries.push_back(list.At(i));
        return entries;
    }

    double standingHeightM_ = 0.0;
    EcamSoundPlayer* ecamSounds_ = nullptr;
    // Declared before fmgc_ and so destroyed after it, as fmgc_ is given a pointer to it.
    PhasePeers peers_;
    std::unique_ptr<Fmgc> fmgc_;
};
