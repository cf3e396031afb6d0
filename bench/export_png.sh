#!/bin/sh
# Whole-process time and peak memory of `zelnorgraph --export-png OUT --size
# 1600x900 FILE` for files of 262 144, 1 048 576 and 4 194 304 rows of a 4-cell
# charge as a real charger sends it. Median of three runs each.
#   bench/export_png.sh BUILD_DIR [ROWS...]
# BENCH_OPEN names the bench_open that writes the files (BUILD_DIR's by default).
set -eu
build=${1:?usage: export_png.sh BUILD_DIR [ROWS...]}
shift
[ $# -gt 0 ] || set -- 262144 1048576 4194304
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export QT_QPA_PLATFORM=offscreen LANGUAGE=en XDG_CONFIG_HOME="$folder/config"

for rows in "$@"; do
    file="$folder/run-$rows.zcv"
    "${BENCH_OPEN:-$build/bench/bench_open}" --write "$file" "$rows" 4
    for run in 1 2 3; do
        /usr/bin/time -f '%e %M' -o "$folder/figures" \
            "$build/zelnorgraph" --export-png "$folder/out.png" --size 1600x900 "$file" >/dev/null 2>&1
        cat "$folder/figures"
    done | sort -n | sed -n 2p | {
        read -r seconds kilobytes
        echo "export-png $rows rows: $seconds s, peak $((kilobytes / 1024)) MB"
    }
    rm -f "$file"
done
