#!/usr/bin/env bash
# The Debian package as a player gets it: builds tarvolin_<version>_<arch>.deb with the same
# script as `make package`, checks what it holds and its control fields, runs the desktop-file,
# AppStream and lintian checks, unpacks it into a scratch root and runs the unpacked game: first
# its command line, then a real window under Xvfb driven by xdotool through New Game and Exit,
# after which the high-score files must be in the player's data folder.
#
#   tests/package/test_package.sh VERSION WORK_DIR
#
# VERSION is the project's version; WORK_DIR keeps the package build (so a second run builds
# only what changed) and the scratch root and home of the last run. Every check runs even when
# an earlier one failed; the script fails when any did.
set -uo pipefail

version=$1
work=$(mkdir -p "$2" && cd "$2" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
app_id=io.github.tarvolin.Tarvolin

failures=()
pass() { echo "ok:   $*"; }
fail() {
  echo "FAIL: $*"
  failures+=("$*")
}
# check DESCRIPTION COMMAND...: passes when the command succeeds.
check() {
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
have() { command -v "$1" >/dev/null; }

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# --- The package -------------------------------------------------------------------------------
# The build runs make underneath; the make that runs the tests must not hand it its job server.
unset MAKEFLAGS MFLAGS MAKELEVEL
echo "== building the package"
if ! JOBS=${JOBS:-2} bash "$src/packaging/make-deb.sh" "$work/build-package" "$work/out" \
  >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  echo "FAIL: the package did not build"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$(tail -n 1 "$work/build.log")
check "the package is named tarvolin_${version}_${arch}.deb" \
  test "$deb" = "$work/out/tarvolin_${version}_${arch}.deb" -a -f "$deb"

echo "== what the package holds"
dpkg-deb -c "$deb" | tee "$work/contents.txt"
# The file names alone, without the leading ".".
contents=$(awk '{ sub(/^\./, "", $6); print $6 }' "$work/contents.txt")
holds() { grep -qxF "$1" <<<"$contents"; }
for path in \
  /usr/games/tarvolin \
  /usr/share/man/man6/tarvolin.6.gz \
  /usr/share/applications/$app_id.desktop \
  /usr/share/metainfo/$app_id.metainfo.xml \
  /usr/share/doc/tarvolin/copyright \
  /usr/share/doc/tarvolin/changelog.gz; do
  check "holds $path" holds "$path"
done
# Every icon the picture generator has drawn, under the size it really has.
while read -r file size; do
  [ -f "$src/assets/$file" ] || continue
  check "holds the icon $file as $size" holds "/usr/share/icons/hicolor/$size/apps/tarvolin.${file##*.}"
done <<'EOF'
icon-16.png 16x16
icon-32.png 32x32
icon-48.png 48x48
icon.png 64x64
icon@2x.png 128x128
icon-256.png 256x256
icon.svg scalable
EOF
check "holds an icon" grep -q '^/usr/share/icons/hicolor/.*/apps/tarvolin\.' <<<"$contents"
check "every file is under /usr/games or /usr/share" \
  test -z "$(grep -v -e '^/usr/$' -e '^/usr/games/' -e '^/usr/share/' <<<"$contents")"
check "every file is owned by root" \
  test -z "$(awk '$2 != "root/root"' "$work/contents.txt")"
check "the program is executable by everyone" \
  grep -qE '^-rwxr-xr-x .* \./usr/games/tarvolin$' "$work/contents.txt"

echo "== control fields"
dpkg-deb -f "$deb" | tee "$work/control.txt"
field() { dpkg-deb -f "$deb" "$1"; }
check "Package is tarvolin" test "$(field Package)" = tarvolin
check "Version is $version" test "$(field Version)" = "$version"
check "Architecture is $arch" test "$(field Architecture)" = "$arch"
check "Section is games" test "$(field Section)" = games
check "Maintainer has a name and an address" grep -qE '^[^<]+ <[^@ ]+@[^> ]+>$' <<<"$(field Maintainer)"
check "Depends names the font" grep -qE '(^|, )fonts-comic-neue(,|$| )' <<<"$(field Depends)"
check "Depends has the Qt libraries the program links" grep -q 'libqt6widgets6' <<<"$(field Depends)"
check "Recommends names Qt's Wayland plugin" grep -qE '(^|, )qt6-wayland(,|$| )' <<<"$(field Recommends)"
check "Description has a body below its summary" test "$(field Description | wc -l)" -ge 3

# --- Unpacked ----------------------------------------------------------------------------------
root=$work/root
rm -rf "$root"
dpkg -x "$deb" "$root"
program=$root/usr/games/tarvolin

echo "== the unpacked files"
check "the program is stripped" grep -q ', stripped' <<<"$(file -L "$program")"
check "the changelog's latest entry is version $version" \
  test "$(zcat "$root/usr/share/doc/tarvolin/changelog.gz" | dpkg-parsechangelog -l- -S Version)" \
  = "$version"
check "the AppStream metadata's latest release is version $version" \
  grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml"
# The copyright file states the licence of LICENSE word for word (its last paragraph, the
# licence's text, indented by one blank with "." for an empty line), and every file of the
# sources it names is there.
copyright=$root/usr/share/doc/tarvolin/copyright
words() { tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//'; }
licence_text=$(awk '/^License: /{body = ""; next} {sub(/^ /, ""); sub(/^\.$/, ""); body = body $0 "\n"}
  END {printf "%s", body}' "$copyright" | words)
check "the copyright file's licence is LICENSE's" \
  test -n "$licence_text" -a "$licence_text" = "$(sed -n '/^Permission/,$p' "$src/LICENSE" | words)"
check "the copyright holder is LICENSE's" \
  grep -qF "Copyright: $(sed -n 's/^Copyright (c) //p' "$src/LICENSE") <" "$copyright"
for named in $(grep -oE '\b(assets|bench|flow|model|packaging|scores|tests|tools|ui)/[A-Za-z0-9_./-]*' \
  "$copyright"); do
  check "the copyright file's $named is in the sources" test -e "$src/$named"
done
check "the desktop entry's icon is tarvolin" \
  grep -qx 'Icon=tarvolin' "$root/usr/share/applications/$app_id.desktop"
check "the desktop entry is in the Game and ArcadeGame categories" \
  grep -qx 'Categories=Game;ArcadeGame;' "$root/usr/share/applications/$app_id.desktop"
check "the metainfo launches the desktop entry $app_id.desktop" \
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "$root/usr/share/metainfo/$app_id.metainfo.xml"
# Each PNG must be the size its folder says: a picture in the wrong folder looks blurred.
for png in "$root"/usr/share/icons/hicolor/*x*/apps/tarvolin.png; do
  [ -f "$png" ] || continue
  size=$(basename "$(dirname "$(dirname "$png")")")
  check "the ${size} icon is ${size} pixels" \
    grep -q "PNG image data, ${size/x/ x }," <<<"$(file "$png")"
done
if have groff; then
  zcat "$root/usr/share/man/man6/tarvolin.6.gz" |
    groff -man -Tutf8 -ww >/dev/null 2>"$work/man-warnings.txt"
  cat "$work/man-warnings.txt"
  check "the manual page formats without warnings" test ! -s "$work/man-warnings.txt"
else
  echo "skip: groff is not installed"
fi

echo "== desktop-file-validate, appstreamcli, lintian"
if have desktop-file-validate; then
  check "desktop-file-validate" desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
else
  echo "skip: desktop-file-validate is not installed"
fi
if have appstreamcli; then
  check "appstreamcli validate" \
    appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
else
  echo "skip: appstreamcli is not installed"
fi
if have lintian; then
  # Warnings and notes are printed for whoever reads the log; errors fail the test.
  lintian --display-info --pedantic "$deb" 2>&1 | tee "$work/lintian.txt"
  check "lintian finds no errors" test -z "$(grep '^E: ' "$work/lintian.txt")"
else
  echo "skip: lintian is not installed"
fi

echo "== the unpacked program's command line"
# Offscreen, so that a program that wrongly opens its window does not need a display; the
# timeout ends it then.
runtime=$work/runtime
mkdir -p "$runtime"
chmod 700 "$runtime"
run() {
  XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=offscreen timeout 10 "$program" "$@" </dev/null
}
out=$(run --version 2>"$work/version-errors.txt")
status=$?
echo "--version: status $status, printed: $out"
cat "$work/version-errors.txt"
check "--version prints \"Tarvolin $version\" and exits 0" test "$status:$out" = "0:Tarvolin $version"
out=$(run --help 2>&1)
status=$?
check "--help prints its text and exits 0" test "$status" = 0 -a -n "$out"
out=$(run --no-such-option 2>&1)
status=$?
echo "--no-such-option: status $status, printed: $out"
check "an unknown option prints an error and exits 2" test "$status" = 2 -a -n "$out"

# --- Played ------------------------------------------------------------------------------------
echo "== the unpacked game under Xvfb"
home=$work/home
rm -rf "$home"
mkdir -p "$home"
# The data folder and its parent do not exist yet: the game makes them.
data=$home/xdg/data
scores=$data/tarvolin

if ! have Xvfb || ! have xdotool; then
  fail "Xvfb and xdotool are needed to play the game"
else
  # A free display of our own: the first number from TARVOLIN_XVFB_FROM up with no lock file
  # that Xvfb starts on.
  n=${TARVOLIN_XVFB_FROM:-160}
  xvfb=
  for _ in $(seq 40); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
      xvfb=$!
      for _ in $(seq 50); do
        DISPLAY=:$n xdotool getdisplaygeometry >/dev/null 2>&1 && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
      done
      if kill -0 "$xvfb" 2>/dev/null; then break; fi
      xvfb=
    fi
    n=$((n + 1))
  done
  [ -n "$xvfb" ] && pids+=("$xvfb")
fi

if [ -n "${xvfb:-}" ]; then
  export DISPLAY=:$n
  echo "display $DISPLAY"
  (cd "$home" && unset WAYLAND_DISPLAY &&
    exec env HOME="$home" XDG_DATA_HOME="$data" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
      NWUSERNAME=packager "$program") >"$work/game.log" 2>&1 &
  game=$!
  pids+=("$game")

  # The id of the first visible window whose title matches, once there is one ("" after 30 s).
  window() {
    local ids
    ids=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null)
    echo "${ids%%$'\n'*}"
  }
  # Waits up to 10 s until the window is no longer visible.
  gone() {
    for _ in $(seq 100); do
      xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -qx "$1" || return 0
      sleep 0.1
    done
    return 1
  }
  # Gives the window the keyboard, then presses the keys.
  press() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
  }
  # One step of play: waits for the window, presses the keys; false when the window never came.
  step() {
    local title=$1 id
    shift
    id=$(window "$title")
    [ -n "$id" ] || return 1
    press "$id" "$@"
    last=$id
  }

  board='^Tarvolin High Scores$'
  main='^ ?TARVOLIN!!!$'
  played=true
  # The welcome window: Enter on PLAY opens the main window with the high-score board over it,
  # two boxes that Enter closes one after the other.
  if step 'Welcome to TARVOLIN' Return; then
    pass "the welcome window showed"
  else
    fail "the welcome window did not show"
    played=false
  fi
  for box in first second; do
    $played || break
    if step "$board" Return && gone "$last" "$board"; then
      pass "the $box high-score box showed and closed"
    else
      fail "the $box high-score box did not show or close"
      played=false
    fi
  done
  if $played; then
    if step "$main" ctrl+n; then
      pass "the main window showed"
      # Let the new game run for a moment before it is saved and the program quits.
      sleep 1
      press "$last" ctrl+x
      for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    else
      fail "the main window did not show"
    fi
  fi
  if kill -0 "$game" 2>/dev/null; then
    fail "the game did not end on Ctrl+X"
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null
  else
    wait "$game"
    status=$?
    check "the game ended, with status 0" test "$status" = 0
  fi
  echo "-- the game's output:"
  cat "$work/game.log"
fi

echo "== the player's data folder"
ls -laR "$home"
for file in Tarvolin-Scores.txt Tarvolin-Names.txt; do
  check "$file is in \$XDG_DATA_HOME/tarvolin" test -f "$scores/$file"
  check "$file is not beside the program" test ! -e "$root/usr/games/$file"
done
check "the game made \$XDG_DATA_HOME/tarvolin with mode 0700" \
  test "$(stat -c %a "$scores" 2>/dev/null)" = 700
# The home starts empty, so every folder in it is one that the game made, with its parents.
check "every folder the game made has mode 0700" \
  test -z "$(find "$home" -mindepth 1 -type d ! -perm 700)"

echo
if [ ${#failures[@]} -gt 0 ]; then
  echo "package test: ${#failures[@]} checks failed:"
  printf '  %s\n' "${failures[@]}"
  exit 1
fi
echo "package test: every check passed"
