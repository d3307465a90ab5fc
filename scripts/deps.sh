#!/usr/bin/env bash
# Installs what Tolvena needs to build, run and test on Debian 12, and the packages named as
# arguments.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-multimedia-dev qt6-translations-l10n qt6-l10n-tools libxcb1-dev libpulse-dev
          libgtest-dev libgmock-dev
          xvfb xauth xdotool faketime x11-apps imagemagick fonts-dejavu-core
          appstream desktop-file-utils openbox x11-utils pulseaudio syncthing
          libical-dev python3-icalendar python3-dateutil
          at-spi2-core python3-gi gir1.2-atspi-2.0 dbus-daemon
          "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
