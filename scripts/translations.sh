#!/bin/sh
# Brings the translations of the user interface up to date with the texts of
# the program's source (app, device, model, plot, graph, displays; not tests or tools),
# drops the texts that are gone, and lists every text that still waits for a
# translation. Exits with 1 while one does.
#
#   scripts/translations.sh
#
# LUPDATE names the lupdate program (the build passes Qt's own); TS_DIR another
# folder of zelnorgraph_*.ts files to update than translations/.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
ts_dir=${TS_DIR:-$root/translations}

lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
    for candidate in /usr/lib/qt5/bin/lupdate lupdate-qt5 lupdate; do
        if command -v "$candidate" >/dev/null 2>&1; then
            lupdate=$candidate
            break
        fi
    done
fi
if [ -z "$lupdate" ]; then
    echo "translations: lupdate is missing (Debian package qttools5-dev-tools)." >&2
    exit 2
fi

status=0
for ts in "$ts_dir"/zelnorgraph_*.ts; do
    # Line numbers would change with every edit of the source; the contexts
    # (class names) say where a text belongs.
    (cd "$root" && "$lupdate" -silent -no-obsolete -locations none \
        app device model plot graph displays -ts "$ts")
    # One line per text still waiting: its context and its source text.
    waiting=$(awk '
        /<name>/ { context = $0; sub(/.*<name>/, "", context); sub(/<\/name>.*/, "", context) }
        /<source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source) }
        /<translation/ && /type="(unfinished|obsolete|vanished)"/ { print "    " context ": " source }
    ' "$ts")
    if [ -n "$waiting" ]; then
        echo "$(basename "$ts"): $(printf '%s\n' "$waiting" | wc -l) text(s) to translate:"
        printf '%s\n' "$waiting"
        status=1
    else
        echo "$(basename "$ts"): every text translated."
    fi
done
exit $status
