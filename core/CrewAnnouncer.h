// The cabin-crew announcements: boarding welcome, engines started, seat-belt sign on and off, bar
// open, descent and after landing. Each plays once when the flight passes its point, through the
// cockpit sound player's volume and guards; one that cannot start then (another announcement is
// playing, or a guard holds) is lost. All seven recordings must load, or none plays.
// Gauge thread only.
#pragma once

#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundSample.h"

#include <array>
#include <cstdint>
#include <memory>

class CrewAnnouncer {
public:
    enum Announcement : int { kWelcome1, kWelcome2, kSeatBeltOn, kSeatBeltOff, kBarOpen, kDescent, kLanding, kCount };
    // File names below the sounds folder, in the order above.
    static const std::array<const char*, kCount> kFileNames;
    // Ground speed below which the aircraft counts as landed, knots.
    static constexpr double kLandedGroundSpeed = 25.0;

    CrewAnnouncer();

    void Play(int index);
    // Once per frame while power is available.
    void Update();
    // The boarding key event: the welcome, when a door is open.
    void PlayWelcome();

    bool IsLoaded() const;

private:
    plat::sound::SoundDevice device_;
    std::array<std::unique_ptr<plat::sound::SoundSample>, kCount> samples_;
    int32_t enginesOffSeen_ = 0;
    int32_t seatBeltOffSeen_ = 0;
    int32_t seatBeltOnSeen_ = 0;
    int32_t phaseZeroSeen_ = 0;
    int32_t phaseOneSeen_ = 0;
    int32_t airborneSeen_ = 0;
};
