#!/usr/bin/env bash
# Installs what building, running and testing Tarvolin needs, from Debian's packages, and only
# what is missing. Runs apt-get as root, or through sudo otherwise.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comic-neue
)
# For the screenshot and measuring tools (tools/*.sh) and the window tests' display-free runs:
# a virtual display, keys for the game, screenshots and a window manager; the xcb headers for
# tools/measure/map_timer.cpp, and strace and perf for profiling the start-up.
if [ "${TARVOLIN_SETUP_DESKTOP_TOOLS:-0}" = 1 ]; then
  packages+=(xvfb xdotool imagemagick openbox libxcb1-dev strace linux-perf)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
