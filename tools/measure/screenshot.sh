#!/usr/bin/env bash
# Screenshots of the real game on a virtual X display, driven by xdotool like a player at the
# keyboard: the README's picture of a game in play, and with SHOTS_ALL=1 also the welcome
# window, the high-score board over the main window, the main window at the start, and games in
# play on a staggered and a zigzag level (reached by the autoplay pilot, tarvolin-autoplay).
#
#   tools/measure/screenshot.sh [BUILD_DIR [OUT_DIR]]      (defaults: build, docs)
#
# Writes OUT_DIR/screenshot.png, and with SHOTS_ALL=1 welcome.png, board.png, start.png,
# staggered.png and zigzag.png. The game runs from a scratch folder, so its high-score files
# start empty and the build folder stays clean. Needs Xvfb, xdotool, xwininfo, xprop and ImageMagick's import;
# uses openbox for title bars where it is installed.
set -euo pipefail
# shellcheck source=tools/measure/session.sh
source "$(dirname "$0")/session.sh"

build_dirs "${1:-}"
build=${builds[0]}
out=$(mkdir -p "${2:-$root/docs}" && cd "${2:-$root/docs}" && pwd)
all=${SHOTS_ALL:-0}

need Xvfb xdotool xwininfo xprop import
built "$build/tarvolin"
xvfb_start
if command -v openbox >/dev/null; then window_manager; fi

# A screenshot of one window with its frame (where a window manager draws one), or of the
# whole screen.
shot() {
  local file=$1 id=${2:-}
  if [ -z "$id" ]; then
    import -window root "$file"
    return
  fi
  local x y w h left=0 right=0 top=0 bottom=0 extents
  x=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left X: *//p')
  y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$id" | sed -n 's/.*Width: *//p')
  h=$(xwininfo -id "$id" | sed -n 's/.*Height: *//p')
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  [ -n "$extents" ] && IFS=, read -r left right top bottom <<<"$extents"
  import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
    +repage "$file"
}
press() { xdotool key --clearmodifiers "$@"; sleep 0.4; }

start_game "$build"

intro=$(window 'Welcome to TARVOLIN')
sleep 1
focus "$intro"
[ "$all" = 1 ] && shot "$out/welcome.png" "$intro"

press Return # PLAY has the focus: the main window opens with the high-score board over it
window 'Tarvolin High Scores' >/dev/null
main=$(window '^ TARVOLIN!!!$')
sleep 1
[ "$all" = 1 ] && shot "$out/board.png" "$main"
press Return # the first box
press Return # the second box
sleep 0.5
[ "$all" = 1 ] && shot "$out/start.png" "$main"

# A game: the ball drops onto the paddle, flies up and knocks out a brick.
focus "$main"
press ctrl+n
sleep 1.5
shot "$out/screenshot.png" "$main"

press ctrl+x
if ! wait_gone "$game"; then
  echo "$(basename "$0"): the game did not end on Ctrl+X" >&2
  exit 1
fi

# Later levels, reached by the pilot: staggered bricks on level 4, zigzag on level 7.
if [ "$all" = 1 ]; then
  [ -x "$build/tarvolin-autoplay" ] || { echo "$(basename "$0"): no tarvolin-autoplay" >&2; exit 1; }
  for shot_level in staggered:4 zigzag:7; do
    name=${shot_level%%:*}
    level=${shot_level##*:}
    (cd "$work" && exec "$build/tarvolin-autoplay" --level "$level" --seconds 8) \
      >>"$work/game.log" 2>&1 &
    pilot=$!
    pids+=($pilot)
    id=$(window '^ TARVOLIN!!!$')
    sleep 4
    shot "$out/$name.png" "$id"
    wait "$pilot" || true
  done
fi
echo "screenshots in $out"
