#!/usr/bin/env bash
# Measures the real game against its floor, a bare Qt Widgets program (tarvolin-floor: one
# window of the game's size that paints 100 moving rectangles 64 times a second), on one
# virtual X display. They run in turn, floor then game, RUNS times each, one at a time, and
# each run takes:
#
#   start-up  the ms from the exec to the first window mapped: the X server's MapNotify event,
#             seen by tarvolin-map-timer (for the game, the welcome window); and the processor
#             time the program used until then, which other programs on the machine inflate less
#   memory    Rss and Pss from /proc/PID/smaps_rollup, Pss split into anonymous memory (the
#             heap, the decoded pictures), files (the program and its libraries, fonts) and
#             shared memory (the window's backing store, shared with the X server): SETTLE
#             seconds after the map, and in play (the floor animating; the game played with
#             keys from xdotool; the autoplay pilot)
#   CPU       the percent of one core from /proc/PID/stat (user + system time of all threads)
#             over WINDOW seconds, and the wakeups a second (context switches of all threads,
#             from /proc/PID/task/*/status): the floor animating; the game at the welcome
#             window, between games (main window, no game), paused (Ctrl+N, then Escape),
#             played with keys; the autoplay pilot playing
#
# Each run's figures are printed as they come; at the end, the medians of the runs, with
# game / floor for the start-up and game - floor for the memory. LAUNCHES more launches of each,
# in turn, time the start-up alone: a single launch varies by several milliseconds with whatever
# else the machine does, so the start-up medians are taken over the runs and these launches.
#
#   tools/measure/window.sh [-n RUNS] [-l LAUNCHES] [-w WINDOW] [-s SETTLE] [BUILD_DIR]
#                           (defaults: 7 runs, 25 launches, 10 s, 5 s, build)
#
# The programs run from a scratch folder, so the game's high-score files start empty in every
# run. Needs Xvfb, xdotool and BUILD_DIR/tools/measure/tarvolin-map-timer, which is built where
# xcb's headers are installed (TARVOLIN_SETUP_DESKTOP_TOOLS=1 tools/setup.sh, then build).
# XVFB_DISPLAY_FROM sets the first display number tried.
set -euo pipefail
# shellcheck source=tools/measure/session.sh
source "$(dirname "$0")/session.sh"

usage() {
  echo "usage: tools/measure/window.sh [-n RUNS] [-l LAUNCHES] [-w WINDOW] [-s SETTLE] [BUILD_DIR]" >&2
  exit 2
}
runs=7 window=10 settle=5 launches=25
while getopts n:w:s:l:h opt; do
  case $opt in
    n) runs=$OPTARG ;;
    l) launches=$OPTARG ;;
    w) window=$OPTARG ;;
    s) settle=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))

build_dirs "$@"
build=${builds[0]}


timer=$build/tools/measure/tarvolin-map-timer
floor=$build/tarvolin-floor
autoplay=$build/tarvolin-autoplay
[ -x "$autoplay" ] || autoplay=
need Xvfb xdotool
built "$build/tarvolin" "$floor" "$timer"
xvfb_start
mkdir "$work/game"
cp "$build/tarvolin" "$work/game/"
[ -n "$autoplay" ] && cp "$autoplay" "$work/game/"
log=$work/programs.log
results=$work/results # one line per figure: RUN KEY VALUE
run=0

# --- Taking the figures --------------------------------------------------------------------

# Keeps a figure of this run, and shows it.
record() {
  echo "$run $1 $2" >>"$results"
  printf ' %s=%s' "$1" "$2"
}

# launch KEY DIR TITLE COMMAND...: starts COMMAND in DIR under the map timer and waits for its
# first window whose title contains TITLE. Records the time until then as start/KEY and the
# processor time used until then as startcpu/KEY, and sets $app to the program's pid.
launch() {
  local key=$1 dir=$2 title=$3 map_ms map_cpu
  shift 3
  exec {timer_out}< <(cd "$dir" && exec "$timer" --name "$title" "$@" 2>>"$log")
  pids+=($!)
  if ! read -r -u "$timer_out" map_ms app map_cpu; then
    echo "$(basename "$0"): $1 showed no window; its output:" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
  exec {timer_out}<&-
  pids+=("$app")
  record "start/$key" "$map_ms"
  record "startcpu/$key" "$map_cpu"
}

switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {print s + 0}'; }

# cpu PID KEY: the share of one core and the wakeups a second over the next WINDOW seconds.
cpu() {
  local c0 c1 s0 s1 t0 t1
  c0=$(cpu_ticks "$1"); s0=$(switches "$1"); t0=$(date +%s%N)
  sleep "$window"
  c1=$(cpu_ticks "$1"); s1=$(switches "$1"); t1=$(date +%s%N)
  record "cpu/$2" "$(cpu_percent $((c1 - c0)) $((t1 - t0)))"
  record "wake/$2" "$(awk -v s=$((s1 - s0)) -v ns=$((t1 - t0)) 'BEGIN {printf "%.0f", s / (ns / 1e9)}')"
}

# mem PID KEY: Rss, Pss and Pss's parts now, in kB.
mem() {
  local rss pss anon file shmem
  read -r rss pss anon file shmem < <(awk '
    $1 == "Rss:" {r = $2} $1 == "Pss:" {p = $2} $1 == "Pss_Anon:" {a = $2}
    $1 == "Pss_File:" {f = $2} $1 == "Pss_Shmem:" {s = $2}
    END {print r, p, a, f, s}' "/proc/$1/smaps_rollup")
  record "rss/$2" "$rss"
  record "pss/$2" "$pss"
  record "anon/$2" "$anon"
  record "file/$2" "$file"
  record "shmem/$2" "$shmem"
}

# --- Driving the game with keys, as a player would ------------------------------------------

# A player who sweeps the paddle to and fro and serves at once, until $work/playing is gone;
# after a Game Over it closes its box and the high-score board's two and starts again. It
# stops between two key strokes, so no key is left held down for the next run. Space is held
# for a tenth of a second, as a finger does: the serve happens in a game step while it is down,
# and a press and release sent in the same instant fall between two steps.
player() {
  local dir=Left
  while [ -e "$work/playing" ]; do
    if xdotool search --onlyvisible --name '^TARVOLIN!!!$' >/dev/null 2>&1; then
      close_boxes '^TARVOLIN!!!$'
      close_boxes 'Tarvolin High Scores'
      xdotool windowfocus "$1" 2>/dev/null || true
      key ctrl+n
    fi
    xdotool keydown "$dir"
    sleep 0.25
    xdotool keyup "$dir"
    xdotool keydown space
    sleep 0.1
    xdotool keyup space
    [ "$dir" = Left ] && dir=Right || dir=Left
  done
}

# --- The runs ---------------------------------------------------------------------------------

run_floor() {
  printf 'run %d floor:' "$run"
  launch floor "$work" "Tarvolin floor" "$floor"
  sleep "$settle"
  mem "$app" settle/floor
  cpu "$app" play/floor
  mem "$app" play/floor
  finish "$app"
  echo
}

run_game() {
  printf 'run %d game:' "$run"
  rm -f "$work/game"/Tarvolin-*.txt
  launch game "$work/game" "Welcome to TARVOLIN" ./tarvolin
  sleep "$settle"
  mem "$app" settle/game
  cpu "$app" welcome/game

  # PLAY: the main window opens with the high-score board's two boxes over it.
  xdotool windowfocus --sync "$(window 'Welcome to TARVOLIN')" 2>/dev/null || true
  key Return
  window 'Tarvolin High Scores' >/dev/null
  close_boxes 'Tarvolin High Scores'
  local main
  main=$(window '^ TARVOLIN!!!$')
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  sleep 1
  cpu "$app" between/game

  key ctrl+n
  sleep 0.5
  key Escape
  sleep 1
  cpu "$app" paused/game
  key Escape

  touch "$work/playing"
  player "$main" &
  local keys=$!
  pids+=("$keys")
  sleep 2
  cpu "$app" play/game
  mem "$app" play/game
  rm "$work/playing"
  wait "$keys" || true
  finish "$app"
  echo

  [ -n "$autoplay" ] || return 0
  printf 'run %d pilot:' "$run"
  launch pilot "$work/game" " TARVOLIN!!!" "./$(basename "$autoplay")"
  sleep 2
  cpu "$app" play/pilot
  mem "$app" play/pilot
  finish "$app"
  echo
}

# Start-up alone, floor and game in turn: a launch varies by several milliseconds with whatever
# else the machine does, so the start-up medians take these launches too.
launch_only() {
  launch floor "$work" "Tarvolin floor" "$floor"
  finish "$app"
  launch game "$work/game" "Welcome to TARVOLIN" ./tarvolin
  finish "$app"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
echo "display $DISPLAY, $runs runs and $launches more launches, CPU over $window s, memory" \
  "$settle s after the map"
for run in $(seq "$runs"); do
  run_floor
  run_game
done
printf 'start-up launches:'
for ((i = 1; i <= launches; i++)); do
  run=$((runs + i))
  launch_only
done
echo
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# --- The table --------------------------------------------------------------------------------

# The median of a figure over the runs, or "-" if it was not taken.
median() {
  awk -v k="$1" '$2 == k {print $3}' "$results" | sort -g | awk '
    {v[NR] = $1} END {
      if (NR == 0) {print "-"; exit}
      printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
fmt() { # fmt VALUE SCALE DECIMALS
  [ "$1" = - ] && { echo -; return; }
  awk -v v="$1" -v s="$2" -v d="$3" 'BEGIN {printf "%.*f", d, v / s}'
}
row() { # row LABEL FLOOR GAME COMPARISON
  printf '  %-38s %9s %9s %11s\n' "$1" "$2" "$3" "$4"
}
mib_row() { # mib_row LABEL KIND FLOOR_STATE GAME_STATE
  local f g
  f=$(median "$2/$3/floor")
  g=$(median "$2/$4")
  local diff=-
  [ "$f" != - ] && [ "$g" != - ] && diff=$(awk -v f="$f" -v g="$g" 'BEGIN {printf "%+.1f", (g - f) / 1024}')
  row "$1" "$(fmt "$f" 1024 1)" "$(fmt "$g" 1024 1)" "$diff"
}

echo
echo "Medians of $runs runs, start-up of $((runs + launches)) launches (load average before:" \
  "$load_before, after: $load_after)"
echo
ratio_row() { # ratio_row LABEL FLOOR_KEY GAME_KEY
  local f g
  f=$(median "$2")
  g=$(median "$3")
  [ "$g" = - ] && return 0
  row "$1" "$(fmt "$f" 1 1)" "$(fmt "$g" 1 1)" "$(awk -v f="$f" -v g="$g" 'BEGIN {printf "%.2fx", g / f}')"
}
row "start-up: exec to first window mapped" floor game game/floor
ratio_row "welcome window (ms)" start/floor start/game
ratio_row "  processor time until then (ms)" startcpu/floor startcpu/game
ratio_row "pilot's main window (ms)" start/floor start/pilot
ratio_row "  processor time until then (ms)" startcpu/floor startcpu/pilot
echo
row "memory (MiB)" floor game game-floor
for state in "settle/game:$settle s after the map" "play/game:in play (game: keys)" \
  "play/pilot:in play (game: the pilot)"; do
  key=${state%%:*}
  what=${state#*:}
  floor_state=${key%%/*}
  [ "$(median "rss/$key")" = - ] && continue
  mib_row "Rss, $what" rss "$floor_state" "$key"
  mib_row "Pss, $what" pss "$floor_state" "$key"
  for part in anon file shmem; do mib_row "  Pss $part" "$part" "$floor_state" "$key"; done
done
echo "  (Pss divides each shared page among the processes that map it, so it falls while other"
echo "  Qt programs run on the machine; Rss counts the pages whole and does not.)"
echo
printf '  %-38s %9s %9s\n' "CPU over $window s" "% of core" wakeups/s
for state in "play/floor:floor, animating" "welcome/game:game, welcome window" \
  "between/game:game, between games" "paused/game:game, paused" \
  "play/game:game, playing (keys)" "play/pilot:game, playing (the pilot)"; do
  key=${state%%:*}
  [ "$(median "cpu/$key")" = - ] && continue
  printf '  %-38s %9s %9s\n' "${state#*:}" "$(fmt "$(median "cpu/$key")" 1 2)" \
    "$(fmt "$(median "wake/$key")" 1 0)"
done
