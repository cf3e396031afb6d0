#!/bin/sh
# The live demo behind `make run`: zelnor-sim plays a lithium charge on a
# pseudo-terminal, and the program listens on it next to the example files of
# tests/data. The simulator stops when the program ends.
#
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) the same demo runs
# under Xvfb for DEMO_SECONDS (20) seconds and leaves a screenshot of the main
# window in BUILD_DIR/demo.png. Every step of it is bounded in time: a step that
# does not end fails the demo with a message rather than keep it waiting.
#
#   scripts/demo.sh [BUILD_DIR]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
program="$build/zelnorgraph"
simulator="$build/tools/sim/zelnor-sim"
seconds=${DEMO_SECONDS:-20}
# A whole charge of this pack takes about 56 simulated minutes: three minutes here.
speed=19

for file in "$program" "$simulator"; do
    if [ ! -x "$file" ]; then
        echo "demo: $file is missing; build first (make build)." >&2
        exit 1
    fi
done

# The longest a screenshot may take; `import` waits for ever for a window that
# is not there.
shot_seconds=10

if [ "${ZELNOR_DEMO_HEADLESS:-}" != 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: running the demo under Xvfb for $seconds seconds."
    # The simulator's start, the run and two screenshots, with time to spare.
    limit=$((seconds + 2 * shot_seconds + 30))
    status=0
    ZELNOR_DEMO_HEADLESS=1 timeout --kill-after=5 "$limit" \
        xvfb-run -a -s '-screen 0 1600x1000x24' "$0" "$build" || status=$?
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "demo: the headless demo did not end within $limit seconds; stopped." >&2
    fi
    exit "$status"
fi

work=$(mktemp -d)
simulator_pid=
program_pid=
cleanup() {
    # The simulator leads a process group of its own; nothing of it stays.
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    if [ -n "$simulator_pid" ]; then
        kill -TERM "-$simulator_pid" 2>/dev/null || kill -TERM "$simulator_pid" 2>/dev/null || true
        # A simulator stopped before it took over its signals may miss that one.
        tries=0
        while kill -0 "$simulator_pid" 2>/dev/null && [ "$tries" -lt 50 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
        kill -KILL "-$simulator_pid" 2>/dev/null || kill -KILL "$simulator_pid" 2>/dev/null || true
        wait "$simulator_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

: >"$work/simulator.out"
setsid "$simulator" --run liion-charge --cells 4 --speed "$speed" >"$work/simulator.out" &
simulator_pid=$!

# The first line the simulator prints is the path of its port.
port=
tries=0
while [ -z "$port" ]; do
    if ! kill -0 "$simulator_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "demo: the simulator did not start." >&2
        exit 1
    fi
    port=$(head -n 1 "$work/simulator.out")
    [ -n "$port" ] || { sleep 0.1; tries=$((tries + 1)); }
done
echo "Simulated charger on $port"

set -- --port "$port" "$root"/tests/data/*.zcv "$root"/tests/data/*.zbv
# The demo's run journal stays with the demo: one that the ended demo leaves
# must not be offered for recovery at the user's next start.
export XDG_DATA_HOME="$work/data"

if [ "${ZELNOR_DEMO_HEADLESS:-}" != 1 ]; then
    "$program" "$@"
    exit
fi

# The program draws on the Xvfb display, whatever platform the caller's
# environment names (QT_QPA_PLATFORM=offscreen would open no window to take).
env -u QT_QPA_PLATFORM "$program" "$@" &
program_pid=$!
sleep "$seconds"
if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "demo: the program ended before the screenshot." >&2
    exit 1
fi
# The main window by its title, "Zelnor Graph" and the version; the whole
# screen should the title ever differ.
version=$(timeout 10 "$program" --version 2>/dev/null | sed -n 's/^ZelnorGraph //p')
if ! timeout "$shot_seconds" import -window "Zelnor Graph $version" "$build/demo.png" 2>/dev/null \
        && ! timeout "$shot_seconds" import -window root "$build/demo.png"; then
    echo "demo: no screenshot could be taken within $shot_seconds seconds." >&2
    exit 1
fi
echo "Screenshot of the demo: $build/demo.png"
