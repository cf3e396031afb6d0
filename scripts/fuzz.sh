#!/bin/sh
# Runs every fuzz harness of a -DZELNOR_FUZZ=ON build for the given number of
# seconds, all at the same time. Each works on its own corpus in the build
# folder, seeded from the committed one (tests/fuzz/corpus/<name>), which it
# never changes; what breaks a harness lands in <build>/fuzz-run/artifacts.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -eu

build=$(cd "$1" && pwd)
seconds=$2
source=$(cd "$(dirname "$0")/.." && pwd)
run="$build/fuzz-run"
mkdir -p "$run/artifacts" "$run/config"

export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$run/config"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0"
export LSAN_OPTIONS="suppressions=$source/tests/lsan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$source/tests/fuzz/ubsan.supp"

names=""
for program in "$build"/tests/fuzz/fuzz_*; do
    [ -f "$program" ] && [ -x "$program" ] || continue
    name=${program##*/fuzz_}
    names="$names $name"
    mkdir -p "$run/corpus/$name"
    (
        if "$program" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$run/artifacts/$name-" \
            "$run/corpus/$name" "$source/tests/fuzz/corpus/$name" >"$run/$name.log" 2>&1; then
            echo ok >"$run/$name.status"
        else
            echo failed >"$run/$name.status"
        fi
    ) &
done
wait

[ -n "$names" ] || { echo "no fuzz harnesses in $build/tests/fuzz"; exit 1; }
failed=0
for name in $names; do
    status=$(cat "$run/$name.status")
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/$name.log" | tail -n 1)
    echo "$name: $status, ${runs:-?} executions (log: $run/$name.log)"
    [ "$status" = ok ] || failed=1
done
exit $failed
