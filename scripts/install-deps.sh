#!/bin/sh
# Installs the Debian packages needed to build, run and test ZelnorGraph, and
# any further packages named as arguments (make fuzz adds the fuzzing compiler).
# Does nothing when everything is already present.
set -eu

PACKAGES="build-essential cmake pkg-config qtbase5-dev libqt5serialport5-dev \
qtmultimedia5-dev libqt5multimedia5-plugins libqwt-qt5-dev libqt5svg5-dev \
qttools5-dev qttools5-dev-tools qttranslations5-l10n \
xvfb xauth socat fonts-liberation2 imagemagick desktop-file-utils shared-mime-info $*"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

echo "Installing:$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
