#!/usr/bin/env bash
# Installs what building, running and testing Tarvolin needs, from Debian's packages, and only
# what is missing. Runs apt-get as root, or through sudo otherwise.
set -euo pipefail

packages=(
  cmake make g++ pkg-config clang-format
  # libxcb1-dev: the game itself asks the X server which keys are held down (ui/held_keys.cpp).
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comic-neue
  # The Debian package (make package) and its test: CPack's dependency list, the checks of the
  # package and its files, and a real game on a virtual display.
  dpkg-dev file lintian desktop-file-utils appstream xvfb xdotool
  # The game compiled to WebAssembly (make web) and run by node in the tests: em++ brings
  # clang, binaryen, node and the acorn parser its optimiser needs; cwebp and webpinfo make and
  # check the page's pictures.
  emscripten webp
  # The page's tests: a real headless Chromium, its driver, and selenium to drive it.
  chromium chromium-driver python3-selenium
)
# For the screenshot, measuring and soak tools (tools/measure/*.sh): screenshots and a window manager;
# a session bus as on a desktop, strace and perf for profiling start-up (the xcb headers that
# tools/measure/map_timer.cpp needs are the game's own, above); the headers of Xlib, XTest and XDamage for the key latency tool
# (tools/measure/key_latency.cpp), and stress-ng to load the cores (tools/measure/soak.sh -l).
if [ "${TARVOLIN_SETUP_DESKTOP_TOOLS:-0}" = 1 ]; then
  packages+=(imagemagick openbox dbus-daemon strace linux-perf
    libx11-dev libxtst-dev libxdamage-dev libxext-dev libxfixes-dev stress-ng)
fi

# And any packages named on the command line (the Wayland session test names its own).
packages+=("$@")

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
