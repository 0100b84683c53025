#!/usr/bin/env bash
# Measures the real game on a virtual X display: the start-up time until the welcome window and
# until the main window are shown, and the CPU share (percent of one core) and resident memory
# of the game's process while it idles at the welcome window, idles between games, and plays.
# The figures come from /proc/PID/stat (user + system time) and /proc/PID/status (VmRSS, VmHWM).
#
#   tools/measure_window.sh [BUILD_DIR [SECONDS]]     (defaults: build, 20)
#
# Play is measured twice: the real game with keys from xdotool (New Game, the arrows swept to
# and fro, Space at every prompt, a new game after Game Over), and the autoplay pilot
# (tarvolin-autoplay, the same window with a pilot that keeps the ball in play).
# Needs Xvfb and xdotool.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-20}
hz=$(getconf CLK_TCK)

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure_window.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$build/tarvolin" ] || { echo "measure_window.sh: no $build/tarvolin" >&2; exit 1; }

# shellcheck source=tools/xvfb_session.sh
source "$root/tools/xvfb_session.sh"
xvfb_start

now_ms() { date +%s%3N; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status_kb() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
# Prints the CPU share of one core and the memory of process $1 over $2 seconds.
measure() {
  local pid=$1 span=$2 label=$3 c0 c1 t0 t1
  c0=$(cpu_ticks "$pid"); t0=$(now_ms)
  sleep "$span"
  c1=$(cpu_ticks "$pid"); t1=$(now_ms)
  awk -v c="$((c1 - c0))" -v hz="$hz" -v ms="$((t1 - t0))" -v label="$label" \
      -v rss="$(status_kb "$pid" VmRSS)" -v hwm="$(status_kb "$pid" VmHWM)" \
      'BEGIN { printf "%-34s cpu %5.2f%% of one core over %.1f s, rss %d kB (peak %d kB)\n",
               label, 100 * c / hz / (ms / 1000), ms / 1000, rss, hwm }'
}

t0=$(now_ms)
start_game "$build"
intro=$(window 'Welcome to TARVOLIN')
t1=$(now_ms)
echo "start-up: welcome window shown after $((t1 - t0)) ms"
sleep 1
measure "$game" "$seconds" "idle at the welcome window"

xdotool windowfocus --sync "$intro" 2>/dev/null || true
t0=$(now_ms)
xdotool key Return
main=$(window '^ TARVOLIN!!!$')
t1=$(now_ms)
echo "start-up: main window shown $((t1 - t0)) ms after PLAY"
window 'Tarvolin High Scores' >/dev/null
xdotool key Return; sleep 0.4; xdotool key Return; sleep 0.4
xdotool windowfocus --sync "$main" 2>/dev/null || true
measure "$game" "$seconds" "idle between games (main window)"

# Play: a player who sweeps the paddle to and fro and serves at once.
xdotool key ctrl+n
(
  end=$((SECONDS + seconds + 2))
  dir=Left
  while [ $SECONDS -lt $end ]; do
    # Game Over: close its box and the board's two, then start again.
    if xdotool search --onlyvisible --name '^TARVOLIN!!!$' >/dev/null 2>&1; then
      for _ in 1 2 3; do xdotool key Return; sleep 0.3; done
      xdotool windowfocus "$main" 2>/dev/null || true
      xdotool key ctrl+n
    fi
    xdotool keydown "$dir"; sleep 0.25; xdotool keyup "$dir"
    xdotool key space
    [ "$dir" = Left ] && dir=Right || dir=Left
  done
) &
player=$!
pids+=($player)
sleep 1
measure "$game" "$seconds" "play (keys from xdotool)"
wait "$player" || true
xdotool key ctrl+x
wait_gone "$game" || true

if [ -x "$build/ui/tarvolin-autoplay" ]; then
  (cd "$work" && exec "$build/ui/tarvolin-autoplay" --seconds $((seconds + 6))) \
    >>"$work/game.log" 2>&1 &
  pilot=$!
  pids+=($pilot)
  window '^ TARVOLIN!!!$' >/dev/null
  sleep 2
  measure "$pilot" "$seconds" "play (autoplay pilot)"
  wait "$pilot" || true
fi
