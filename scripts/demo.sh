#!/usr/bin/env bash
# Runs the demo in the substitute host and leaves its pictures, log and sound (cockpit.wav) in $OUT
# (default out/demo).
set -euo pipefail
build=${BUILD:-build}
out=${OUT:-out/demo}
mkdir -p "$out"
if [ -x "$build/bin/simhost" ] && [ -f "$build/sim/Panels/demo.scenario" ]; then
    "$build/bin/simhost" --root "$build/sim" --scenario "$build/sim/Panels/demo.scenario" --out "$out" \
        --sound "$out/cockpit.wav"
    "$build/bin/simhost" --root "$build/sim" --scenario "$build/sim/Panels/sd-pages.scenario" --out "$out/sd" \
        --sound "$out/sd/sound.wav"
elif [ -x "$build/bin/utildemo" ]; then
    "$build/bin/utildemo" | tee "$out/utilities.txt"
else
    echo "nothing to demonstrate yet" >&2
fi
echo "demo output in $out"
