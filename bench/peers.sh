#!/bin/sh
# Times the program's picture export against two general plotting programs,
# kst2 and gnuplot, drawing the same long noisy charge into a PNG, each as a
# whole process from start to exit, and prints for every file size the median
# time and peak memory of each and the program's ratios to the two.
#   bench/peers.sh [BUILD_DIR]       (default build; use a Release build)
# Environment:
#   ROWS="262144 1048576 4194304"    the records of each file
#   REPEATS=5                        the timed runs of a tool on a file, fewer
#                                    once its runs there took REPEAT_SECONDS
#   REPEAT_SECONDS=60
#   LIMIT_SECONDS=600                a run taking longer is stopped; the tool
#                                    then skips the larger files
# kst and gnuplot are installed here when missing; the tests never need them.
#
# The same data goes to all three: the program opens the telemetry file and
# draws its graph (voltage and slope above, current and temperature below);
# the peers read the time, voltage and current columns (1, 2 and 3) of the
# program's CSV export of it and draw voltage and current against time in two
# plots, with lines. The program and gnuplot draw 1600x900 pixels; kst2 2.0
# has no size option and draws 1280x960.
set -eu

source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source/build}" && pwd)
rows_list=${ROWS:-262144 1048576 4194304}
repeats=${REPEATS:-5}
repeat_seconds=${REPEAT_SECONDS:-60}
limit_seconds=${LIMIT_SECONDS:-600}

"$source/scripts/install-deps.sh" kst gnuplot-nox time

for program in "$build/zelnorgraph" "$build/bench/noisycharge"; do
    if [ ! -x "$program" ]; then
        echo "$program is missing: build the project first" >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Neither the program nor kst2 reads or changes the user's settings.
export XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=offscreen
export LANGUAGE=en
# kst2 reads an ASCII file split at blanks by default: this one is split at
# commas, and its first line names the columns.
mkdir -p "$XDG_CONFIG_HOME/kst"
cat >"$XDG_CONFIG_HOME/kst/data.conf" <<'CONF'
[ASCII%20file]
Column%20Type=2
Column%20Delimiter=","
Data%20Start=1
CONF

# gnuplot_script CSV PNG: voltage and current against time, one plot above
# the other.
gnuplot_script() {
    cat <<GNUPLOT
set terminal pngcairo size 1600,900
set output '$2'
set datafile separator ','
set key autotitle columnhead
set multiplot layout 2,1
plot '$1' using 1:2 with lines
plot '$1' using 1:3 with lines
unset multiplot
GNUPLOT
}

# median: the middle of the numbers on standard input (the mean of the two
# middle ones for an even count).
median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# measure NAME OUTPUT COMMAND...: runs the command as often as the repeats
# allow and sets seconds and mebibytes to the medians of its wall time and
# peak resident memory; seconds is ">LIMIT" when a run ran out of time and "-"
# when one failed or left no picture in OUTPUT.
measure() {
    name=$1
    output=$2
    shift 2
    : >"$work/$name.times"
    spent=0
    run=0
    verdict=""
    while [ "$run" -lt "$repeats" ] && [ "$spent" -lt "$repeat_seconds" ]; do
        rm -f "$output"
        status=0
        /usr/bin/time -f '%e %M' -o "$work/time" \
            timeout "$limit_seconds" "$@" >"$work/$name.log" 2>&1 || status=$?
        if [ "$status" -eq 124 ]; then
            verdict=">$limit_seconds"
            break
        elif [ "$status" -ne 0 ]; then
            echo "$name failed:" >&2
            sed 's/^/    /' "$work/$name.log" >&2
            verdict="-"
            break
        fi
        if [ ! -s "$output" ]; then
            echo "$name drew no picture" >&2
            verdict="-"
            break
        fi
        tail -n 1 "$work/time" >>"$work/$name.times"
        spent=$(awk -v s="$spent" '{ t = $1 } END { printf "%d", s + t }' "$work/$name.times")
        run=$((run + 1))
    done
    mebibytes="-"
    if [ -n "$verdict" ]; then
        seconds=$verdict
        return
    fi
    seconds=$(cut -d' ' -f1 "$work/$name.times" | median)
    mebibytes=$(cut -d' ' -f2 "$work/$name.times" | median | awk '{ printf "%.0f", $1 / 1024 }')
}

# ratio A B: A / B to two decimals, "-" unless both are numbers.
ratio() {
    case "$1$2" in
        *[!0-9.]* | "") echo "-" ;;
        *) awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }' ;;
    esac
}

kst_seconds="" kst_mebibytes=""
gnuplot_seconds="" gnuplot_mebibytes=""
# Times in seconds, peaks in MiB; the ratios are the program's time and peak
# divided by the peer's.
printf '%9s | %-21s | %-21s | %-21s | %-15s | %-15s\n' rows "program s / MiB" \
    "kst2 s / MiB" "gnuplot s / MiB" "÷ kst2 s / MiB" "÷ gnuplot s / MiB"
for rows in $rows_list; do
    data="$work/charge-$rows.zcv"
    "$build/bench/noisycharge" "$rows" "$data"
    "$build/zelnorgraph" --export-csv "$data.csv" "$data"

    measure program "$work/program.png" \
        "$build/zelnorgraph" --export-png "$work/program.png" --size 1600x900 "$data"
    program_seconds=$seconds program_mebibytes=$mebibytes
    # A peer that ran out of time on a file would on a larger one too.
    if [ "$kst_seconds" != ">$limit_seconds" ]; then
        measure kst "$work/kst.png" kst2 "$data.csv" -x 1 -y 2 -y 3 --png "$work/kst.png"
        kst_seconds=$seconds kst_mebibytes=$mebibytes
    fi
    if [ "$gnuplot_seconds" != ">$limit_seconds" ]; then
        gnuplot_script "$data.csv" "$work/gnuplot.png" >"$work/plot.gp"
        measure gnuplot "$work/gnuplot.png" gnuplot "$work/plot.gp"
        gnuplot_seconds=$seconds gnuplot_mebibytes=$mebibytes
    fi
    printf '%9s | %10s / %8s | %10s / %8s | %10s / %8s | %6s / %6s | %6s / %6s\n' "$rows" \
        "$program_seconds" "$program_mebibytes" "$kst_seconds" "$kst_mebibytes" \
        "$gnuplot_seconds" "$gnuplot_mebibytes" \
        "$(ratio "$program_seconds" "$kst_seconds")" "$(ratio "$program_mebibytes" "$kst_mebibytes")" \
        "$(ratio "$program_seconds" "$gnuplot_seconds")" "$(ratio "$program_mebibytes" "$gnuplot_mebibytes")"
    rm -f "$data" "$data.csv"
done
