#!/usr/bin/env bash
# Runs the demo in the substitute host and leaves its pictures and log in $OUT (default out/demo); the
# other scenarios of the simulator root's Panels/ folder leave theirs in $OUT/<scenario>/.
set -euo pipefail
build=${BUILD:-build}
out=${OUT:-out/demo}
mkdir -p "$out"
if [ -x "$build/bin/simhost" ] && [ -f "$build/sim/Panels/demo.scenario" ]; then
    "$build/bin/simhost" --root "$build/sim" --scenario "$build/sim/Panels/demo.scenario" --out "$out" \
        --sound "$out/cockpit.wav"
    for scenario in "$build"/sim/Panels/*.scenario; do
        name=$(basename "$scenario" .scenario)
        [ "$name" = demo ] || [ "$name" = flight ] && continue
        mkdir -p "$out/$name"
        "$build/bin/simhost" --root "$build/sim" --scenario "$scenario" --out "$out/$name" \
            --sound "$out/$name/sound.wav"
    done
    # The whole flight starts from a cockpit left cold and dark, in a simulator root of its own.
    cmake -DSIMHOST="$build/bin/simhost" -DSIM_ROOT="$build/sim" -DSCENARIO="$build/sim/Panels/flight.scenario" \
        -DOUT="$out/flight" -DPREFS=data/config/cold-cockpit.cfg -DSOUND="$out/flight/sound.wav" \
        -P tests/scenarios/RunScenario.cmake
elif [ -x "$build/bin/utildemo" ]; then
    "$build/bin/utildemo" | tee "$out/utilities.txt"
else
    echo "nothing to demonstrate yet" >&2
fi
echo "demo output in $out"
