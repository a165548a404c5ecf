/*
 * Turns start, stop and master requests into a rotor speed that moves by a fixed step per update,
 * and derives the intake flap, bleed, EGT and start phase from that speed. The request methods
 * mostly set flags; Update acts on them, then compares the new speed with the previous one to
 * trigger the start and shutdown sounds. Scatter, EGT peak and previous speed sit in one
 * file-level struct, so all ApuSystem objects share them. UpdateSounds separately keeps the run
 * loop matched to full speed.
 */
#include "systems/ApuSystem.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/Preferences.h"
#include "core/Random.h"
#include "core/SimData.h"
#include "systems/AircraftSystems.h"
#include "systems/SystemsPeers.h"

#include <algorithm>
#include <cmath>

namespace {

struct ProcessState {
    bool drawn = false;
    double scatter = 1.0;
    double egtPeak = 0.0;
    double previousN = 0.0;
};

ProcessState gProcess;

CockpitSoundPlayer* Sounds() { return gCockpitSoundPlayer; }

} // namespace

void ApuSystem::ApplySavedState() {
    if (Preferences::ReadIntOrDefault("Orva_DATA", "APU_Available", 0) != 0) {
        master_ = 1;
        n_ = kFullSpeed;
        flapOpen_ = 1;
    }
    generator_ = Preferences::ReadIntOrDefault("Orva_DATA", "APU_Generator", 1);
    bleedValve_ = Preferences::ReadIntOrDefault("Orva_DATA", "APU_Bleed", 0);
}

void ApuSystem::SetMaster(int32_t on) {
    master_ = on;
    if (on != 0) {
        flapOpen_ = 1;
        SystemsPeers::NoteApuStart();
    } else {
        Stop();
    }
}

void ApuSystem::Stop() {
    // Covers a stop during spool-up only. From full speed starting_ is already 0, and Update plays
    // the shutdown sound when the speed first drops.
    if (starting_ != 0 && Sounds()) {
        Sounds()->StopApuStart();
        Sounds()->PlayApuShutdown();
    }
    starting_ = 0;
    stopping_ = 1;
}

void ApuSystem::RequestStart() {
    if (stopping_ == 0) starting_ = 1;
}

void ApuSystem::SetBleed(int32_t on) {
    if (!IsPowerAvailable()) return;
    if (on == 0)
        bleedValve_ = 0;
    else if (IsAvailable())
        bleedValve_ = 1;
}

void ApuSystem::Update() {
    if (!gProcess.drawn) {
        gProcess.scatter = NextRandom() / 32767.0 * 0.2 + 0.9;
        // A scatter of 0.93 gives 539.4, cut to 539.
        gProcess.egtPeak = std::trunc(580.0 * gProcess.scatter);
        gProcess.drawn = true;
        ApplySavedState();
    }

    if (starting_ != 0 && (master_ == 0 || !IsPowerAvailable())) starting_ = 0;
    if (starting_ != 0) {
        // The clamp lands exactly on 100, which the equality tests for full speed rely on. From 0
        // this takes 334 updates.
        n_ = std::min(n_ + kSpeedRatePerUpdate, kFullSpeed);
        startPhase_ = 1;
        runningDown_ = 0;
        flapOpen_ = 1;
    }
    if (n_ == kFullSpeed) {
        startPhase_ = 0;
        // Scatter counts threefold: 1.1 gives 44.2 and 0.9 gives 23.8.
        bleedPressure_ = ((gProcess.scatter - 1.0) * 3.0 + 1.0) * 34.0;
    }
    if (gProcess.previousN == 0.0 && n_ > 0.0 && stopping_ == 0 && Sounds()) Sounds()->PlayApuStart();

    // Runs after the start block, so a stop wins over a start in the same update.
    if (stopping_ != 0 || master_ == 0) {
        starting_ = 0;
        bleedPressure_ = 0.0;
        startPhase_ = 0;
        runningDown_ = 1;
        n_ = std::max(n_ - kSpeedRatePerUpdate, 0.0);
        if (n_ < 5.0) flapOpen_ = 0;
    }
    if (gProcess.previousN == kFullSpeed && n_ < kFullSpeed && Sounds()) Sounds()->PlayApuShutdown();
    if (n_ < 80.0) bleedValve_ = 0;

    // Must follow both sound checks, which need the speed of the last update.
    gProcess.previousN = n_;
    if (n_ == kFullSpeed) starting_ = 0;
    // Until the speed reaches 0, RequestStart is ignored.
    if (stopping_ != 0 && n_ == 0.0) stopping_ = 0;

    const double outside = SimData::GetTokenVar341();
    egtLimit_ = startPhase_ != 0 ? kStartEgtLimit : outside + 690.0;
    UpdateEgt(outside);
}

void ApuSystem::UpdateEgt(double outside) {
    if (runningDown_ != 0) {
        // Cooling slows with speed: 1.25 per update at 100, and the 0.25 floor from 20 downwards.
        const double rate = std::max(n_ * 0.0125, 0.25);
        if (outside < egt_ - rate)
            egt_ -= rate;
        else
            egt_ = outside;
    } else if (n_ > 0.0) {
        // Closes 1% of the remaining gap per update: from 80 towards 580 the first step is 5.
        egt_ = std::min(egt_ + (gProcess.egtPeak - egt_) * 0.01, gProcess.egtPeak);
    } else if (egt_ <= outside) {
        egt_ = outside;
    }
}

void ApuSystem::UpdateSounds() {
    CockpitSoundPlayer* sounds = Sounds();
    if (!sounds) return;
    if (n_ == kFullSpeed) {
        if (sounds->IsApuStartPlaying()) sounds->StopApuStart();
        if (!sounds->IsApuRunPlaying()) sounds->PlayApuRunLoop();
    }
    if (sounds->IsApuRunPlaying() && (n_ != kFullSpeed || !sounds->MayPlay(0))) sounds->StopApuRun();
}

void ResetApuProcessStateForTesting() { gProcess = ProcessState{}; }

double GetApuScatterForTesting() { return gProcess.scatter; }
