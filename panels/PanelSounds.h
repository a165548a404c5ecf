// The panels' clicks, each played only while the cockpit's sound player exists.
#pragma once

#include "core/CockpitSoundPlayer.h"
#include "core/GlobalObjects.h"

inline void PlayButtonClick() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayButton();
}
inline void PlaySwitchClick() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlaySwitch();
}
inline void PlayPullClick() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayPull();
}
inline void PlayRotaryClick() {
    if (gCockpitSoundPlayer) gCockpitSoundPlayer->PlayRotary();
}
