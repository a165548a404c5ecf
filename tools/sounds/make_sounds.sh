#!/bin/sh
# Generates the cockpit, ambient and cabin-crew sounds into <sounds folder> (Sounds and Sounds/Crew):
# tones, clicks and loops with sox, spoken calls and announcements with espeak-ng, all 22050 Hz,
# 16-bit PCM. Without the tools it says so and leaves the folder as it is; the system then runs with
# those sounds silent.
set -u
out=${1:?usage: make_sounds.sh <sounds folder>}

for tool in sox espeak-ng; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "make_sounds: $tool not found; the cockpit sounds are not generated and will stay silent"
        exit 0
    fi
done

mkdir -p "$out/Crew" || exit 1
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failed=0

fmt="-r 22050 -b 16 -c 1"

tone() { # name, sox synth arguments...
    name=$1
    shift
    sox -n $fmt "$out/$name.wav" "$@" || echo "$name" >>"$tmp/failed"
}

speak() { # file (below the folder), voice, speed, text
    espeak-ng -v "$2" -s "$3" -w "$tmp/$(echo "$1" | tr / _).raw.wav" "$4" &&
        sox "$tmp/$(echo "$1" | tr / _).raw.wav" $fmt "$out/$1.wav" || echo "$1" >>"$tmp/failed"
}

captain=en-gb+m3
crew=en-gb+f3
gpws=en-us+m1

# Clicks of the panels.
tone switch synth 0.025 square 1800 fade l 0 0.025 0.02 vol 0.6 &
tone button synth 0.02 sine 2600 fade l 0 0.02 0.015 vol 0.6 &
tone detent synth 0.06 brownnoise vol 0.7 lowpass 900 fade l 0 0.06 0.05 &
tone Pull synth 0.04 pinknoise highpass 800 fade l 0 0.04 0.03 vol 0.5 &
tone Rotary synth 0.015 square 3200 fade l 0 0.015 0.01 vol 0.5 &

# Chimes and warnings.
tone CautionWarn synth 0.7 sine 1000 fade l 0 0.7 0.65 vol 0.7 &
# Whole cycles in a half second: the loop joins without a click.
tone MasterWarn synth 0.25 square 800 vol 0.5 : synth 0.25 sine 0 &
tone ATHRdisengage synth 0.18 sine 1500:900 vol 0.6 : synth 0.18 sine 1500:900 vol 0.6 : synth 0.18 sine 1500:900 vol 0.6 &
tone Signs synth 0.4 sine 880 fade l 0 0.4 0.35 vol 0.6 : synth 0.7 sine 660 fade l 0 0.7 0.65 vol 0.6 &
tone CavCharge synth 0.12 sawtooth 392 vol 0.4 : synth 0.12 sawtooth 523 vol 0.4 : synth 0.12 sawtooth 659 vol 0.4 : \
    synth 0.3 sawtooth 784 fade l 0 0.3 0.25 vol 0.4 &
tone AltAlert synth 1.2 sine 523 sine 659 fade l 0 1.2 0.9 vol 0.5 &

# Hydraulics and the APU.
tone PTU_FirstSound synth 0.7 square 110 vol 0.5 tremolo 28 90 lowpass 600 fade l 0.05 0.7 0.3 &
tone PTU_Sound synth 0.45 square 95 vol 0.45 tremolo 24 90 lowpass 500 fade l 0.05 0.45 0.2 &
tone apuStart synth 6 brownnoise mix sine 150-2900 fade l 0.5 6 0 vol 0.4 &
tone apuRun synth 2 brownnoise mix sine 2900 vol 0.4 &
tone apuShut synth 5 brownnoise mix sine 2900-120 fade l 0 5 3 vol 0.4 &

# The rumble of the gear in the airflow, looped.
tone Gear synth 3 brownnoise vol 0.8 lowpass 180 &
wait

# Spoken calls.
speak GPWSSinkRate $gpws 170 "Sink rate, sink rate" &
speak GPWSTooLowGear $gpws 170 "Too low, gear" &
speak GPWSTooLowFlaps $gpws 170 "Too low, flaps" &
speak GPWSTooLowTerrain $gpws 170 "Too low, terrain" &
speak Traffic $gpws 170 "Traffic, traffic" &

# The intercom exchange: the cabin answers, then one of three pairs of lines.
speak Dialog_12 $crew 165 "Cabin, go ahead captain." &
speak Dialog_13 $captain 160 "Could we have two coffees in the cockpit, please?" &
speak Dialog_14 $crew 165 "Of course, they are on their way." &
speak Dialog_16 $captain 160 "How is everything in the cabin?" &
speak Dialog_17 $crew 165 "All fine, the passengers are settled." &
speak Dialog_19 $captain 160 "Please have a look at the rear galley, we have an indication." &
speak Dialog_20 $crew 165 "Will do, I will call you back." &
wait

# Cabin-crew announcements.
speak Crew/Welcome1 $crew 160 "Good day ladies and gentlemen, and welcome on board. Please take your seats and stow your hand luggage in the overhead bins." &
speak Crew/Welcome2 $crew 160 "Ladies and gentlemen, we will be departing shortly. Please direct your attention to the cabin crew for the safety demonstration." &
speak Crew/fsb_on $crew 160 "Ladies and gentlemen, the captain has switched on the fasten seat belt sign. Please return to your seats and fasten your seat belts." &
speak Crew/fsb_off $crew 160 "Ladies and gentlemen, the captain has switched off the fasten seat belt sign. You may now move about the cabin, but we recommend that you keep your seat belt fastened while seated." &
speak Crew/bar_open $crew 160 "Ladies and gentlemen, our bar service is now open. The cabin crew will pass through the cabin shortly." &
speak Crew/descent $crew 160 "Ladies and gentlemen, we have started our descent. Please return to your seats, fasten your seat belts and bring your seat backs upright." &
speak Crew/landing $crew 160 "Ladies and gentlemen, welcome to your destination. Please remain seated with your seat belt fastened until the aircraft has come to a complete stop." &
wait

if [ -s "$tmp/failed" ]; then
    echo "make_sounds: could not make: $(tr '\n' ' ' <"$tmp/failed")"
    failed=1
fi
exit $failed
