/*
 * Plays each cabin announcement when the flight crosses from one state to another. Update runs
 * once per frame and keeps a flag for each earlier state it has seen; an announcement needs that
 * flag and the new state together, and then clears the flag. A flight that begins in the later
 * state therefore stays quiet until the change really happens. Play refuses a request while
 * another announcement runs and leaves volume and guards to the cockpit sound player.
 */
#include "core/CrewAnnouncer.h"

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"
#include "core/SimData.h"
#include "core/SoundPeers.h"

#include <string>

const std::array<const char*, CrewAnnouncer::kCount> CrewAnnouncer::kFileNames = {
    "Crew\\Welcome1.wav", "Crew\\Welcome2.wav", "Crew\\fsb_on.wav",  "Crew\\fsb_off.wav",
    "Crew\\bar_open.wav", "Crew\\descent.wav",  "Crew\\landing.wav",
};

CrewAnnouncer::CrewAnnouncer() {
    device_.Initialize(SimData::GetHostWindow(), 2);
    device_.SetPrimaryFormat(2, 22050, 16);
    for (int i = 0; i < kCount; ++i)
        device_.CreateSoundSample(samples_[i], std::string(CockpitSoundPlayer::kSoundsFolder) + "\\" + kFileNames[i],
                                  plat::sound::kCtrlVolume, 1);
}

bool CrewAnnouncer::IsLoaded() const {
    for (const auto& s : samples_)
        if (!s) return false;
    return true;
}

void CrewAnnouncer::Play(int index) {
    // The IsLoaded test also lets the loop below use each sample without a null check.
    if (index < 0 || index >= kCount || !IsLoaded() || !gCockpitSoundPlayer) return;
    for (const auto& s : samples_)
        if (s->IsPlaying()) return;
    gCockpitSoundPlayer->PlaySample(samples_[index].get(), 0);
}

void CrewAnnouncer::PlayWelcome() {
    if (SimData::IsTokenVar868Positive()) Play(kWelcome1);
}

// Each flag is cleared when its announcement is asked for, whether or not it could start.
void CrewAnnouncer::Update() {
    const CrewAnnouncerReadings readings = ReadCrewAnnouncerReadings();
    // Without power or systems no flag moves, so a change during that time is judged on the next
    // powered frame.
    if (!readings.powerAvailable || !readings.systemsPresent) return;

    if (readings.allEnginesOff) enginesOffSeen_ = 1;
    if (readings.allEnginesRunning && enginesOffSeen_) {
        Play(kWelcome2);
        enginesOffSeen_ = 0;
    }

    const bool seatBeltOn = SimData::GetCabinFlagA() != 0;
    // Exactly one of the two flags is set per frame, so the first frame announces nothing and only
    // a switch of the sign does.
    if (seatBeltOn) seatBeltOnSeen_ = 1;
    else seatBeltOffSeen_ = 1;
    if (seatBeltOn && seatBeltOffSeen_) {
        Play(kSeatBeltOn);
        seatBeltOffSeen_ = 0;
    }
    if (!seatBeltOn && seatBeltOnSeen_) {
        Play(kSeatBeltOff);
        seatBeltOnSeen_ = 0;
    }

    if (readings.phaseKnown) {
        const int phase = readings.flightPhase;
        if (phase == 0) phaseZeroSeen_ = 1;
        if (phaseZeroSeen_ && phase == 1) {
            Play(kBarOpen);
            phaseZeroSeen_ = 0;
        }
        // Set after the bar check, in the same frame, which arms the descent call for the step
        // from 1 to 2.
        if (phase == 1) phaseOneSeen_ = 1;
        if (phaseOneSeen_ && phase == 2) {
            Play(kDescent);
            phaseOneSeen_ = 0;
        }
    }

    if (SimData::IsOnGround() == 0) airborneSeen_ = 1;
    // Touching down at 130 knots is not enough; the flag waits until the speed falls below 25.
    if (SimData::IsOnGround() != 0 && SimData::GetGroundSpeed() < kLandedGroundSpeed && airborneSeen_) {
        Play(kLanding);
        airborneSeen_ = 0;
    }
}
