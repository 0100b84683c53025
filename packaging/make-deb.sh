#!/usr/bin/env bash
# Builds the Debian package of the game: configures BUILD_DIR for an installed copy (the program
# in /usr/games, the high scores in each player's data folder), builds it with Debian's flags for
# packages, runs CPack and copies tarvolin_<version>_<arch>.deb into OUT_DIR. Prints the
# package's path as its last line.
#
#   packaging/make-deb.sh [BUILD_DIR [OUT_DIR]]      (defaults: build-package, build)
#
# Needs cmake, g++, Qt's development files, dpkg-dev (dpkg-buildflags, dpkg-shlibdeps) and file:
# tools/setup.sh installs them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build-package}" && cd "${1:-$root/build-package}" && pwd)
out=$(mkdir -p "${2:-$root/build}" && cd "${2:-$root/build}" && pwd)
jobs=${JOBS:-2}

# Debian's compiler and linker flags for packages with every hardening feature on (fortified
# functions, stack protector, read-only relocations bound at start), and the source folder
# mapped to "." so that the package does not carry this machine's paths.
flags() { (cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags=$(flags LDFLAGS)

# Only the game: no tests, no tools, no benchmarks.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DTARVOLIN_INSTALLED=ON -DBUILD_TESTING=OFF -DTARVOLIN_WITH_TOOLS=OFF -DTARVOLIN_WITH_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
cmake --build "$build" -j"$jobs"

rm -f "$build"/tarvolin_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/tarvolin_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "make-deb.sh: CPack made no single tarvolin_*.deb in $build" >&2
  exit 1
fi
cp "${debs[0]}" "$out/"
echo "$out/$(basename "${debs[0]}")"
